// How the page shows the game: as large as the window's free area (or the
// screen in full screen) allows, at a fractional size where a whole factor
// does not fit, and sharp. The game draws into its own canvas at its own
// size (#vorn-canvas, hidden); each changed box is copied onto the shown
// canvas (#vorn-screen) enlarged by the next whole factor above the size
// shown, pixel for pixel, and the browser reduces that smoothly to the size
// shown: every game pixel stays a crisp square, its edges at most one device
// pixel soft, and a whole factor is shown exactly. Beside the picture, where
// the screen has room, stands the row of the page's buttons (web/buttons.js),
// and over the picture's top where it has none.
"use strict";

(function () {
  const game = document.getElementById("vorn-canvas");
  const shown = document.getElementById("vorn-screen");
  const buttons = document.getElementById("vorn-buttons");
  const context = shown.getContext("2d");
  // The row of buttons below the picture, or their column beside it (CSS
  // pixels across, for a finger).
  const RowThickness = 52;
  const ColumnThickness = 112;
  // The buttons stand over the picture's margin rather than shrink the
  // game by more than this.
  const LeastShareKept = 0.94;
  let enlargement = 1;

  // The area the page may fill, in CSS pixels: the window, or the screen in
  // full screen (the window's size follows the change a moment later).
  function freeArea() {
    const full = document.fullscreenElement != null;
    return {
      width: full ? screen.width : window.innerWidth,
      height: full ? screen.height : window.innerHeight,
    };
  }

  // The game's size in CSS pixels per game pixel that fits width x height.
  function fitting(width, height) {
    return Math.max(0, Math.min(width / game.width, height / game.height));
  }

  // Where the picture and the buttons go: a row below the picture, a column
  // beside it, or the buttons over the picture when neither has room
  // without shrinking the game much.
  function layout(area) {
    const whole = fitting(area.width, area.height);
    const row = fitting(area.width, area.height - RowThickness);
    const column = fitting(area.width - ColumnThickness, area.height);
    if (Math.max(row, column) < whole * LeastShareKept) return { scale: whole, buttons: "over" };
    return row >= column ? { scale: row, buttons: "row" } : { scale: column, buttons: "column" };
  }

  // A CSS length on the device's pixel grid, so that a whole factor is exact.
  function onDevicePixels(length) {
    const ratio = window.devicePixelRatio || 1;
    return Math.round(length * ratio) / ratio;
  }

  function place(element, left, top) {
    element.style.left = onDevicePixels(left) + "px";
    element.style.top = onDevicePixels(top) + "px";
  }

  // The shown canvas at the whole factor at or above the device pixels
  // shown, then the whole picture copied to it.
  function enlargeTo(scale) {
    const factor = Math.max(1, Math.ceil(scale * (window.devicePixelRatio || 1) - 1e-9));
    if (factor === enlargement && shown.width === game.width * factor && shown.height === game.height * factor) return;
    enlargement = factor;
    shown.width = game.width * factor;
    shown.height = game.height * factor;
    show(0, 0, game.width, game.height);
  }

  function fit() {
    const area = freeArea();
    const { scale, buttons: where } = layout(area);
    const ratio = window.devicePixelRatio || 1;
    // The size in device pixels is what the player sees: CSS pixels are
    // rounded to it.
    const width = Math.floor(game.width * scale * ratio) / ratio;
    const height = Math.floor(game.height * scale * ratio) / ratio;
    enlargeTo(scale);
    shown.style.width = width + "px";
    shown.style.height = height + "px";
    const across = where === "column" ? ColumnThickness : 0;
    const down = where === "row" ? RowThickness : 0;
    const left = (area.width - width - across) / 2;
    const top = (area.height - height - down) / 2;
    place(shown, left, top);
    buttons.dataset.place = where;
    if (where === "row") {
      place(buttons, left, top + height);
      buttons.style.width = width + "px";
      buttons.style.height = RowThickness + "px";
    } else if (where === "column") {
      place(buttons, left + width, top);
      buttons.style.width = ColumnThickness + "px";
      buttons.style.height = height + "px";
    } else {
      // Over the top of the picture, where the release columns' balls wait:
      // the bonus slots at its foot are the player's to touch.
      place(buttons, left, top);
      buttons.style.width = width + "px";
      buttons.style.height = RowThickness + "px";
    }
  }

  // The box (x, y, width, height) of the game's canvas changed: it is
  // copied enlarged, each game pixel a square of whole device pixels.
  function show(x, y, width, height) {
    context.imageSmoothingEnabled = false;
    const factor = enlargement;
    context.drawImage(game, x, y, width, height, x * factor, y * factor, width * factor, height * factor);
  }

  // The game's pixel under a point of the page (an event's clientX and
  // clientY), kept inside the picture: at any size shown, the pixel that
  // the point falls in.
  function gamePoint(clientX, clientY) {
    const box = shown.getBoundingClientRect();
    const x = Math.floor(((clientX - box.left) * game.width) / box.width);
    const y = Math.floor(((clientY - box.top) * game.height) / box.height);
    return [Math.max(0, Math.min(game.width - 1, x)), Math.max(0, Math.min(game.height - 1, y))];
  }

  window.addEventListener("resize", fit);
  document.addEventListener("fullscreenchange", fit);
  window.vornScreen = { fit, show, gamePoint, canvas: shown };
  fit();
})();
