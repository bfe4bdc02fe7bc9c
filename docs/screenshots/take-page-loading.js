// Retakes the screenshots of the page while it loads and when it cannot
// play, in headless Chromium, the page's folder served by Python's plain
// static server (needs a browser build: tools/dev web).
//
//   node docs/screenshots/take-page-loading.js [CHROMIUM [PAGE_FOLDER]]
"use strict";

const fs = require("fs");
const path = require("path");
const { Browser, servePlainly, sleep } = require("../../tests/web/browser.js");

const here = __dirname;
const [chromium = "chromium", folder = path.join(here, "..", "..", "build-web")] = process.argv.slice(2);
const Width = 600;
const Height = 700;
// Slow enough to catch the bar halfway.
const SlowLink = { offline: false, latency: 40, downloadThroughput: 400 * 1000, uploadThroughput: 400 * 1000 };
const HalfwayMs = 2000;
const SettleMs = 1500;

async function shoot(page, name) {
  const { data } = await page.send("Page.captureScreenshot", { format: "png" });
  fs.writeFileSync(path.join(here, name), Buffer.from(data, "base64"));
}

async function main() {
  const server = await servePlainly(fs.realpathSync(folder));
  const browser = new Browser(chromium, Width, Height);
  try {
    const loading = await browser.open("about:blank", () => {}, { context: await browser.newContext() });
    await loading.send("Network.enable");
    await loading.send("Network.emulateNetworkConditions", SlowLink);
    await loading.send("Page.navigate", { url: server.url });
    await sleep(HalfwayMs);
    await shoot(loading, "page-loading.png");

    const notice = await browser.open(server.url + "#replay=no-such.vrnreplay", () => {}, { context: await browser.newContext() });
    await notice.waitForStart();
    await sleep(SettleMs);
    await shoot(notice, "page-replay-refused.png");

    const failed = await browser.open(server.url + "index.html", () => {},
                                      { context: await browser.newContext(), script: "delete window.WebAssembly;" });
    await sleep(SettleMs);
    await shoot(failed, "page-cannot-start.png");
  } finally {
    await browser.close();
    server.stop();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
