// The page served as a player would serve it, by Python's plain static
// server (no compression): a first visit downloads at most 2 MB, every file
// it asks for is there (its favicon among them), its manifest is valid and
// makes the page installable, a new build replaces the old build's cache
// whole, and after a visit the game starts with the network gone. And from
// a server that sends the packed files with Content-Encoding: gzip, which
// the browser unpacks itself, the game starts and is kept all the same.
//
//   node load-test.js CHROMIUM PAGE_FOLDER
"use strict";

const { execFileSync } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const { Browser, serveFolder, servePlainly, countBytes, check, reportFailures, runScript } = require("./browser.js");

const [chromium, pageFolder] = process.argv.slice(2);
const MostFirstVisitBytes = 2 * 1000 * 1000;
const PackPage = path.join(__dirname, "..", "..", "tools", "web", "pack-page.js");
// The service worker has taken the page, and its cache holds every file of
// the build: the page is ready for a start without the network.
const KeptForOffline = `(async () => {
  const registration = await navigator.serviceWorker.getRegistration();
  if (!registration || !registration.active || registration.active.state !== "activated") return false;
  if (!navigator.serviceWorker.controller) return false;
  const names = await caches.keys();
  if (names.length !== 1 || names[0] !== "vorn-" + vornBuild.id) return false;
  const kept = await (await caches.open(names[0])).keys();
  return kept.length === Object.keys(vornBuild.files).length + 1;
})()`;
const CachesHeld = `caches.keys()`;
const PngSignature = "89504e470d0a1a0a";
const PrivateProfile = "in-incognito";

// The width and height a PNG's header gives, or null if it is no PNG.
function pngSize(bytes) {
  if (bytes.subarray(0, 8).toString("hex") !== PngSignature) return null;
  return [bytes.readUInt32BE(16), bytes.readUInt32BE(20)];
}

// The file at url as the page's server sends it: status, type and bytes.
async function fetched(url) {
  const response = await fetch(url);
  return { status: response.status, type: response.headers.get("content-type"), bytes: Buffer.from(await response.arrayBuffer()) };
}

// The manifest as Chromium reads it: no errors, the game's name, standalone,
// portrait, the game's colours, and each icon a PNG of the size it says.
async function checkManifest(page, url) {
  const { errors, data } = await page.send("Page.getAppManifest");
  check(errors.length === 0, `the manifest has no errors (${JSON.stringify(errors)})`);
  const manifest = JSON.parse(data);
  check(manifest.name === "Vorn" && manifest.display === "standalone" && manifest.orientation === "portrait" &&
        /^#[0-9a-f]{6}$/.test(manifest.background_color) && /^#[0-9a-f]{6}$/.test(manifest.theme_color),
        `the manifest names the game, standalone, portrait, its colours (${manifest.name}, ${manifest.display}, ` +
        `${manifest.orientation}, ${manifest.background_color}, ${manifest.theme_color})`);
  const icons = [];
  for (const icon of manifest.icons) {
    const file = await fetched(new URL(icon.src, url));
    const size = file.status === 200 ? pngSize(file.bytes) : null;
    icons.push(size && `${size[0]}x${size[1]}` === icon.sizes);
  }
  check(icons.length > 0 && icons.every(Boolean), `each of the manifest's ${icons.length} icons is a PNG of its size`);
  // The test's fresh profile is a private one, where nothing installs.
  const { installabilityErrors } = await page.send("Page.getInstallabilityErrors");
  const errorIds = installabilityErrors.map((error) => error.errorId).filter((id) => id !== PrivateProfile);
  check(errorIds.length === 0, `Chromium finds the page installable (${JSON.stringify(errorIds)})`);
}

async function checkFavicon(page, url) {
  const href = await page.evaluate(`document.querySelector("link[rel=icon]").href`);
  const icon = await fetched(href);
  const size = pngSize(icon.bytes);
  check(icon.status === 200 && icon.type === "image/png" && size !== null,
        `the favicon ${path.basename(href)} is served (${icon.status}, ${icon.type}, ${size && size.join("x")})`);
}

// A new build of the page (a file of it changed, its list written again):
// a reload brings the new build's worker, whose cache is the only one left,
// holding the changed file.
async function checkNewBuild(page, folder) {
  const changed = path.join(folder, "loading.css");
  fs.appendFileSync(changed, "/* another build */\n");
  execFileSync(process.execPath, [PackPage, folder]);
  const newCache = "vorn-" + /"id": "([0-9a-f]+)"/.exec(fs.readFileSync(path.join(folder, "vorn-build.js"), "utf8"))[1];
  await page.reloadAndWaitForStart();
  const replaced = await page.waitFor(`(async () => {
    const names = await caches.keys();
    if (names.length !== 1 || names[0] !== "${newCache}") return false;
    const css = await (await caches.open(names[0])).match("loading.css");
    return css !== undefined && (await css.text()).endsWith("/* another build */\\n");
  })()`);
  check(replaced, `a new build's cache replaces the old whole (${JSON.stringify(await page.evaluate(CachesHeld))})`);
}

// The packed files sent as gzip-encoded answers.
const ContentEncoded = (file) => (file.endsWith(".gz") ? { "Content-Encoding": "gzip" } : {});

async function checkContentEncoded(browser, folder, lines) {
  const { server, url } = await serveFolder(folder, ContentEncoded);
  try {
    const page = await browser.open(url, (line) => lines.push(line), { context: await browser.newContext() });
    const started = await page.waitForStart();
    check(started && (await page.waitFor(KeptForOffline)),
          "from a server that sends the packed files gzip-encoded, the game starts and its files are kept");
  } finally {
    server.close();
  }
}

async function main() {
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), "vorn-page-"));
  fs.cpSync(pageFolder, scratch, { recursive: true });
  const server = await servePlainly(scratch);
  const counter = await countBytes(server.port);
  const browser = new Browser(chromium);
  const lines = [];
  try {
    const page = await browser.open("about:blank", (line) => lines.push(line), { context: await browser.newContext() });
    const refused = [];
    page.on("Network.responseReceived", ({ response }) => {
      if (response.status >= 400) refused.push(`${response.url} ${response.status}`);
    });
    await page.send("Network.enable");
    await page.send("Page.navigate", { url: counter.url });
    const started = await page.waitForStart();
    check(started, "the page starts the game from a plain static server");
    if (!started) return;
    const kept = await page.waitFor(KeptForOffline);
    check(kept, "the service worker keeps every file of the build once the game has started");
    check(counter.bytes <= MostFirstVisitBytes,
          `the first visit downloads at most ${MostFirstVisitBytes} bytes, the service worker's caching included ` +
          `(${counter.bytes})`);
    check(refused.length === 0, `every file the page asks for is there (${refused.join(", ") || "none missing"})`);
    await checkFavicon(page, counter.url);
    await checkManifest(page, counter.url);
    await checkNewBuild(page, scratch);
    await page.waitFor(KeptForOffline);

    // The network gone: the browser offline, and the server out of reach.
    await page.send("Network.emulateNetworkConditions", { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    counter.close();
    const offline = await page.reloadAndWaitForStart({}, `window.vornPage.firstFrameMs !== undefined`);
    check(offline, "after a visit, the game starts with the network gone");
    await checkContentEncoded(browser, scratch, lines);
  } finally {
    await browser.close();
    counter.close();
    server.stop();
    fs.rmSync(scratch, { recursive: true, force: true });
  }
  reportFailures(lines, "The page said:");
}

runScript(main);
