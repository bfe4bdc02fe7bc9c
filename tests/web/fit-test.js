// The page in a 1920 x 1080 desktop window, the most common: the game as
// large as the window's free area allows beside the buttons (at least 1.6
// times its size), at least 1000 rows in full screen; the game's pointer is
// where the mouse points at this fractional size, and the picture sharp
// there; at a whole factor the picture on screen is the game's, each pixel
// an exact square; and where the window has no room beside the game, the
// buttons stand over its top.
//
//   node fit-test.js CHROMIUM PAGE_FOLDER
"use strict";

const fs = require("fs");
const { Browser, serveFolder, sleep, check, reportFailures, runScript } = require("./browser.js");
const { PictureFit, canvasBox, sameShare } = require("./screen-checks.js");

const [chromium, folder] = process.argv.slice(2);
const Desktop = { width: 1920, height: 1080 };
const LeastWindowScale = 1.6;
const LeastFullScreenRows = 1000;
// A window the game fits twice its size with the buttons beside it.
const TwiceWindow = { width: 1000, height: 1116 };
const ShowMs = 300;
const LeastPixelsKept = 0.95;
const LeastEdgeBlends = 0.01;
const Game = { width: 398, height: 558 };
// Game pixels of the title the pointer is taken to, away from what moves
// there (the disc, its balls, the menu's highlight).
const PointerSpots = [[3, 5], [101, 12], [377, 31], [250, 7]];
const Away = [200, 430];
// The title menu's New game, in the game's pixels.
const NewGame = [70, 490];

// The game's own frame when the mouse is at the page's point (x, y).
async function frameWithMouseAt(page, [x, y]) {
  await page.mouse("mouseMoved", x, y);
  await sleep(ShowMs);
  return canvasBox(page, [0, 0, Game.width, Game.height]);
}

// The game pixel whose square on the page holds the point (x, y).
async function pixelUnder(page, [x, y]) {
  return page.evaluate(`(() => {
    const box = document.getElementById("vorn-screen").getBoundingClientRect();
    const size = box.width / ${Game.width};
    let px = 0, py = 0;
    while (box.left + (px + 1) * size <= ${x}) ++px;
    while (box.top + (py + 1) * size <= ${y}) ++py;
    return [px, py];
  })()`);
}

// The top-left corner of the game's pointer near `near`: the pixels that
// change with the pointer there and away, and come back with it. (Only
// near it: the title's stars twinkle.)
const Near = 12;
function pointerCorner(at, away, again, near) {
  for (let y = Math.max(0, near[1] - Near); y <= Math.min(Game.height - 1, near[1] + Near); ++y) {
    for (let x = Math.max(0, near[0] - Near); x <= Math.min(Game.width - 1, near[0] + Near); ++x) {
      const i = (y * Game.width + x) * 3;
      const moved = [0, 1, 2].some((c) => at.rgb[i + c] !== away.rgb[i + c]);
      const back = [0, 1, 2].every((c) => at.rgb[i + c] === again.rgb[i + c]);
      if (moved && back) return [x, y];
    }
  }
  return null;
}

async function checkPointer(page) {
  const box = await page.evaluate(`JSON.parse(JSON.stringify(document.getElementById("vorn-screen").getBoundingClientRect()))`);
  const size = box.width / Game.width;
  const toPage = ([x, y]) => [Math.round(box.left + (x + 0.5) * size), Math.round(box.top + (y + 0.5) * size)];
  const awayPoint = toPage(Away);
  let exact = 0;
  const seen = [];
  for (const spot of PointerSpots) {
    const point = toPage(spot);
    const expected = await pixelUnder(page, point);
    const at = await frameWithMouseAt(page, point);
    const away = await frameWithMouseAt(page, awayPoint);
    const again = await frameWithMouseAt(page, point);
    const corner = pointerCorner(at, away, again, spot);
    if (corner && corner[0] === expected[0] && corner[1] === expected[1]) ++exact;
    seen.push(`${expected} drawn at ${corner}`);
  }
  check(exact === PointerSpots.length, `the game's pointer is at the game pixel the mouse is over, at ${
    size.toFixed(3)}x: ${seen.join("; ")}`);
}

// The enlarged canvas the page reduces is a whole-factor copy of the
// game's, each game pixel a square of one colour.
async function checkEnlargedCopy(page) {
  const exact = await page.evaluate(`(() => {
    const game = document.getElementById("vorn-canvas");
    const shown = document.getElementById("vorn-screen");
    const factor = shown.width / game.width;
    const from = game.getContext("2d").getImageData(0, 0, game.width, game.height).data;
    const to = shown.getContext("2d").getImageData(0, 0, shown.width, shown.height).data;
    for (let y = 0; y < shown.height; ++y) for (let x = 0; x < shown.width; ++x) {
      const i = (y * shown.width + x) * 4, j = (Math.floor(y / factor) * game.width + Math.floor(x / factor)) * 4;
      if (to[i] !== from[j] || to[i + 1] !== from[j + 1] || to[i + 2] !== from[j + 2]) return false;
    }
    return Number.isInteger(factor) && shown.height === game.height * factor ? factor : false;
  })()`);
  check(exact !== false, `the enlarged picture is the game's, ${exact} x ${exact} screen pixels to each of its pixels`);
}

// A function of the page: a PNG screenshot (base64) as { width, height,
// text }, text holding [r, g, b] of every step-th pixel of every step-th row.
const DecodedShot = `((data, step) => new Promise((resolve) => {
  const image = new Image();
  image.onload = () => {
    const canvas = document.createElement("canvas");
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext("2d");
    context.drawImage(image, 0, 0);
    const pixels = context.getImageData(0, 0, image.width, image.height).data;
    let text = "";
    for (let y = 0; y < image.height; y += step) for (let x = 0; x < image.width; x += step) {
      const i = (y * image.width + x) * 4;
      text += String.fromCharCode(pixels[i], pixels[i + 1], pixels[i + 2]);
    }
    resolve({ width: image.width, height: image.height, text });
  };
  image.src = "data:image/png;base64," + data;
}))`;

// The screen's picture while the game stands still (paused, so that the
// screenshot and the game's canvas are the same frame): its box, the
// screenshot decoded (every pixel), and the game's canvas.
async function stillPicture(page) {
  await page.press("KeyP", "p", 80);
  await sleep(ShowMs);
  const box = await page.evaluate(`JSON.parse(JSON.stringify(document.getElementById("vorn-screen").getBoundingClientRect()))`);
  const shot = await page.send("Page.captureScreenshot", {
    format: "png", clip: { x: box.left, y: box.top, width: box.width, height: box.height, scale: 1 },
  });
  const decoded = await page.evaluate(`${DecodedShot}("${shot.data}", 1)`);
  const game = await canvasBox(page, [0, 0, Game.width, Game.height]);
  await page.press("KeyP", "p", 80);
  return { box, shot: { ...decoded, rgb: Uint8Array.from(decoded.text, (c) => c.charCodeAt(0)) }, game };
}

// At a fractional size the picture is sharp and smooth: each game pixel
// shows its own colour on some screen pixel of its square (a plain smooth
// enlargement blurs small details away: 81 % do), and its edges are
// softened, some screen pixels a blend of two game pixels (a plain nearest
// enlargement makes uneven squares with hard edges, none).
const alikeColour = (a, b) => Math.abs(a - b) <= 3;
// The places in the game's pixels (as offsets of [r, g, b]) of the eight
// around (x, y).
function neighbours(x, y) {
  const found = [];
  for (let dy = -1; dy <= 1; ++dy) {
    for (let dx = -1; dx <= 1; ++dx) {
      const nx = x + dx;
      const ny = y + dy;
      if ((dx || dy) && nx >= 0 && ny >= 0 && nx < Game.width && ny < Game.height) found.push((ny * Game.width + nx) * 3);
    }
  }
  return found;
}
async function checkSharpAtFraction(page) {
  const { box, shot, game } = await stillPicture(page);
  const scale = shot.width / Game.width;
  let kept = 0;
  let blended = 0;
  for (let gy = 0; gy < Game.height; ++gy) {
    for (let gx = 0; gx < Game.width; ++gx) {
      const g = (gy * Game.width + gx) * 3;
      let shown = false;
      for (let y = Math.ceil(gy * scale); y < (gy + 1) * scale && y < shot.height; ++y) {
        for (let x = Math.ceil(gx * scale); x < (gx + 1) * scale && x < shot.width; ++x) {
          const i = (y * shot.width + x) * 3;
          const like = (at) => [0, 1, 2].every((c) => alikeColour(shot.rgb[i + c], game.rgb[at + c]));
          if (like(g)) shown = true;
          else if (!neighbours(gx, gy).some(like)) ++blended;
        }
      }
      if (shown) ++kept;
    }
  }
  const keptShare = kept / (Game.width * Game.height);
  const blendedShare = blended / (shot.width * shot.height);
  check(keptShare >= LeastPixelsKept && blendedShare >= LeastEdgeBlends,
        `at ${scale.toFixed(3)}x (${box.width} x ${box.height}) ${(keptShare * 100).toFixed(2)}% of the game's pixels ` +
        `show their own colour, ${(blendedShare * 100).toFixed(1)}% of the screen's are blends at their edges`);
}

// At a whole factor the screen shows the game's pixels exactly: the page's
// screenshot of the picture is the game's canvas enlarged.
async function checkWholeFactorExact(page) {
  await page.send("Emulation.setDeviceMetricsOverride", { ...TwiceWindow, deviceScaleFactor: 1, mobile: false });
  await page.waitFor(`innerWidth === ${TwiceWindow.width} && innerHeight === ${TwiceWindow.height}`);
  await sleep(ShowMs);
  const { box, shot, game } = await stillPicture(page);
  const factor = 2;
  let same = 0;
  for (let y = 0; y < shot.height; ++y) {
    for (let x = 0; x < shot.width; ++x) {
      const i = (y * shot.width + x) * 3;
      const g = (Math.floor(y / factor) * Game.width + Math.floor(x / factor)) * 3;
      if ([0, 1, 2].every((c) => shot.rgb[i + c] === game.rgb[g + c])) ++same;
    }
  }
  const alike = same / (shot.width * shot.height);
  check(box.width === Game.width * factor && shot.width === Game.width * factor && alike === 1,
        `at twice its size the screen shows the game's pixels exactly (${box.width} x ${box.height}, ${
          (alike * 100).toFixed(2)}% of the screen's pixels the game's)`);
}

// A window just the game's size has no room beside it: the buttons stand
// over the picture's top, and the game keeps its whole size.
async function checkButtonsOverTheTop(page) {
  await page.send("Emulation.setDeviceMetricsOverride", { ...Game, deviceScaleFactor: 1, mobile: false });
  await page.waitFor(`innerWidth === ${Game.width} && innerHeight === ${Game.height}`);
  await sleep(ShowMs);
  const fit = await page.evaluate(PictureFit);
  const top = await page.evaluate(`document.getElementById("vorn-buttons").getBoundingClientRect().top -
    document.getElementById("vorn-screen").getBoundingClientRect().top`);
  check(fit.inside && fit.buttons === "over" && top === 0 && fit.scale === 1,
        `in a ${Game.width} x ${Game.height} window the game is ${fit.width} x ${fit.height}, the buttons ${
          fit.buttons} it at its top (${top})`);
}

async function main() {
  const { server, url } = await serveFolder(fs.realpathSync(folder));
  const browser = new Browser(chromium, Desktop.width, Desktop.height);
  const lines = [];
  try {
    // Headless, the screen is 800 x 600 unless said otherwise: the desktop's
    // screen, the window as it is.
    const page = await browser.open(url, (line) => lines.push(line), { before: (tab) => tab.send(
      "Emulation.setDeviceMetricsOverride", { width: 0, height: 0, deviceScaleFactor: 0, mobile: false,
                                              screenWidth: Desktop.width, screenHeight: Desktop.height }) });
    const started = await page.waitForStart();
    check(started, "the page starts the game");
    if (!started) return;
    await sleep(1500);
    const window = await page.evaluate(PictureFit);
    check(window.inside && window.apart && window.fills && window.scale >= LeastWindowScale,
          `in a ${Desktop.width} x ${Desktop.height} window the game is ${window.width.toFixed(1)} x ${
            window.height.toFixed(1)} (${window.scale.toFixed(3)}x), the buttons ${window.buttons}`);
    await checkEnlargedCopy(page);
    await checkPointer(page);
    // A game, which its pause holds still for the screenshots (the title
    // moves), by a click on New game: the pointer left the menu's items.
    const box = await page.evaluate(`JSON.parse(JSON.stringify(document.getElementById("vorn-screen").getBoundingClientRect()))`);
    const newGame = [box.left + (NewGame[0] * box.width) / Game.width, box.top + (NewGame[1] * box.height) / Game.height];
    await page.mouse("mouseMoved", ...newGame);
    await page.mouse("mousePressed", ...newGame, "left");
    await page.mouse("mouseReleased", ...newGame, "left");
    await sleep(ShowMs * 3);
    await checkSharpAtFraction(page);

    const button = await page.evaluate(`(() => {
      const box = document.getElementById("vorn-fullscreen").getBoundingClientRect();
      return [box.left + box.width / 2, box.top + box.height / 2];
    })()`);
    await page.mouse("mouseMoved", ...button);
    await page.mouse("mousePressed", ...button, "left");
    await page.mouse("mouseReleased", ...button, "left");
    const full = await page.waitFor(`document.fullscreenElement !== null && (() => {
      const fit = ${PictureFit}; return fit.inside && fit.fills; })()`);
    const fit = await page.evaluate(PictureFit);
    check(full && fit.height >= LeastFullScreenRows, `in full screen (${await page.evaluate("screen.width")} x ${
      await page.evaluate("screen.height")}) the game is ${fit.width.toFixed(1)} x ${fit.height.toFixed(1)} (${
      fit.scale.toFixed(3)}x)`);
    await page.press("F11", "F11", 122);
    await page.waitFor(`document.fullscreenElement === null`);
    await checkWholeFactorExact(page);
    await checkButtonsOverTheTop(page);
  } finally {
    await browser.close();
    server.close();
  }
  reportFailures(lines, "The page said:");
}

runScript(main);
