// Each way the page can fail leaves one message on it that says what went
// wrong and what to do, and that stays: a replay in the address that cannot
// be watched (the title starts instead), a browser without WebAssembly, the
// program's or the data's file missing from the server, the page opened
// from a file, and a dropped file too large for the page (refused at once,
// the game going on), and the connection lost while the data downloads.
// Each case in a fresh profile of its own.
//
//   node failures-test.js CHROMIUM PAGE_FOLDER
"use strict";

const fs = require("fs");
const http = require("http");
const os = require("os");
const path = require("path");
const { Browser, servePlainly, sleep, check, reportFailures, runScript } = require("./browser.js");

const [chromium, pageFolder] = process.argv.slice(2);
// Long enough for a message that would not stay to be overwritten.
const StaysMs = 1500;
// Larger than the page takes, smaller than the tab's storage would refuse.
const DroppedTooLargeBytes = 3 * 1024 * 1024;

const Status = `document.getElementById("vorn-status").textContent`;
const Notice = `(document.getElementById("vorn-notice").hidden ? "" : document.getElementById("vorn-notice-text").textContent)`;
const Started = `window.vornPage.firstFrameMs !== undefined && ${Status} === ""`;

// The page's folders served: the whole page, and copies each without one file.
const Folders = { whole: null, "no-program": "vorn.wasm.gz", "no-data": "vorn.data.gz" };

// What each case opens, and what it must then show: a message `fatal` in the
// status line, nothing started; or a message `notice` over the game, which
// starts. `then` does something to the started page first.
const Cases = [
  {
    what: "a replay in the address that the server does not have",
    at: "whole/#replay=no-such.vrnreplay",
    notice: /^Vorn cannot watch the replay "no-such\.vrnreplay": the server has no such file beside the page \(404 Not Found\)\. The title is shown instead\.$/,
  },
  {
    what: "a malformed % escape in the replay's name",
    at: "whole/#replay=best%2game.vrnreplay",
    notice: /^Vorn cannot watch the replay "best%2game\.vrnreplay": its name in the address is not valid: a % there begins an escape of two hexadecimal digits, such as %20 for a space \(a % itself is written %25\)\. The title is shown instead\.$/,
  },
  {
    what: "a replay outside the page's folder",
    at: "whole/#replay=..%2Fsecret.vrnreplay",
    notice: /^Vorn cannot watch the replay "\.\.\/secret\.vrnreplay": the page watches only a file of its own folder, named without a folder, or a path on its own server from the root, such as \/api\/v1\/games\/1\/replay\. The title is shown instead\.$/,
  },
  {
    what: "a browser without WebAssembly",
    at: "whole/",
    script: "delete window.WebAssembly;",
    fatal: /^Vorn needs WebAssembly, which this browser does not offer or has turned off\. Open the page in a current .*, with WebAssembly allowed\.$/,
  },
  {
    what: "the program's file missing",
    at: "no-program/",
    fatal: /^Vorn cannot start: the server has no file vorn\.wasm\.gz \(404 File not found\)\. Serve the whole folder the page was built in, with every file in it, then reload the page\.$/,
  },
  {
    what: "the data's file missing",
    at: "no-data/",
    fatal: /^Vorn cannot start: the server has no file vorn\.data\.gz \(404 File not found\)\. Serve the whole folder/,
  },
  {
    what: "the connection lost while the data downloads",
    // Served by serveCut, not by Python's server.
    cut: true,
    fatal: /^Vorn could not download its file vorn\.data\.gz: the connection failed \(.+\)\. Check the network connection, then reload the page\.$/,
  },
  {
    what: "the page opened from a file",
    file: "whole/index.html",
    fatal: /^Vorn cannot start from a file opened in the browser: .* Open this page through a web server, for example python3 -m http\.server in its folder, then http:\/\/localhost:8000\/ in the browser\.$/,
  },
  {
    what: "a dropped file too large for the page",
    at: "whole/",
    then: `window.vornOldPage = true, (() => {
      const files = new DataTransfer();
      files.items.add(new File([new Uint8Array(${DroppedTooLargeBytes})], "huge.vrnreplay"));
      document.dispatchEvent(new DragEvent("drop", { dataTransfer: files, cancelable: true }));
    })()`,
    // Refused by its size alone: the page neither kept it nor reopened.
    afterwards: `window.vornOldPage === true && location.hash === "" && sessionStorage.length === 0`,
    notice: /^Vorn cannot watch "huge\.vrnreplay": it is 3\.0 MiB, more than the page takes \(2\.0 MiB\), and no replay of the game is that large\. Drop a \.vrnreplay file from the game's replays folder\.$/,
  },
];

// The data cut off after this many bytes, the connection closed.
const CutAfterBytes = 300 * 1000;
const CutFile = "vorn.data.gz";

// A server of `folder` that sends the first bytes of the data and then
// closes the connection, as a network lost midway would; resolves to its
// address.
function serveCut(folder) {
  const server = http.createServer((request, response) => {
    const name = request.url === "/" ? "index.html" : decodeURIComponent(request.url.slice(1));
    const file = path.join(folder, path.basename(name));
    if (!fs.existsSync(file)) {
      response.writeHead(404);
      response.end();
      return;
    }
    const bytes = fs.readFileSync(file);
    response.writeHead(200, { "Content-Length": bytes.length, "Content-Type": name.endsWith(".html") ? "text/html" : "" });
    if (name !== CutFile) return response.end(bytes);
    response.write(bytes.subarray(0, CutAfterBytes), () => response.socket.destroy());
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve({ server, url: `http://127.0.0.1:${server.address().port}/` })));
}

// The one message the page shows, once it has settled.
async function messageOf(page, expected) {
  const shown = expected.fatal ? `${Status}.startsWith("Vorn ")` : `${Started} && ${Notice} !== ""`;
  await page.waitFor(shown);
  return { status: await page.evaluate(Status), notice: await page.evaluate(Notice) };
}

async function checkCase(browser, root, url, cutUrl, expected, lines) {
  const address = expected.file ? "file://" + path.join(root, expected.file)
    : expected.cut ? cutUrl : url + expected.at;
  const page = await browser.open(address, (line) => lines.push(line),
                                  { context: await browser.newContext(), script: expected.script || "" });
  if (expected.then) {
    await page.waitForStart();
    await page.evaluate(expected.then);
  }
  const first = await messageOf(page, expected);
  await sleep(StaysMs);
  const later = await messageOf(page, expected);
  const message = expected.fatal ? first.status : first.notice;
  const other = expected.fatal ? later.notice : later.status;
  const stays = JSON.stringify(first) === JSON.stringify(later);
  const afterwards = expected.afterwards ? await page.evaluate(expected.afterwards) : true;
  const started = await page.evaluate(Started).catch(() => false);
  check((expected.fatal || expected.notice).test(message) && stays && other === "" && afterwards &&
        started === !expected.fatal,
        `${expected.what}: "${message}"${stays ? "" : ` then "${JSON.stringify(later)}"`}` +
        `${other === "" ? "" : `, and also "${other}"`}${expected.fatal ? "" : started ? ", the title started" : ", nothing started"}`);
}

async function main() {
  const root = fs.mkdtempSync(path.join(os.tmpdir(), "vorn-page-"));
  for (const [folder, missing] of Object.entries(Folders)) {
    fs.cpSync(pageFolder, path.join(root, folder), { recursive: true });
    if (missing) fs.rmSync(path.join(root, folder, missing));
  }
  const server = await servePlainly(root);
  const cutting = await serveCut(path.join(root, "whole"));
  const browser = new Browser(chromium);
  const lines = [];
  try {
    for (const expected of Cases) await checkCase(browser, root, server.url, cutting.url, expected, lines);
  } finally {
    await browser.close();
    server.stop();
    cutting.server.close();
    fs.rmSync(root, { recursive: true, force: true });
  }
  reportFailures(lines, "The pages said:");
}

runScript(main);
