// What a frame of play costs in the browser beside the desktop, in the same
// run, and how long the page takes from the start of its loading to its
// first frame, served from the loopback. Figures, not a test.
//
//   node web-bench.js CHROMIUM PAGE_FOLDER VORN_BENCHMARKS
// VORN_BENCHMARKS: the desktop's Release benchmarks (build-bench), whose
// FramePlay is the same frame: the game's step and its composition.
"use strict";

const { execFileSync } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const { Browser, serveFolder } = require("../web/browser.js");

const [chromium, folder, benchmarks] = process.argv.slice(2);
const WindowWidth = 1000;
const WindowHeight = 1300;
const StartMs = 20000;
const Loads = 5;
// Eight seconds of play at 30 frames a second: the balls still falling.
const PlayFrames = 240;
const DesktopRepetitions = 5;
// A page isolated from other sites gets the browser's fine clock (some
// microseconds) rather than its coarse one (a tenth of a millisecond).
const FineClockHeaders = {
  "Cross-Origin-Opener-Policy": "same-origin",
  "Cross-Origin-Embedder-Policy": "require-corp",
};

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

const Started = `window.vornPage && document.getElementById("vorn-status").textContent === "" &&
  window.vornPage.firstFrameMs !== undefined`;

// From the start of the page's loading to its first frame, each load afresh
// from the server (the browser's cache bypassed).
async function firstFrameTimes(page) {
  const times = [];
  for (let load = 0; load < Loads; ++load) {
    if (load > 0) {
      await page.evaluate(`window.vornOldPage = true`);
      await page.send("Page.reload", { ignoreCache: true });
    }
    if (!(await page.waitFor(`!window.vornOldPage && ${Started}`, StartMs))) throw new Error("the page did not start");
    times.push(await page.evaluate("window.vornPage.firstFrameMs"));
  }
  return times;
}

// The pass of each frame composed while a game plays, in milliseconds:
// [the pass, the pass with the copy to the canvas].
async function playFrameTimes(page) {
  // The title's first seconds, then Return; the board's first frames are skipped.
  await new Promise((resolve) => setTimeout(resolve, 1000));
  await page.press("Enter", "Enter", 13);
  await new Promise((resolve) => setTimeout(resolve, 1000));
  await page.evaluate(`window.vornPage.frameTimes = []`);
  const enough = `window.vornPage.frameTimes.length >= ${PlayFrames}`;
  if (!(await page.waitFor(enough, StartMs))) throw new Error("the game composed too few frames");
  return page.evaluate(`window.vornPage.frameTimes.slice(0, ${PlayFrames})`);
}

// The same game's next frames back to back, as the desktop's benchmarks
// compose theirs: each pass a frame's time after the last on the page's own
// clock (vornPageFramesInARow), so that the caches hold the frame's pictures
// between one frame and the next as they do in the desktop's loop. At the
// game's own rate the browser does other work between frames, and each
// frame finds less of its memory in the caches.
async function framesInARowTimes(page) {
  await page.evaluate(`window.vornPage.frameTimes = []`);
  await page.evaluate(`Module._vornPageFramesInARow(${PlayFrames})`);
  return page.evaluate(`window.vornPage.frameTimes.slice(0, ${PlayFrames})`);
}

// The desktop's figures for the same work, from its benchmarks: a pass
// that composes a frame of play steps the game, composes the frame and
// converts its changed rows for a window of 32 bits
// (FramePlayOn32BitDisplay), as the page's display is, and records it
// (FrameRecording); FramePlayOn32BitDisplayAtGameRate is the same frame with
// the game's sleep before it, timed by the wall clock. Medians in
// milliseconds (CPU time, or the wall time a benchmark gives itself), from
// the JSON file the benchmarks write beside their own table.
const DesktopParts = ["FramePlayOn32BitDisplay", "FrameRecording"];
const DesktopAtGameRate = "FramePlayOn32BitDisplayAtGameRate";

function desktopMedians() {
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), "vorn-web-bench-"));
  const file = path.join(scratch, "frames.json");
  execFileSync(benchmarks, [
    `--benchmark_filter=^(${[...DesktopParts, DesktopAtGameRate].join("|")})(/.*)?$`, `--benchmark_repetitions=${DesktopRepetitions}`,
    "--benchmark_report_aggregates_only=true", `--benchmark_out=${file}`, "--benchmark_out_format=json",
  ], { stdio: "ignore" });
  const runs = JSON.parse(fs.readFileSync(file, "utf8")).benchmarks;
  fs.rmSync(scratch, { recursive: true, force: true });
  const medians = {};
  for (const run of runs) {
    if (run.aggregate_name !== "median") continue;
    const time = run.run_name.endsWith("manual_time") ? run.real_time : run.cpu_time;
    medians[run.run_name.split("/")[0]] = time / { ns: 1e6, us: 1e3, ms: 1 }[run.time_unit];
  }
  return medians;
}

async function main() {
  const { server, url } = await serveFolder(fs.realpathSync(folder), FineClockHeaders);
  const browser = new Browser(chromium, WindowWidth, WindowHeight);
  let loads;
  let frames;
  let inARow;
  let isolated;
  try {
    const page = await browser.open(url, () => {});
    loads = await firstFrameTimes(page);
    isolated = await page.evaluate("window.crossOriginIsolated");
    frames = await playFrameTimes(page);
    inARow = await framesInARowTimes(page);
  } finally {
    await browser.close();
    server.close();
  }
  const desktop = desktopMedians();
  const desktopPass = DesktopParts.reduce((sum, name) => sum + desktop[name], 0);
  const desktopAtRate = desktop[DesktopAtGameRate] + desktop.FrameRecording;
  const pass = median(frames.map((frame) => frame[0]));
  const shown = median(frames.map((frame) => frame[1]));
  const passInARow = median(inARow.map((frame) => frame[0]));
  const shownInARow = median(inARow.map((frame) => frame[1]));
  const fixed = (ms) => ms.toFixed(3);
  console.log(`page load to first frame: median ${Math.round(median(loads))} ms of ${Loads} loads ` +
              `(${loads.map(Math.round).join(", ")} ms; at most 1500)`);
  const clock = isolated ? "" : " (coarse clock)";
  console.log(`browser, a pass with a frame of play, frames back to back: median ${fixed(passInARow)} ms of ` +
              `${inARow.length} frames, ${fixed(shownInARow)} ms with the copy to the canvas${clock}`);
  console.log(`browser, the same at the game's rate of 30 frames a second: median ${fixed(pass)} ms of ` +
              `${frames.length} frames, ${fixed(shown)} ms with the copy to the canvas${clock}`);
  console.log(`desktop, the same work: ${fixed(desktopPass)} ms CPU (${DesktopParts
    .map((name) => `${name} ${fixed(desktop[name])}`).join(" + ")}); at the game's rate ${fixed(desktopAtRate)} ms ` +
              `(${DesktopAtGameRate} ${fixed(desktop[DesktopAtGameRate])} + FrameRecording); medians of ` +
              `${DesktopRepetitions} runs`);
  const ratio = (ms, desktopMs) => `${(ms / desktopMs).toFixed(2)}x`;
  console.log(`browser / desktop, frames back to back: ${ratio(passInARow, desktopPass)} (at most 2), ` +
              `${ratio(shownInARow, desktopPass)} with the copy to the canvas; at the game's rate ` +
              `${ratio(pass, desktopAtRate)}, ${ratio(shown, desktopAtRate)} with the copy`);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
