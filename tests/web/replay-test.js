// A replay recorded on the desktop, named in the page's address
// (#replay=NAME), plays in the page to its recorded end; a damaged one is
// refused with a clear message on the page.
//
//   node replay-test.js CHROMIUM PAGE_FOLDER REPLAY.vrnreplay
"use strict";

const fs = require("fs");
const os = require("os");
const path = require("path");
const { Browser, serveFolder } = require("./browser.js");

const [chromium, pageFolder, replayFile] = process.argv.slice(2);
const StartMs = 20000;
// Watched four times as fast, the shortest game of the corpus takes a minute.
const WatchMs = 150000;
// Cut here, a replay is no whole replay.
const DamagedBytes = 1000;

const failures = [];
function check(ok, what) {
  console.log(`${ok ? "ok" : "FAILED"}: ${what}`);
  if (!ok) failures.push(what);
}

async function main() {
  // The page's folder with the replays beside it.
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "vorn-page-"));
  for (const name of fs.readdirSync(pageFolder)) fs.copyFileSync(path.join(pageFolder, name), path.join(folder, name));
  fs.copyFileSync(replayFile, path.join(folder, "recorded.vrnreplay"));
  fs.writeFileSync(path.join(folder, "damaged.vrnreplay"), fs.readFileSync(replayFile).subarray(0, DamagedBytes));
  const { server, url } = await serveFolder(folder);
  const browser = new Browser(chromium, 1000, 1300);
  const lines = [];
  try {
    const damaged = await browser.open(url + "#replay=damaged.vrnreplay", (line) => lines.push(line));
    const refused = await damaged.waitFor(
      `document.getElementById("vorn-status").textContent.startsWith("Vorn cannot play this replay: cannot play the file: ")`,
      StartMs);
    check(refused, `a damaged replay is refused on the page ("${await damaged.evaluate(
      `document.getElementById("vorn-status").textContent`)}")`);

    const recorded = await browser.open(url + "#replay=recorded.vrnreplay", (line) => lines.push(line));
    const started = await recorded.waitFor(`window.vornPage && document.getElementById("vorn-status").textContent === ""`,
                                           StartMs);
    check(started, "the page starts the recorded game");
    // The viewer's key for four times the speed.
    await recorded.press("ArrowRight", "ArrowRight", 39);
    const end = Date.now() + WatchMs;
    while (Date.now() < end && !lines.some((line) => line.includes("replay ended"))) {
      await new Promise((resolve) => setTimeout(resolve, 500));
    }
    const ending = lines.find((line) => line.includes("replay ended")) || "no end reported";
    check(ending.includes("replay ended as recorded"), `the desktop's replay ends as recorded in the page (${ending})`);
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(folder, { recursive: true, force: true });
  }
  if (failures.length > 0) {
    console.log("The pages said:\n" + lines.join("\n"));
    process.exitCode = 1;
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
