// A replay recorded on the desktop, named in the page's address
// (#replay=NAME), plays in the page to its recorded end; a damaged one is
// refused with a clear message on the page, which then shows the title;
// and a game played in the page by keys and the mouse, recorded there,
// ends as recorded on the desktop.
//
//   node replay-test.js CHROMIUM PAGE_FOLDER REPLAY.vrnreplay DESKTOP_RUNNER DATA
"use strict";

const fs = require("fs");
const os = require("os");
const path = require("path");
const { Browser, serveFolder, sleep, check, reportFailures, runScript } = require("./browser.js");

const { execFileSync } = require("child_process");

const [chromium, pageFolder, replayFile, desktopRunner, dataFolder] = process.argv.slice(2);
// The QUIT button of the menu that Escape opens over a game, in the game's pixels.
const QuitButton = [331, 261];
const PageReplays = "/home/web_user/.local/share/vorn/replays";
// Watched four times as fast, the shortest game of the corpus takes a minute.
const WatchMs = 150000;
// Cut here, a replay is no whole replay.
const DamagedBytes = 1000;

// The title is whole, and a game's first moves are taken, after this long.
const TitleMs = 1500;
const KeyGapMs = 300;

async function main() {
  // The page's folder with the replays beside it.
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "vorn-page-"));
  for (const name of fs.readdirSync(pageFolder)) fs.copyFileSync(path.join(pageFolder, name), path.join(folder, name));
  fs.copyFileSync(replayFile, path.join(folder, "recorded.vrnreplay"));
  fs.writeFileSync(path.join(folder, "damaged.vrnreplay"), fs.readFileSync(replayFile).subarray(0, DamagedBytes));
  const { server, url } = await serveFolder(folder);
  const browser = new Browser(chromium);
  const lines = [];
  try {
    // A damaged replay is refused, saying why, and the page opens again on
    // the title; the message stays there.
    const Notice = `document.getElementById("vorn-notice-text").textContent`;
    const RefusedDamaged = `${Notice}.startsWith('Vorn cannot play the replay "damaged.vrnreplay": damaged or truncated.')`;
    const titleAfterRefusal = `location.hash === "" && !document.getElementById("vorn-notice").hidden && ${RefusedDamaged}`;
    const damaged = await browser.open(url + "#replay=damaged.vrnreplay", (line) => lines.push(line));
    const refused = await damaged.waitForStart(titleAfterRefusal);
    check(refused, `a damaged replay is refused on the page, and the title starts ("${await damaged.evaluate(Notice)}")`);

    // The same file dropped onto the page: it reopens on it, refuses it by
    // the dropped file's name, and opens on the title again.
    const dropped = await browser.open(url, (line) => lines.push(line));
    await dropped.waitForStart();
    const cut = Array.from(fs.readFileSync(replayFile).subarray(0, DamagedBytes));
    await dropped.evaluate(`window.vornOldPage = true, (() => {
      const files = new DataTransfer();
      files.items.add(new File([new Uint8Array(${JSON.stringify(cut)})], "damaged.vrnreplay"));
      document.dispatchEvent(new DragEvent("drop", { dataTransfer: files, cancelable: true }));
    })()`);
    const droppedRefused = await dropped.waitForStart(`!window.vornOldPage && ${titleAfterRefusal}`);
    check(droppedRefused, "a damaged replay dropped onto the page is refused there, and the title starts");

    const recorded = await browser.open(url + "#replay=recorded.vrnreplay", (line) => lines.push(line));
    const started = await recorded.waitForStart();
    check(started, "the page starts the recorded game");
    // The viewer's key for four times the speed.
    await recorded.press("ArrowRight", "ArrowRight", 39);
    const end = Date.now() + WatchMs;
    while (Date.now() < end && !lines.some((line) => line.includes("replay ended"))) {
      await sleep(500);
    }
    const ending = lines.find((line) => line.includes("replay ended")) || "no end reported";
    check(ending.includes("replay ended as recorded"), `the desktop's replay ends as recorded in the page (${ending})`);

    const played = await browser.open(url, (line) => lines.push(line));
    await played.waitForStart();
    await sleep(TitleMs);
    await played.press("Enter", "Enter", 13);
    await sleep(TitleMs);
    for (const [code, keyCode] of [["ArrowRight", 39], ["ArrowDown", 40], ["KeyE", 69], ["ArrowLeft", 37]]) {
      await played.press(code, code, keyCode);
      await sleep(KeyGapMs);
    }
    await played.press("Escape", "Escape", 27);
    await sleep(KeyGapMs);
    const [left, top, factor] = await played.evaluate(`(() => {
      const box = document.getElementById("vorn-screen").getBoundingClientRect();
      return [box.left, box.top, box.width / document.getElementById("vorn-canvas").width];
    })()`);
    const x = left + (QuitButton[0] + 0.5) * factor;
    const y = top + (QuitButton[1] + 0.5) * factor;
    await played.mouse("mouseMoved", x, y);
    await sleep(KeyGapMs);
    await played.mouse("mousePressed", x, y, "left");
    await played.mouse("mouseReleased", x, y, "left");
    // QUIT leaves the game for the title, the page playing on.
    const quit = await played.waitFor(`Module.FS.readdir("${PageReplays}").some((n) => n.endsWith(".vrnreplay"))`);
    const status = await played.evaluate(`document.getElementById("vorn-status").textContent`);
    check(quit && status === "", `a game played by keys is left by a click on QUIT, the page going on ("${status}")`);
    const names = quit ? await played.evaluate(`Module.FS.readdir("${PageReplays}").filter((n) => n.endsWith(".vrnreplay"))`) : [];
    check(names.length === 1, `the page recorded the game (${names.join(", ")})`);
    if (names.length === 1) {
      const bytes = await played.evaluate(`Array.from(Module.FS.readFile("${PageReplays}/${names[0]}"))`);
      const recordedInPage = path.join(folder, "recorded-in-page.vrnreplay");
      fs.writeFileSync(recordedInPage, Buffer.from(bytes));
      let report = "";
      try {
        report = execFileSync(desktopRunner, ["--data", dataFolder, "--check-replay", recordedInPage], { encoding: "utf8" });
      } catch (error) {
        report = `${error.stdout}${error.stderr}`;
      }
      check(report.includes("replay ended as recorded"), `the desktop plays the page's replay as recorded (${report.trim()})`);
    }
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(folder, { recursive: true, force: true });
  }
  reportFailures(lines, "The pages said:");
}

runScript(main);
