// A finger on the game is its mouse's left button: put down, it moves the
// game's pointer there and presses the button at once; moved, it drags; lifted
// (or taken by the browser), it lets go where it last was. So a tile slides
// under a finger and a finger held on a release column holds it open. One
// finger plays: others that come while it is down are not heard. Over the
// page the browser's own gestures (zoom, scroll, pull to refresh, selection,
// the long-press menu) are off: the style sheet's touch-action and the
// handlers below, which take every touch of the game for it.
"use strict";

(function () {
  const shown = window.vornScreen.canvas;
  const LeftButton = 1;
  // The finger that plays, while one is down.
  let finger = null;

  function playing() {
    return window.vornPage && window.vornPage.running();
  }

  function touchOf(list, identifier) {
    return Array.from(list).find((touch) => touch.identifier === identifier) || null;
  }

  function moveTo(touch) {
    const [x, y] = window.vornScreen.gamePoint(touch.clientX, touch.clientY);
    Module._vornPageMouseMove(x, y);
    return [x, y];
  }

  function onTouchStart(event) {
    event.preventDefault();
    if (finger !== null || !playing()) return;
    const touch = event.changedTouches[0];
    finger = touch.identifier;
    shown.focus();
    const [x, y] = moveTo(touch);
    Module._vornPageMouseButton(1, LeftButton, x, y);
  }

  function onTouchMove(event) {
    event.preventDefault();
    const touch = finger === null ? null : touchOf(event.changedTouches, finger);
    if (touch === null || !playing()) return;
    moveTo(touch);
  }

  function onTouchEnd(event) {
    event.preventDefault();
    const touch = finger === null ? null : touchOf(event.changedTouches, finger);
    if (touch === null) return;
    finger = null;
    if (!playing()) return;
    const [x, y] = moveTo(touch);
    Module._vornPageMouseButton(0, LeftButton, x, y);
  }

  const taken = { passive: false };
  shown.addEventListener("touchstart", onTouchStart, taken);
  shown.addEventListener("touchmove", onTouchMove, taken);
  shown.addEventListener("touchend", onTouchEnd, taken);
  shown.addEventListener("touchcancel", onTouchEnd, taken);
  // The long-press menu and a selection by a held finger, anywhere on the page.
  document.addEventListener("contextmenu", (event) => event.preventDefault());
  document.addEventListener("selectstart", (event) => event.preventDefault());
  // Two fingers apart zoom the page even where touch-action forbids it in
  // some browsers: Safari's gesture events.
  document.addEventListener("gesturestart", (event) => event.preventDefault());
})();
