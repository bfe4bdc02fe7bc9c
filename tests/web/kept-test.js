// A setting changed just before the page is reloaded is kept: five times
// over, a volume key is pressed and the page reloaded 150 ms later, and the
// settings file the new page reads holds the new volume. The page also asks
// the browser to keep its storage.
//
//   node kept-test.js CHROMIUM PAGE_FOLDER
"use strict";

const fs = require("fs");
const { Browser, serveFolder, sleep, check, reportFailures, runScript } = require("./browser.js");

const [chromium, folder] = process.argv.slice(2);
const Reloads = 5;
const ReloadAfterMs = 150;
const EffectsDown = ["Minus", "-", 189];
// The effects' volume as the settings file holds it; null before it is written.
const EffectsVolume = `(() => {
  const path = "/home/web_user/.config/vorn/settings.ini";
  if (!Module.FS.analyzePath(path).exists) return null;
  const match = /\\neffects_volume = (\\d+)\\n/.exec(Module.FS.readFile(path, { encoding: "utf8" }));
  return match ? Number(match[1]) : null;
})()`;
// The volume a player starts with.
const StartVolume = 10;

async function main() {
  const { server, url } = await serveFolder(fs.realpathSync(folder));
  const browser = new Browser(chromium);
  const lines = [];
  try {
    const page = await browser.open(url, (line) => lines.push(line));
    const started = await page.waitForStart(`typeof Module.FS !== "undefined"`);
    check(started, "the page starts the game");
    if (!started) return;
    let kept = 0;
    const seen = [];
    for (let i = 0; i < Reloads; ++i) {
      const before = (await page.evaluate(EffectsVolume)) ?? StartVolume;
      await page.press(...EffectsDown);
      await sleep(ReloadAfterMs);
      await page.reloadAndWaitForStart({}, `typeof Module.FS !== "undefined"`);
      const after = await page.evaluate(EffectsVolume);
      seen.push(`${before} to ${after}`);
      if (after === before - 1) ++kept;
    }
    check(kept === Reloads, `a reload ${ReloadAfterMs} ms after a volume key keeps it: ${kept} of ${Reloads} (${seen.join(", ")})`);
    const asked = await page.waitFor(`window.vornPage.storageKept !== undefined`, 5000);
    check(asked, `the page asks the browser to keep its storage (granted: ${await page.evaluate("window.vornPage.storageKept")})`);
  } finally {
    await browser.close();
    server.close();
  }
  reportFailures(lines, "The page said:");
}

runScript(main);
