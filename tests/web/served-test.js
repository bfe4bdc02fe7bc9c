// The page served by the board server at /play/, as anyone reaches it from
// the board: a game the guided monkey sent and the server verified is
// watched from its entry's link on the board page and plays to its
// recorded end, the page's policy letting it run (nothing blocked, its
// service worker installed); a link that names a replay on another server,
// or a game the server does not have, is refused with a message that stays,
// the title starting; /play/ sends
// the page's files with their types and revalidation, and nothing outside
// its folder; a server without --page says so at /play/ and links no page.
// The servers run on the loopback with SQLite in a scratch folder, stopped
// by their PIDs.
//
//   node served-test.js CHROMIUM PAGE_FOLDER DESKTOP_BUILD
"use strict";

const { spawn, execFileSync } = require("child_process");
const fs = require("fs");
const http = require("http");
const os = require("os");
const path = require("path");
const { Browser, sleep, check, reportFailures, runScript, StartMs } = require("./browser.js");

const [chromium, pageFolder, desktopBuild] = process.argv.slice(2);
// ctest's word for a test that cannot run here.
const Skipped = 77;
// The server's clock runs this much faster, so that a game the monkey plays
// headless at full speed is not younger than its ticket.
const FastClock = 1000;
// The monkey plays well for a minute, then lets the columns fill.
const MonkeyArguments = ["--seed", "5", "--games", "1", "--game-minutes", "1"];
// Watched four times as fast, the monkey's game takes half a minute.
const WatchMs = 120000;
// Long enough for a message that would not stay to be overwritten.
const StaysMs = 1500;

const Notice = `(document.getElementById("vorn-notice").hidden ? "" : document.getElementById("vorn-notice-text").textContent)`;
// Every refusal of the page's policy, told in the console.
const ReportBlocked = `document.addEventListener("securitypolicyviolation",
  (event) => console.log("blocked by the policy: " + event.violatedDirective + " " + event.blockedURI));`;

// Replays the page will not watch, as a link writes them after #replay=,
// and why it says it refuses them: four forms of another server, and a
// game this server does not have.
const OtherServer = (url) => "it names a replay on another server, and the page plays only the replays of its own " +
  `server (${url}): a file beside the page, or a path on it such as /api/v1/games/1/replay`;
const Refused = [
  ["https%3A%2F%2Fexample.org%2Fgame.vrnreplay", "https://example.org/game.vrnreplay", OtherServer],
  ["%2F%2Fexample.org%2Fapi%2Fv1%2Fgames%2F1%2Freplay", "//example.org/api/v1/games/1/replay", OtherServer],
  ["%2F%5Cexample.org%2Fgame.vrnreplay", "/\\example.org/game.vrnreplay", OtherServer],
  ["%2F%09%2Fexample.org%2Fgame.vrnreplay", "/\t/example.org/game.vrnreplay", OtherServer],
  ["/api/v1/games/999/replay", "/api/v1/games/999/replay", () => "the server has no such replay (404 Not Found)"],
];

// Paths under /play/ that lead outside the page's folder, or to what is no
// file of it, each answered 404 without a byte of what lies there.
const Outside = [
  ["/play/../secret.txt", "a step up"],
  ["/play/%2e%2e/secret.txt", "a step up, escaped"],
  ["/play/..%2fsecret.txt", "a step up with an escaped slash"],
  ["/play/linked.txt", "a link to a file outside"],
  ["/play/linked-folder/secret.txt", "through a link to a folder outside"],
  ["/play/inner/", "a folder (no listing)"],
  ["/play/.hidden", "a hidden file"],
];
const Secret = "the operator's secret";

// The page's files and the types they go with.
const Types = [
  ["/play/", "text/html; charset=utf-8"],
  ["/play/vorn.wasm.gz", "application/gzip"],
  ["/play/vorn-build.js", "text/javascript; charset=utf-8"],
  ["/play/sw.js", "text/javascript; charset=utf-8"],
  ["/play/manifest.webmanifest", "application/manifest+json"],
];

// A plain GET on the loopback, the path sent as it is written.
function get(base, pathAsIs, headers = {}) {
  const url = new URL(base);
  return new Promise((resolve, reject) => {
    const request = http.request({ host: url.hostname, port: url.port, path: pathAsIs, headers }, (response) => {
      const pieces = [];
      response.on("data", (piece) => pieces.push(piece));
      response.on("end", () => resolve({ status: response.statusCode, headers: response.headers,
                                         body: Buffer.concat(pieces).toString("latin1") }));
    });
    request.on("error", reject);
    request.end();
  });
}

// A vorn-server on a free port of the loopback; resolves to its address and
// a stop() that ends it by its PID.
function startServer(scratch, name, extra) {
  const server = spawn(path.join(desktopBuild, "vorn-server"),
                       ["--listen", "127.0.0.1:0", "--db", `sqlite:${path.join(scratch, name + ".sqlite")}`,
                        "--data", path.join(desktopBuild, "data"), ...extra],
                       { stdio: ["ignore", "pipe", "pipe"] });
  let log = "";
  server.stderr.on("data", (chunk) => (log += chunk.toString("utf8")));
  const stop = () => {
    if (server.exitCode === null) process.kill(server.pid);
  };
  return new Promise((resolve, reject) => {
    let said = "";
    const timer = setTimeout(() => {
      stop();
      reject(new Error(`vorn-server ${name} did not start: ${log}`));
    }, StartMs);
    server.stdout.on("data", (chunk) => {
      said += chunk.toString("utf8");
      const listening = /listening on (http:\/\/[^ ]+) /.exec(said);
      if (!listening) return;
      clearTimeout(timer);
      resolve({ url: listening[1], stop, log: () => log });
    });
    server.once("exit", () => reject(new Error(`vorn-server ${name} ended: ${log}`)));
  });
}

// The page's folder, with what a careless operator might leave around it.
function pageWithSurroundings(scratch) {
  const page = path.join(scratch, "page");
  fs.cpSync(pageFolder, page, { recursive: true });
  fs.writeFileSync(path.join(scratch, "secret.txt"), Secret);
  fs.mkdirSync(path.join(scratch, "elsewhere"));
  fs.writeFileSync(path.join(scratch, "elsewhere", "secret.txt"), Secret);
  fs.symlinkSync(path.join(scratch, "secret.txt"), path.join(page, "linked.txt"));
  fs.symlinkSync(path.join(scratch, "elsewhere"), path.join(page, "linked-folder"));
  fs.mkdirSync(path.join(page, "inner"));
  fs.writeFileSync(path.join(page, "inner", "secret.txt"), Secret);
  fs.writeFileSync(path.join(page, ".hidden"), Secret);
  return page;
}

// One verified game on the server, sent by the guided monkey.
function sendMonkeyGame(scratch, url) {
  const answer = execFileSync("curl", ["-sf", "-X", "POST", "-d", '{"name": "Watcher"}', `${url}/api/v1/players`],
                              { encoding: "utf8" });
  const keyFile = path.join(scratch, "watcher.key");
  fs.writeFileSync(keyFile, JSON.parse(answer).key + "\n");
  return execFileSync(path.join(desktopBuild, "vorn-monkey"),
                      ["--data", path.join(desktopBuild, "data"), "--server", url, "--player-key", keyFile,
                       ...MonkeyArguments], { encoding: "utf8" });
}

async function checkFiles(url) {
  for (const [file, type] of Types) {
    const answer = await get(url, file);
    check(answer.status === 200 && answer.headers["content-type"] === type &&
          /script-src 'self' blob: 'wasm-unsafe-eval'/.test(answer.headers["content-security-policy"]) &&
          answer.headers["cache-control"] === "no-cache" && answer.headers["etag"],
          `${file} is sent as ${answer.headers["content-type"]} (${answer.status}), under the page's policy, revalidated`);
  }
  const first = await get(url, "/play/vorn.wasm.gz");
  const again = await get(url, "/play/vorn.wasm.gz", { "If-None-Match": first.headers["etag"] });
  check(again.status === 304 && again.body === "", `a copy still the server's is not sent again (${again.status})`);
  const bare = await get(url, "/play");
  check(bare.status === 301 && bare.headers.location === "/play/", `/play leads to /play/ (${bare.status})`);
  for (const [file, what] of Outside) {
    const answer = await get(url, file);
    check(answer.status === 404 && !answer.body.includes(Secret), `${what}: ${file} is not served (${answer.status})`);
  }
}

// The board page's link to the game, followed as a click, plays the game to
// its recorded end under the page's policy.
async function checkWatched(browser, url, game, lines) {
  const board = await browser.open(url + "/", (line) => lines.push(line),
                                   { context: await browser.newContext(), script: ReportBlocked });
  await board.waitFor(`document.querySelector("a[href^='/play/']") !== null`);
  const link = await board.evaluate(`document.querySelector("a[href^='/play/']").getAttribute("href")`);
  check(link === `/play/#replay=/api/v1/games/${game}/replay`, `the board's entry links to the page with its replay (${link})`);
  await board.evaluate(`document.querySelector("a[href^='/play/']").click()`);
  const started = await board.waitForStart(`location.pathname === "/play/"`);
  check(started, "the link opens the page, which starts the game's replay");
  // The viewer's key for four times the speed.
  await board.press("ArrowRight", "ArrowRight", 39);
  const end = Date.now() + WatchMs;
  while (Date.now() < end && !lines.some((line) => line.includes("replay ended"))) await sleep(500);
  const ending = lines.find((line) => line.includes("replay ended")) || "no end reported";
  check(ending.includes("replay ended as recorded"), `the board's game plays to its recorded end in the page (${ending})`);
  const kept = await board.waitFor(`navigator.serviceWorker.getRegistration().then((r) => Boolean(r && r.active))`);
  check(kept, "the page's service worker installs under its policy");
  const blocked = lines.filter((line) => line.startsWith("blocked by the policy"));
  check(blocked.length === 0, `the page's policy blocks nothing it needs (${blocked.join("; ")})`);
}

async function checkRefused(browser, url, lines) {
  for (const [written, named, why] of Refused) {
    const page = await browser.open(`${url}/play/#replay=${written}`, (line) => lines.push(line),
                                    { context: await browser.newContext() });
    const expected = `Vorn cannot watch the replay "${named}": ${why(url)}. The title is shown instead.`;
    const refused = await page.waitForStart(`location.hash === "" && ${Notice} === ${JSON.stringify(expected)}`);
    await sleep(StaysMs);
    const stays = refused && (await page.evaluate(Notice)) === expected;
    check(stays, `a link naming ${named} is refused with a message that stays, the title started ` +
                 `("${await page.evaluate(Notice)}")`);
  }
}

async function checkWithoutPage(scratch) {
  const plain = await startServer(scratch, "plain", ["--workers", "0"]);
  try {
    const play = await get(plain.url, "/play/");
    check(play.status === 404 && play.body.includes("started without --page"),
          `a server without --page says so at /play/ (${play.status}: ${play.body.trim()})`);
  } finally {
    plain.stop();
  }
}

async function main() {
  const missing = ["vorn-server", "vorn-verify", "vorn-monkey"].filter((name) => !fs.existsSync(path.join(desktopBuild, name)));
  if (missing.length > 0) {
    console.log(`skipped: the desktop build ${desktopBuild} has no ${missing.join(", ")} (build it: cmake --build build)`);
    process.exit(Skipped);
  }
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), "vorn-served-"));
  const lines = [];
  let server = null;
  let browser = null;
  try {
    server = await startServer(scratch, "boards", ["--page", pageWithSurroundings(scratch), "--clock-rate",
                                                   String(FastClock), "--clock-origin", String(Math.floor(Date.now() / 1000))]);
    const sent = sendMonkeyGame(scratch, server.url);
    const game = /game (\d+) verified/.exec(sent);
    check(game !== null && sent.includes("verified"), `the monkey's game is verified (${sent.trim()})`);
    await checkFiles(server.url);
    await checkWithoutPage(scratch);
    browser = new Browser(chromium);
    if (game) await checkWatched(browser, server.url, game[1], lines);
    await checkRefused(browser, server.url, lines);
  } finally {
    if (browser) await browser.close();
    if (server) server.stop();
    fs.rmSync(scratch, { recursive: true, force: true });
  }
  reportFailures(lines, "The pages said:");
}

runScript(main);
