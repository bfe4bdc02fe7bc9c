// The page in Debian's headless Chromium: it starts and shows the title as
// the desktop's runner draws it, as large as the window allows, and
// Return starts a game, a hidden tab pauses it, the sound plays, full screen
// comes and goes by the page's button and F11, the options work as on the
// desktop but leave the canvas's size to the page, and a setting and the best
// score written survive a reload of the page, where the game reads the score.
//
//   node page-test.js CHROMIUM PAGE_FOLDER TITLE.bmp
// TITLE.bmp: the desktop's title, from vorn-scenario's `screenshot`.
"use strict";

const fs = require("fs");
const { Browser, serveFolder, sleep, check, reportFailures, runScript, StartMs } = require("./browser.js");
const { PictureFit } = require("./screen-checks.js");

const [chromium, folder, titleFile] = process.argv.slice(2);
// The title moves (its balls, the flickering disc): most of it, not all,
// is the same at any moment.
const LeastTitleMatch = 0.8;
// A game's board has replaced most of the title.
const LeastChangeForAGame = 0.5;
// The PAUSED sign covers a few hundredths of the board.
const LeastChangeForASign = 0.02;
const PauseLookMs = 700;
// A 16-bit sample louder than this is no rounding of silence.
const QuietestPeak = 256;
// The best score, in the game's folder as the game writes it.
const BestScoreFile = "highscore.vrn";
const BestScore = "4321";
// The scores key shows the numbers, the best score among them, in a panel
// over the grid's upper half (x, y, width, height in the game's pixels).
const ScoresKey = { code: "Tab", key: "Tab", keyCode: 9 };
const NumbersPanel = [79, 110, 240, 176];
// A frame or two for the game to show what a key did.
const ShowMs = 300;

// A component of a 16-bit pixel as a 32-bit window shows it, from the same
// component as SDL saves a 16-bit surface (its top bits, the rest zero):
// widened to full range by repeating its top bits below, as the game
// converts every frame for the page's canvas and a desktop's 32-bit window.
function widened(saved, bits) {
  return saved | (saved >> bits);
}

// A 24-bit uncompressed BMP, bottom row first, as [r, g, b] per pixel.
function readBmp(file) {
  const bytes = fs.readFileSync(file);
  const offset = bytes.readUInt32LE(10);
  const width = bytes.readInt32LE(18);
  const height = bytes.readInt32LE(22);
  if (bytes.readUInt16LE(28) !== 24) throw new Error(`${file}: not a 24-bit BMP`);
  const rowBytes = Math.ceil((width * 3) / 4) * 4;
  const rgb = new Uint8Array(width * height * 3);
  for (let y = 0; y < height; ++y) {
    const row = offset + (height - 1 - y) * rowBytes;
    for (let x = 0; x < width; ++x) {
      const at = (y * width + x) * 3;
      rgb[at] = bytes[row + x * 3 + 2];
      rgb[at + 1] = bytes[row + x * 3 + 1];
      rgb[at + 2] = bytes[row + x * 3];
    }
  }
  return { width, height, rgb };
}

// A 5-6-5 picture as SDL saved it, as a 32-bit window shows it.
function shownOn32Bits(picture) {
  const rgb = picture.rgb.map((value, at) => widened(value, at % 3 === 1 ? 6 : 5));
  return { ...picture, rgb };
}

// The canvas as [r, g, b] per pixel, sent as a string of bytes.
const CanvasPixels = `(() => {
  const canvas = document.getElementById("vorn-canvas");
  const data = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
  let text = "";
  for (let i = 0; i < data.length; i += 4) text += String.fromCharCode(data[i], data[i + 1], data[i + 2]);
  return { width: canvas.width, height: canvas.height, text };
})()`;

// The player's own files in the page's file system: neither the links to the
// data nor the unpacked pictures.
const PlayerFiles = `(() => {
  const found = [];
  const walk = (folder) => {
    for (const name of Module.FS.readdir(folder)) {
      if (name === "." || name === "..") continue;
      const path = folder + "/" + name;
      const status = Module.FS.lstat(path);
      if (Module.FS.isDir(status.mode)) walk(path);
      else if (Module.FS.isFile(status.mode) && !name.endsWith(".un")) found.push(path);
    }
  };
  walk("/home/web_user");
  return found.sort();
})()`;

async function canvasPixels(page) {
  const { width, height, text } = await page.evaluate(CanvasPixels);
  return { width, height, rgb: Uint8Array.from(text, (c) => c.charCodeAt(0)) };
}

function sameFraction(a, b) {
  if (a.width !== b.width || a.height !== b.height) return 0;
  let same = 0;
  for (let i = 0; i < a.rgb.length; i += 3) {
    if (a.rgb[i] === b.rgb[i] && a.rgb[i + 1] === b.rgb[i + 1] && a.rgb[i + 2] === b.rgb[i + 2]) ++same;
  }
  return same / (a.rgb.length / 3);
}

// Looks at the canvas until it is the title (a picture of it given), or the
// time is up: the title may still be coming in from black.
async function waitForTitle(page, reference) {
  let pixels = null;
  let match = 0;
  const end = Date.now() + StartMs;
  while (Date.now() < end && match < LeastTitleMatch) {
    await sleep(200);
    pixels = await canvasPixels(page);
    match = sameFraction(pixels, reference);
  }
  return { pixels, match };
}

// Waits for a game's board to replace the title after `what` was done.
async function checkGameStarts(page, title, what) {
  let change = 0;
  const end = Date.now() + StartMs;
  while (Date.now() < end && change < LeastChangeForAGame) {
    await sleep(200);
    change = 1 - sameFraction(await canvasPixels(page), title);
  }
  const board = await canvasPixels(page);
  let lit = 0;
  for (let i = 0; i < board.rgb.length; i += 3) if (board.rgb[i] | board.rgb[i + 1] | board.rgb[i + 2]) ++lit;
  lit /= board.rgb.length / 3;
  check(change >= LeastChangeForAGame && lit >= LeastChangeForAGame,
        `${what} starts a game (${(change * 100).toFixed(1)}% of the pixels changed, ${(lit * 100).toFixed(1)}% lit)`);
}

// The pixels of a box of the canvas, as a string to compare.
async function boxPixels(page, [x, y, width, height]) {
  return page.evaluate(`Array.from(document.getElementById("vorn-canvas").getContext("2d")
    .getImageData(${x}, ${y}, ${width}, ${height}).data).join(",")`);
}

// The numbers panel while the scores key is held, with the best score file
// holding `stored` first (null: as it is).
async function scoresPanel(page, stored) {
  if (stored !== null) await page.evaluate(`Module.FS.writeFile("${BestScoreFile}", "${stored}")`);
  await page.send("Input.dispatchKeyEvent", { type: "keyDown", ...keyOf(ScoresKey) });
  await sleep(ShowMs);
  const pixels = await boxPixels(page, NumbersPanel);
  await page.send("Input.dispatchKeyEvent", { type: "keyUp", ...keyOf(ScoresKey) });
  await sleep(ShowMs);
  return pixels;
}

function keyOf({ code, key, keyCode }) {
  return { code, key, windowsVirtualKeyCode: keyCode };
}

// The picture fills the free area of the window, or of the screen in full
// screen, beside the page's buttons.
const Fits = `(() => { const fit = ${PictureFit}; return fit.inside && fit.apart && fit.fills; })()`;
const Scale = `${PictureFit}.scale.toFixed(3)`;

// The page's button goes to full screen (a click is the gesture browsers
// ask for), F11 leaves it and comes back, and the picture fills what it
// has each time.
async function checkFullScreen(page) {
  const button = await page.evaluate(`(() => {
    const box = document.getElementById("vorn-fullscreen").getBoundingClientRect();
    return [box.left + box.width / 2, box.top + box.height / 2];
  })()`);
  await page.mouse("mouseMoved", button[0], button[1]);
  await page.mouse("mousePressed", button[0], button[1], "left");
  await page.mouse("mouseReleased", button[0], button[1], "left");
  // The window's size follows the change a moment later: the factor settles then.
  const settled = (state) => page.waitFor(`${state} && ${Fits}`);
  const factor = () => page.evaluate(Scale);
  const full = await settled(`document.fullscreenElement === document.getElementById("vorn-stage")`);
  check(full, `the page's button goes to full screen (the game shown ${await factor()} times its size, ${
    await page.evaluate("screen.width")} x ${await page.evaluate("screen.height")} screen)`);
  await page.press("F11", "F11", 122);
  const left = await settled(`document.fullscreenElement === null`);
  check(left, `F11 leaves full screen (the game shown ${await factor()} times its size)`);
  await page.press("F11", "F11", 122);
  check(await settled(`document.fullscreenElement !== null`), "F11 goes to full screen");
  await page.press("F11", "F11", 122);
  await settled(`document.fullscreenElement === null`);
}

// The options over the title: the page's keys work them as the desktop's
// do, the window's size is the page's (its row changes nothing), and a key
// chosen there is kept in the settings file at once.
const OptionsKey = ["KeyO", "o", 79];
const LeastChangeForOptions = 0.3;
async function checkOptions(page, title) {
  const canvasWidth = `document.getElementById("vorn-screen").style.width`;
  const widthBefore = await page.evaluate(canvasWidth);
  await page.press(...OptionsKey);
  await sleep(ShowMs);
  const shown = 1 - sameFraction(await canvasPixels(page), title);
  check(shown >= LeastChangeForOptions, `o shows the options (${(shown * 100).toFixed(1)}% of the pixels changed)`);
  // The display tab: Left and Right on the window's size leave the canvas be.
  await page.press("PageDown", "PageDown", 34);
  await page.press("PageDown", "PageDown", 34);
  await page.press("ArrowLeft", "ArrowLeft", 37);
  await sleep(ShowMs);
  check((await page.evaluate(canvasWidth)) === widthBefore, "the window's size in the options leaves the page's canvas as it is");
  // The controls tab, its first row: Up on "k".
  await page.press("PageDown", "PageDown", 34);
  await page.press("Enter", "Enter", 13);
  await page.press("KeyK", "k", 75);
  const kept = await page.waitFor(`${PlayerFiles}.some((path) => path.endsWith("settings.ini") &&
    Module.FS.readFile(path, { encoding: "utf8" }).includes("\\nup = k\\n"))`);
  check(kept, "a key chosen in the options is kept in the settings file");
  await page.press("Delete", "Delete", 46);
  await page.press(...OptionsKey);
  await sleep(ShowMs);
}

async function main() {
  const { server, url } = await serveFolder(fs.realpathSync(folder));
  const browser = new Browser(chromium);
  const lines = [];
  try {
    const page = await browser.open(url, (line) => lines.push(line));
    const started = await page.waitForStart();
    check(started, "the page starts the game");
    if (!started) return;
    const desktop = shownOn32Bits(readBmp(titleFile));
    const { pixels: title, match } = await waitForTitle(page, desktop);
    check(match >= LeastTitleMatch, `the title is the desktop's (${(match * 100).toFixed(1)}% of its pixels alike)`);
    // A figure, not a test: from the start of the page's loading to the first frame.
    console.log(`first frame ${Math.round(await page.evaluate("window.vornPage.firstFrameMs"))} ms after the page began to load`);
    const fit = await page.evaluate(PictureFit);
    check(fit.inside && fit.apart && fit.fills, `the game fills the window beside the buttons (${
      fit.width} x ${fit.height} CSS pixels, ${fit.scale.toFixed(3)}x)`);
    await checkFullScreen(page);
    await checkOptions(page, title);

    await page.press("Enter", "Enter", 13);
    await checkGameStarts(page, title, "Return");
    // A hidden tab pauses the game: its sign comes, and the board stands still.
    const playing = await canvasPixels(page);
    await page.evaluate(`Object.defineProperty(document, "hidden", { value: true, configurable: true }),
      document.dispatchEvent(new Event("visibilitychange"))`);
    await sleep(PauseLookMs);
    const paused = await canvasPixels(page);
    await sleep(PauseLookMs);
    const stillPaused = await canvasPixels(page);
    const signShown = 1 - sameFraction(paused, playing);
    check(signShown >= LeastChangeForASign && sameFraction(stillPaused, paused) === 1,
          `a hidden tab pauses the game (${(signShown * 100).toFixed(1)}% of the pixels changed, then none)`);
    await page.evaluate(`Object.defineProperty(document, "hidden", { value: false, configurable: true }),
      document.dispatchEvent(new Event("visibilitychange"))`);
    // Music or effects: the page's Web Audio has played something.
    const heard = await page.waitFor(`window.vornAudio && window.vornAudio.context.state === "running" &&
      window.vornAudio.peak > ${QuietestPeak}`);
    check(heard, "the game's sound plays through Web Audio");

    // A volume key writes the settings file; the page keeps it across a reload.
    await page.press("Minus", "-", 189);
    const written = await page.waitFor(`${PlayerFiles}.some((path) => path.endsWith("settings.ini") &&
      Module.FS.readFile(path, { encoding: "utf8" }).includes("\\neffects_volume = 9\\n"))`);
    check(written, "a volume key writes the settings file");
    if (!written) return;
    // A best score, written where and as the game writes it.
    await page.evaluate(`Module.FS.writeFile("${BestScoreFile}", "${BestScore}")`);
    const before = await page.evaluate(`${PlayerFiles}.map((path) => [path, Module.FS.readFile(path, { encoding: "utf8" })])`);
    await page.evaluate(`window.vornPage.saveFiles()`);
    await sleep(500);
    await page.reloadAndWaitForStart({}, `typeof Module.FS !== "undefined"`);
    const after = await page.evaluate(`${PlayerFiles}.map((path) => [path, Module.FS.readFile(path, { encoding: "utf8" })])`);
    check(JSON.stringify(after) === JSON.stringify(before),
          `the player's files survive a reload (${before.map((entry) => entry[0]).join(", ")})` +
          (JSON.stringify(after) === JSON.stringify(before) ? "" : `: ${JSON.stringify(before)} then ${JSON.stringify(after)}`));

    // The gamepad's first button is Return, as on the desktop: as the page
    // hands it on from the browser's Gamepad API.
    const { pixels: reloaded } = await waitForTitle(page, title);
    await page.evaluate(`Module._vornPageGamepadButton(0, 1), Module._vornPageGamepadButton(0, 0)`);
    await checkGameStarts(page, reloaded, "The gamepad's first button");
    // The game reads the best score the page put back: its panel shows what
    // it shows for that score written afresh, not what it shows for none.
    const restored = await scoresPanel(page, null);
    const none = await scoresPanel(page, "0");
    const afresh = await scoresPanel(page, BestScore);
    check(restored === afresh && restored !== none, "the game shows the best score kept across the reload");
  } finally {
    await browser.close();
    server.close();
  }
  reportFailures(lines, "The page said:");
}

runScript(main);
