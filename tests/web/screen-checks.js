// What the page tests ask of how the game is shown (web/screen.js): where
// the picture and the buttons stand, a box of the game's own pixels, and
// the page's point of a game pixel.
"use strict";

// The picture and the buttons in the page's area (the window, or the screen
// in full screen): the picture's size and its share of a game pixel, the
// game's rows and columns outside the area, whether both are inside it and
// apart, and whether the picture fills the free area (reaches two opposite
// sides of what the buttons leave).
const PictureFit = `(() => {
  const picture = document.getElementById("vorn-screen").getBoundingClientRect();
  const buttons = document.getElementById("vorn-buttons").getBoundingClientRect();
  const game = document.getElementById("vorn-canvas");
  const full = document.fullscreenElement != null;
  const width = full ? screen.width : innerWidth;
  const height = full ? screen.height : innerHeight;
  const Slack = 0.5;
  const inside = (box) => box.left >= -Slack && box.top >= -Slack && box.right <= width + Slack &&
    box.bottom <= height + Slack;
  const below = buttons.top >= picture.bottom - Slack;
  const beside = buttons.left >= picture.right - Slack;
  const apart = below || beside || buttons.bottom <= picture.top + Slack || buttons.right <= picture.left + Slack;
  const freeWidth = width - (beside ? buttons.width : 0);
  const freeHeight = height - (below ? buttons.height : 0);
  const scale = picture.width / game.width;
  const cut = (before, after, size) => Math.round((Math.max(0, -before) + Math.max(0, after - size)) / scale);
  return {
    width: picture.width, height: picture.height, scale,
    rowsCut: cut(picture.top, picture.bottom, height), columnsCut: cut(picture.left, picture.right, width),
    inside: inside(picture) && inside(buttons), apart,
    fills: Math.abs(picture.width - freeWidth) <= 1 || Math.abs(picture.height - freeHeight) <= 1,
    buttons: below ? "below" : beside ? "beside" : "over",
  };
})()`;

// A box [x, y, width, height] of the game's own canvas, as [r, g, b] per pixel.
async function canvasBox(page, [x, y, width, height]) {
  const text = await page.evaluate(`(() => {
    const data = document.getElementById("vorn-canvas").getContext("2d")
      .getImageData(${x}, ${y}, ${width}, ${height}).data;
    let text = "";
    for (let i = 0; i < data.length; i += 4) text += String.fromCharCode(data[i], data[i + 1], data[i + 2]);
    return text;
  })()`);
  return { width, height, rgb: Uint8Array.from(text, (c) => c.charCodeAt(0)) };
}

// The share of pixels alike in two boxes of the same size.
function sameShare(a, b) {
  if (a.rgb.length !== b.rgb.length) return 0;
  let same = 0;
  for (let i = 0; i < a.rgb.length; i += 3) {
    if (a.rgb[i] === b.rgb[i] && a.rgb[i + 1] === b.rgb[i + 1] && a.rgb[i + 2] === b.rgb[i + 2]) ++same;
  }
  return same / (a.rgb.length / 3);
}

// The page's point (CSS pixels) at a point of the game's picture [x, y]
// (game pixels, fractions allowed; a pixel's middle is x + 0.5).
async function gameToPage(page, [x, y]) {
  return page.evaluate(`(() => {
    const box = document.getElementById("vorn-screen").getBoundingClientRect();
    const game = document.getElementById("vorn-canvas");
    return [box.left + ${x} * box.width / game.width, box.top + ${y} * box.height / game.height];
  })()`);
}

module.exports = { PictureFit, canvasBox, sameShare, gameToPage };
