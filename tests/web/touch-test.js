// The page on a phone (390 x 844 CSS pixels, 3 device pixels to each, touch
// events as a phone's): the game fills the width in portrait and is whole in
// landscape, nothing cut off and the buttons beside it; a finger taps New
// game, slides a tile and holds a column open until its ball falls; the
// buttons open and close the menu and pause and go on; and the menu's Quit
// returns to the title, where a new game starts again.
//
//   node touch-test.js CHROMIUM PAGE_FOLDER
"use strict";

const fs = require("fs");
const { Browser, serveFolder, sleep, check, reportFailures, runScript, StartMs } = require("./browser.js");
const { PictureFit, canvasBox, sameShare, gameToPage } = require("./screen-checks.js");

const [chromium, folder] = process.argv.slice(2);
const Phone = { width: 390, height: 844, ratio: 3 };
const NarrowPhone = { width: 360, height: 780, ratio: 3 };
// A frame or two for the game to show what a finger did.
const ShowMs = 250;

// The game's board (its design's geometry): the grid's cells, the release
// columns' mouse areas above it, the menu's items.
const Cell = { size: 59, left: 20, top: 88 };
const GridSide = 6;
const ColumnBallX = (k) => 43 + 59 * k;
const BallSize = 17;
const ReleaseLine = 88;
const ColumnHoldY = 45;
const Menu = { x: 30, titleY: 450, playY: 220, itemTop: 13, itemSize: 55, itemLeft: [13, 78, 143, 207, 272] };
const NewGame = 0;
const Quit = 4;
const menuItem = (item, y) => [Menu.x + Menu.itemLeft[item] + Menu.itemSize / 2, y + Menu.itemTop + Menu.itemSize / 2];

// A game's board has replaced most of the title; the menu or the PAUSED
// sign covers a share of the board.
const LeastChangeForAGame = 0.5;
const LeastChangeForTheMenu = 0.1;
const LeastChangeForASign = 0.02;
// The title after Quit: the offer of First steps made over the first one is
// made once, and the title moves.
const LeastTitleMatch = 0.7;
// A tile moved: the cell it went to shows what its cell showed.
const LeastTileMatch = 0.85;
const LeastCellChange = 0.3;
const MostTileTries = 60;
const HoldTries = 12;
const HoldMs = 1200;
const MostHolds = 3;
const BallWaitMs = 8000;

async function tap(page, [x, y]) {
  await page.touch("touchStart", x, y);
  await page.touch("touchEnd", x, y);
}

async function tapGame(page, gamePixel) {
  await tap(page, await gameToPage(page, gamePixel));
}

// A button of the page's, tapped by a finger.
async function tapButton(page, command) {
  const centre = await page.evaluate(`(() => {
    const box = document.querySelector('#vorn-buttons [data-command="${command}"]').getBoundingClientRect();
    return [box.left + box.width / 2, box.top + box.height / 2];
  })()`);
  await tap(page, centre);
  await sleep(ShowMs);
}

const whole = (page) => canvasBox(page, [0, 0, 398, 558]);
const cellBox = (index) => [Cell.left + (index % GridSide) * Cell.size, Cell.top + Math.floor(index / GridSide) * Cell.size,
  Cell.size, Cell.size];

async function waitForChange(page, from, least) {
  const end = Date.now() + StartMs;
  let change = 0;
  while (Date.now() < end && change < least) {
    await sleep(ShowMs);
    change = 1 - sameShare(await whole(page), from);
  }
  return change;
}

// Nothing of the game or of its buttons is outside the screen, and the
// buttons stand beside the picture.
async function checkFit(page, screen, what) {
  await page.emulateScreen(screen.width, screen.height, screen.ratio, true);
  await page.waitFor(`innerWidth === ${screen.width} && innerHeight === ${screen.height}`);
  await sleep(ShowMs);
  const fit = await page.evaluate(PictureFit);
  check(fit.inside && fit.apart && fit.fills,
        `${what} ${screen.width} x ${screen.height}: the game is ${fit.width.toFixed(1)} x ${fit.height.toFixed(1)} CSS pixels` +
        ` (${fit.scale.toFixed(3)}x), ${fit.rowsCut} rows and ${fit.columnsCut} columns cut, the buttons ${fit.buttons}` +
        ` and apart from it`);
  return fit;
}

// Drags the tile of cell `from` into cell `to` by a finger, in small steps.
async function slide(page, from, to) {
  const centre = (index) => [cellBox(index)[0] + Cell.size / 2, cellBox(index)[1] + Cell.size / 2];
  const [fromX, fromY] = await gameToPage(page, centre(from));
  const [toX, toY] = await gameToPage(page, centre(to));
  await page.touch("touchStart", fromX, fromY);
  const Steps = 4;
  for (let step = 1; step <= Steps; ++step) {
    await page.touch("touchMove", fromX + ((toX - fromX) * step) / Steps, fromY + ((toY - fromY) * step) / Steps);
  }
  await page.touch("touchEnd", toX, toY);
  await sleep(ShowMs);
}

// Neighbouring cells, a direction at a time, so that the cell a try starts
// from was not the last try's (which the grid's cursor may still tint).
function neighbourPairs() {
  const pairs = [];
  const steps = [[1, 0], [0, 1], [-1, 0], [0, -1]];
  for (const [dx, dy] of steps) {
    for (let index = 0; index < GridSide * GridSide; ++index) {
      const x = (index % GridSide) + dx;
      const y = Math.floor(index / GridSide) + dy;
      if (x >= 0 && x < GridSide && y >= 0 && y < GridSide) pairs.push([index, y * GridSide + x]);
    }
  }
  return pairs;
}

// A finger slides some tile into a neighbouring empty slot: the cell it
// went to shows what its own cell showed, and its own cell changed.
async function checkTileSlides(page) {
  let tries = 0;
  for (const [from, to] of neighbourPairs().slice(0, MostTileTries)) {
    ++tries;
    const before = await canvasBox(page, cellBox(from));
    const target = await canvasBox(page, cellBox(to));
    await slide(page, from, to);
    const after = await canvasBox(page, cellBox(to));
    const arrived = sameShare(after, before);
    // A neighbour of the same kind looks the same without a move.
    const changed = 1 - sameShare(after, target);
    const left = 1 - sameShare(await canvasBox(page, cellBox(from)), before);
    if (arrived >= LeastTileMatch && changed >= LeastCellChange && left >= LeastCellChange) {
      check(true, `a finger slides the tile of cell ${from} into cell ${to} (try ${tries})`);
      return;
    }
  }
  check(false, `a finger slides a tile (${tries} tries, none moved)`);
}

// The pixels of a ball (plus balls amber, minus balls ice blue) in release
// column k above the release line.
async function ballPixelsInColumn(page, k) {
  const box = await canvasBox(page, [ColumnBallX(k), 0, BallSize, ReleaseLine]);
  let count = 0;
  for (let i = 0; i < box.rgb.length; i += 3) {
    const [r, g, b] = [box.rgb[i], box.rgb[i + 1], box.rgb[i + 2]];
    const amber = r > 200 && g > 90 && g < 200 && b < 110;
    const ice = b > 200 && g > 150 && r < 130;
    if (amber || ice) ++count;
  }
  return count;
}

// The next column from k on that holds a ball, waiting for one if none
// does; -1 when none comes.
async function columnWithABall(page, k) {
  const end = Date.now() + BallWaitMs;
  while (Date.now() < end) {
    for (let step = 0; step < 6; ++step) {
      const column = (k + step) % 6;
      if ((await ballPixelsInColumn(page, column)) > 0) return column;
    }
    await sleep(ShowMs);
  }
  return -1;
}

// While the left button holds column k, the game draws the column's
// highlight over its foot: a row of amber across the column's width, which
// no round ball has.
const HighlightColour = [255, 150, 41];
async function columnHighlighted(page, k) {
  const box = await canvasBox(page, [ColumnBallX(k), 0, BallSize, ReleaseLine]);
  for (let y = 0; y < ReleaseLine; ++y) {
    let across = 0;
    for (let x = 0; x < BallSize; ++x) {
      const at = (y * BallSize + x) * 3;
      if (HighlightColour.every((value, c) => box.rgb[at + c] === value)) ++across;
    }
    if (across === BallSize) return true;
  }
  return false;
}

// Holds column k open by a finger for HoldMs: whether the game held the
// column, and whether a ball left it (counted once the finger has lifted
// and the highlight has gone: it is amber too).
async function holdColumnOpen(page, k) {
  const waiting = await ballPixelsInColumn(page, k);
  const [x, y] = await gameToPage(page, [ColumnBallX(k) + BallSize / 2, ColumnHoldY]);
  await page.touch("touchStart", x, y);
  await sleep(ShowMs);
  const held = await columnHighlighted(page, k);
  await sleep(HoldMs - ShowMs);
  await page.touch("touchEnd", x, y);
  await sleep(ShowMs);
  return { held, fell: (await ballPixelsInColumn(page, k)) < waiting };
}

// Whether a ball let go from column k can fall: the cell below shows a way
// in at the column's shaft (a track, or an empty slot that takes the ball
// out of play), not a wall, which is black.
async function columnOpensBelow(page, k) {
  const shaft = await canvasBox(page, [ColumnBallX(k) + BallSize / 2, ReleaseLine + 1, 1, 12]);
  return shaft.rgb.some((value) => value !== 0);
}

// Every try holds its column open, and from every column with a way in
// below it a ball falls.
async function checkColumnsHeldOpen(page) {
  let held = 0;
  let open = 0;
  let released = 0;
  let tries = 0;
  for (let i = 0; i < HoldTries; ++i) {
    const k = await columnWithABall(page, i % 6);
    if (k < 0) break;
    ++tries;
    const opens = await columnOpensBelow(page, k);
    // Held again (the finger down once more) until its ball falls: a busy
    // machine's frames come slower.
    let result = await holdColumnOpen(page, k);
    for (let again = 1; opens && result.held && !result.fell && again < MostHolds; ++again) {
      result = await holdColumnOpen(page, k);
    }
    if (result.held) ++held;
    if (opens) ++open;
    if (opens && result.fell) ++released;
  }
  check(tries === HoldTries && held === tries && released === open,
        `a finger holds a column open: in ${held} of ${tries} tries, and a ball fell in ${released} of the ${
          open} with a way in below`);
}

// The menu, the pause, the help and the guides, each opened by its button
// and closed by it again.
const ButtonsShown = [["menu", LeastChangeForTheMenu], ["pause", LeastChangeForASign], ["help", LeastChangeForTheMenu],
  ["guides", LeastChangeForASign]];
async function checkButtons(page) {
  for (const [command, least] of ButtonsShown) {
    const before = await whole(page);
    await tapButton(page, command);
    const opened = 1 - sameShare(await whole(page), before);
    await tapButton(page, command);
    await sleep(ShowMs);
    const closed = 1 - sameShare(await whole(page), before);
    check(opened >= least && closed < opened / 2,
          `the ${command} button opens (${(opened * 100).toFixed(1)}% of the pixels changed) and closes it ` +
          `(${(closed * 100).toFixed(1)}% changed from before)`);
  }
}

// Quit in the menu: the title again, no end of the page, and New game
// starts a game again.
async function checkQuitReturnsToTitle(page, title) {
  await tapButton(page, "menu");
  await tapGame(page, menuItem(Quit, Menu.playY));
  let match = 0;
  const end = Date.now() + StartMs;
  while (Date.now() < end && match < LeastTitleMatch) {
    await sleep(ShowMs);
    match = sameShare(await whole(page), title);
  }
  const status = await page.evaluate(`document.getElementById("vorn-status").textContent`);
  check(match >= LeastTitleMatch && status === "",
        `Quit returns to the title (${(match * 100).toFixed(1)}% alike), the page goes on ("${status}")`);
  const again = await whole(page);
  await tapGame(page, menuItem(NewGame, Menu.titleY));
  const change = await waitForChange(page, again, LeastChangeForAGame);
  check(change >= LeastChangeForAGame, `New game after Quit starts a game (${(change * 100).toFixed(1)}% changed)`);
}

// A player who moved the menu to another key: the MENU button presses that
// one (the default, Escape, now does nothing) and the menu opens.
const SettingsFile = "/home/web_user/.config/vorn/settings.ini";
const MovedMenuKey = { name: "x", sym: 120 };
async function checkButtonPressesChosenKey(page) {
  await page.evaluate(`Module.FS.mkdirTree("${SettingsFile.slice(0, SettingsFile.lastIndexOf("/"))}"),
    Module.FS.writeFile("${SettingsFile}", "[keys]\\nmenu = ${MovedMenuKey.name}\\n")`);
  await sleep(ShowMs);
  await page.reloadAndWaitForStart();
  const key = await page.evaluate(`Module.ccall("vornPageKeyFor", "number", ["string"], ["menu"])`);
  await sleep(1500);
  const title = await whole(page);
  await tapGame(page, menuItem(NewGame, Menu.titleY));
  await waitForChange(page, title, LeastChangeForAGame);
  const before = await whole(page);
  await tapButton(page, "menu");
  const opened = 1 - sameShare(await whole(page), before);
  check(key === MovedMenuKey.sym && opened >= LeastChangeForTheMenu,
        `with the menu on "${MovedMenuKey.name}" the menu button presses it (key ${key}) and opens the menu (${
          (opened * 100).toFixed(1)}% changed)`);
}

async function main() {
  const { server, url } = await serveFolder(fs.realpathSync(folder));
  const browser = new Browser(chromium);
  const lines = [];
  try {
    const page = await browser.open(url, (line) => lines.push(line),
                                    { before: (tab) => tab.emulateScreen(Phone.width, Phone.height, Phone.ratio, true) });
    const started = await page.waitForStart();
    check(started, "the page starts the game on a phone");
    if (!started) return;
    await checkFit(page, Phone, "portrait");
    await checkFit(page, NarrowPhone, "portrait");
    await checkFit(page, { width: Phone.height, height: Phone.width, ratio: Phone.ratio }, "landscape");
    const portrait = await checkFit(page, Phone, "portrait");
    check(Math.abs(portrait.width - Phone.width) < 1, "in portrait the game fills the width");

    // The title, once it has come in from black.
    await sleep(1500);
    const title = await whole(page);
    await tapGame(page, menuItem(NewGame, Menu.titleY));
    const change = await waitForChange(page, title, LeastChangeForAGame);
    check(change >= LeastChangeForAGame, `a tap on New game starts a game (${(change * 100).toFixed(1)}% changed)`);
    await checkTileSlides(page);
    await checkColumnsHeldOpen(page);
    await checkButtons(page);
    await checkQuitReturnsToTitle(page, title);
    await checkButtonPressesChosenKey(page);
    const zoom = await page.evaluate(`window.visualViewport ? visualViewport.scale : 1`);
    check(zoom === 1, `the page is not zoomed (${zoom})`);
  } finally {
    await browser.close();
    server.close();
  }
  reportFailures(lines, "The page said:");
}

runScript(main);
