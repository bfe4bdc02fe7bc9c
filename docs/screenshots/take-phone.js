// The page on a phone, in portrait and in landscape (a 390 x 844 screen,
// 2 device pixels to each CSS pixel), in a game a finger started: Debian's
// headless Chromium on the page's folder (tools/dev web builds it).
//
//   node take-phone.js CHROMIUM PAGE_FOLDER
"use strict";

const fs = require("fs");
const path = require("path");
const { Browser, serveFolder, sleep, runScript } = require("../../tests/web/browser.js");
const { gameToPage } = require("../../tests/web/screen-checks.js");

const [chromium, folder] = process.argv.slice(2);
const Phone = { width: 390, height: 844, ratio: 2 };
// New game on the title; a release column to hold open a moment.
const NewGame = [70, 490];
const HeldColumn = [169, 45];

async function tapAt(page, gamePoint, holdMs) {
  const [x, y] = await gameToPage(page, gamePoint);
  await page.touch("touchStart", x, y);
  await sleep(holdMs);
  await page.touch("touchEnd", x, y);
}

async function shoot(page, name) {
  const shot = await page.send("Page.captureScreenshot", { format: "png" });
  fs.writeFileSync(path.join(__dirname, name), Buffer.from(shot.data, "base64"));
}

async function main() {
  const { server, url } = await serveFolder(fs.realpathSync(folder));
  const browser = new Browser(chromium);
  try {
    const page = await browser.open(url, () => {}, { before: (tab) => tab.emulateScreen(Phone.width, Phone.height, Phone.ratio, true) });
    if (!(await page.waitForStart())) throw new Error("the page did not start");
    await sleep(1500);
    await tapAt(page, NewGame, 50);
    await sleep(2500);
    await tapAt(page, HeldColumn, 600);
    await sleep(400);
    await shoot(page, "phone-portrait.png");
    await page.emulateScreen(Phone.height, Phone.width, Phone.ratio, true);
    await page.waitFor(`innerWidth === ${Phone.height}`);
    await sleep(600);
    await shoot(page, "phone-landscape.png");
  } finally {
    await browser.close();
    server.close();
  }
}

runScript(main);
