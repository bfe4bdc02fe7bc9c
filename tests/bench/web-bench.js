// What a frame of play costs in the browser beside the desktop, in the same
// run, and how long the page takes from the start of its loading to its
// first frame: a first visit from the loopback, a first visit and a later
// one over an emulated link of 10 Mbit/s with 40 ms round trips, each by
// Python's plain static server. Figures, not a test.
//
//   node web-bench.js CHROMIUM PAGE_FOLDER VORN_BENCHMARKS REPLAY
// VORN_BENCHMARKS: the desktop's Release benchmarks (build-bench), whose
// ReplayOn32BitDisplay plays REPLAY through back to back, as the page does
// here: the same frames on both.
"use strict";

const { execFileSync } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const { Browser, serveFolder, servePlainly, sleep, runScript } = require("../web/browser.js");

const [chromium, folder, benchmarks, replayFile] = process.argv.slice(2);
const Loads = 5;
// Eight seconds of play at 30 frames a second: the balls still falling.
const PlayFrames = 240;
const DesktopRepetitions = 5;
const ReplayRuns = 3;
// Where the page's file system holds the replay it is given.
const PageReplayPath = "/tmp/bench.vrnreplay";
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

const FirstFrameShown = "window.vornPage.firstFrameMs !== undefined";
// A link of 10 Mbit/s each way with 40 ms round trips, as DevTools takes it
// (bytes a second, milliseconds).
const EmulatedLink = { offline: false, latency: 40, downloadThroughput: 10e6 / 8, uploadThroughput: 10e6 / 8 };
// The page's service worker has every file of the build.
const KeptForOffline = `navigator.serviceWorker.ready.then(async (registration) =>
  registration.active.state === "activated" &&
  (await (await caches.open("vorn-" + vornBuild.id)).keys()).length === Object.keys(vornBuild.files).length + 1)`;

// From the start of the page's loading to its first frame: each first
// visit in a fresh profile (no cache, no service worker), over `link` when
// given; with `again`, a visit after one that left the service worker ready.
async function firstFrameTimes(browser, url, link = null, again = false) {
  const times = [];
  for (let load = 0; load < Loads; ++load) {
    const page = await browser.open("about:blank", () => {}, { context: await browser.newContext() });
    await page.send("Network.enable");
    if (link) await page.send("Network.emulateNetworkConditions", link);
    await page.send("Page.navigate", { url });
    let started = await page.waitForStart(FirstFrameShown);
    if (started && again) {
      if (!(await page.waitFor(KeptForOffline))) throw new Error("the service worker kept nothing");
      started = await page.reloadAndWaitForStart({}, FirstFrameShown);
    }
    if (!started) throw new Error("the page did not start");
    times.push(await page.evaluate("window.vornPage.firstFrameMs"));
    await page.send("Page.close");
  }
  return times;
}

// The pass of each frame composed while a game plays, in milliseconds:
// [the pass, the pass with the copy to the canvas].
async function playFrameTimes(page) {
  // The title's first seconds, then Return; the board's first frames are skipped.
  await sleep(1000);
  await page.press("Enter", "Enter", 13);
  await sleep(1000);
  await page.evaluate(`window.vornPage.frameTimes = []`);
  const enough = `window.vornPage.frameTimes.length >= ${PlayFrames}`;
  if (!(await page.waitFor(enough))) throw new Error("the game composed too few frames");
  return page.evaluate(`window.vornPage.frameTimes.slice(0, ${PlayFrames})`);
}

// The recorded game played through back to back in the page, as the
// desktop's ReplayOn32BitDisplay plays it (vornPageReplayInARow): the
// milliseconds of each whole run divided by its frames. The page's own game
// stops for it.
async function replayFrameTimes(page) {
  const bytes = fs.readFileSync(replayFile).toString("base64");
  await page.evaluate(`Module.FS.writeFile("${PageReplayPath}", Uint8Array.from(atob("${bytes}"), (c) => c.charCodeAt(0)))`);
  const times = [];
  for (let run = 0; run < ReplayRuns; ++run) {
    const ms = await page.evaluate(`Module.ccall("vornPageReplayInARow", "number", ["string"], ["${PageReplayPath}"])`);
    if (!(ms > 0)) throw new Error(`the page could not play ${replayFile} to its recorded end`);
    times.push(ms);
  }
  return times;
}

// The desktop's figures, from its benchmarks: the same recorded game played
// through back to back on a window of 32 bits, as the page's display is
// (ReplayOn32BitDisplay, its counter FrameMs); and, for the scale of a frame
// at the game's rate, a frame of play with 24 balls falling after the
// game's sleep (FramePlayOn32BitDisplayAtGameRate, by the wall clock), and
// recorded (FrameRecording). Not the page's game at that rate: its balls are
// those of a game just started. Medians in milliseconds, from the JSON file
// the benchmarks write beside their own table.
const DesktopReplay = "ReplayOn32BitDisplay";
const DesktopAtGameRate = "FramePlayOn32BitDisplayAtGameRate";
const DesktopRecording = "FrameRecording";

function desktopMedians() {
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), "vorn-web-bench-"));
  const file = path.join(scratch, "frames.json");
  execFileSync(benchmarks, [
    `--benchmark_filter=^(${[DesktopReplay, DesktopAtGameRate, DesktopRecording].join("|")})(/.*)?$`, `--benchmark_repetitions=${DesktopRepetitions}`,
    "--benchmark_report_aggregates_only=true", `--benchmark_out=${file}`, "--benchmark_out_format=json",
  ], { stdio: "ignore" });
  const runs = JSON.parse(fs.readFileSync(file, "utf8")).benchmarks;
  fs.rmSync(scratch, { recursive: true, force: true });
  const medians = {};
  for (const run of runs) {
    if (run.aggregate_name !== "median") continue;
    const name = run.run_name.split("/")[0];
    const time = run.run_name.endsWith("manual_time") ? run.real_time : run.cpu_time;
    medians[name] = name === DesktopReplay ? run.FrameMs : time / { ns: 1e6, us: 1e3, ms: 1 }[run.time_unit];
  }
  return medians;
}

async function main() {
  const { server, url } = await serveFolder(fs.realpathSync(folder), FineClockHeaders);
  const plain = await servePlainly(fs.realpathSync(folder));
  const browser = new Browser(chromium);
  let loads;
  let frames;
  let replayTimes;
  let isolated;
  try {
    loads = {
      loopback: await firstFrameTimes(browser, plain.url),
      link: await firstFrameTimes(browser, plain.url, EmulatedLink),
      again: await firstFrameTimes(browser, plain.url, EmulatedLink, true),
    };
    const page = await browser.open(url, () => {});
    if (!(await page.waitForStart(FirstFrameShown))) throw new Error("the page did not start");
    isolated = await page.evaluate("window.crossOriginIsolated");
    frames = await playFrameTimes(page);
    replayTimes = await replayFrameTimes(page);
  } finally {
    await browser.close();
    server.close();
    plain.stop();
  }
  const desktop = desktopMedians();
  const desktopAtRate = desktop[DesktopAtGameRate] + desktop[DesktopRecording];
  const pass = median(frames.map((frame) => frame[0]));
  const shown = median(frames.map((frame) => frame[1]));
  const replay = median(replayTimes);
  const fixed = (ms) => ms.toFixed(3);
  const replayName = path.basename(replayFile);
  const loadLine = (what, times, most) => console.log(`${what}: median ${Math.round(median(times))} ms of ${Loads} ` +
                                                      `loads (${times.map(Math.round).join(", ")} ms; at most ${most})`);
  loadLine("page load to first frame, a first visit from the loopback", loads.loopback, 1500);
  loadLine("the same over a 10 Mbit/s link with 40 ms round trips", loads.link, 2500);
  loadLine("a later visit over that link, from the service worker's cache", loads.again, 1500);
  console.log(`${replayName} played through back to back: browser ${fixed(replay)} ms a frame (median of ` +
              `${ReplayRuns}: ${replayTimes.map(fixed).join(", ")}), desktop ${fixed(desktop[DesktopReplay])} ms ` +
              `(median of ${DesktopRepetitions}); browser / desktop ${(replay / desktop[DesktopReplay]).toFixed(2)}x ` +
              `(at most 2)`);
  console.log(`at the game's rate of 30 frames a second: the page's game just started, a pass with a frame ` +
              `${fixed(pass)} ms, ${fixed(shown)} ms with the copy to the canvas (median of ${frames.length} frames` +
              `${isolated ? "" : ", coarse clock"}); the desktop's frame of play with 24 balls falling ` +
              `${fixed(desktopAtRate)} ms (${DesktopAtGameRate} ${fixed(desktop[DesktopAtGameRate])} + ` +
              `${DesktopRecording} ${fixed(desktop[DesktopRecording])})`);
}

runScript(main);
