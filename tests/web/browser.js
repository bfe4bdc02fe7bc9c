// A small driver of Debian's headless Chromium over the DevTools protocol
// (on a pipe: no port, no download), and a static file server for the
// page's folder. Used by the page's tests.
"use strict";

const { spawn } = require("child_process");
const fs = require("fs");
const http = require("http");
const os = require("os");
const path = require("path");

// The browser's window in every page test: room for the game twice its size
// (398 x 558).
const WindowWidth = 1000;
const WindowHeight = 1300;
// Long enough for the page to load and start its game on a busy machine.
const StartMs = 20000;
// The page has started its game: its status line is empty.
const PageStarted = `window.vornPage && document.getElementById("vorn-status").textContent === ""`;

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// A test's verdicts, printed as they come; failed() tells whether any failed.
const failures = [];
function check(ok, what) {
  console.log(`${ok ? "ok" : "FAILED"}: ${what}`);
  if (!ok) failures.push(what);
}

// After a test's checks: what the pages said is printed when one failed, and
// the exit status says so.
function reportFailures(lines, heading) {
  if (failures.length === 0) return;
  console.log(`${heading}\n${lines.join("\n")}`);
  process.exitCode = 1;
}

// A script's main: an error that escapes it ends the script with status 1.
function runScript(main) {
  main().catch((error) => {
    console.error(error);
    process.exit(1);
  });
}

const ContentTypes = {
  ".html": "text/html",
  ".js": "text/javascript",
  ".css": "text/css",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".vrnreplay": "application/octet-stream",
};

// Serves `folder` on a free port of the loopback, with `headers` added to
// each file's answer; resolves to its address.
function serveFolder(folder, headers = {}) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
    const file = path.join(folder, path.normalize(name === "/" ? "/index.html" : name));
    if (!file.startsWith(folder) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, {
      "Content-Type": ContentTypes[path.extname(file)] || "application/octet-stream",
      ...headers,
    });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => {
    server.listen(0, "127.0.0.1", () => resolve({ server, url: `http://127.0.0.1:${server.address().port}/` }));
  });
}

class Browser {
  // Starts Chromium headless with a fresh profile.
  constructor(executable, width = WindowWidth, height = WindowHeight) {
    this.profile = fs.mkdtempSync(path.join(os.tmpdir(), "vorn-chromium-"));
    const options = [
      "--headless=new", "--disable-gpu", "--no-first-run", "--disable-background-networking",
      "--disable-component-update", "--disable-sync", "--remote-debugging-pipe",
      `--user-data-dir=${this.profile}`, `--window-size=${width},${height}`,
      // Sound may start without a click here; the player's page still waits for one.
      "--autoplay-policy=no-user-gesture-required",
    ];
    // Root cannot have Chromium's sandbox.
    if (process.getuid && process.getuid() === 0) options.push("--no-sandbox");
    this.process = spawn(executable, options, { stdio: ["ignore", "ignore", "pipe", "pipe", "pipe"] });
    this.process.stderr.on("data", () => {});
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = [];
    let buffered = "";
    this.process.stdio[4].on("data", (chunk) => {
      buffered += chunk.toString("utf8");
      let end;
      while ((end = buffered.indexOf("\0")) >= 0) {
        const message = JSON.parse(buffered.slice(0, end));
        buffered = buffered.slice(end + 1);
        this.receive(message);
      }
    });
  }

  receive(message) {
    if (message.id !== undefined && this.pending.has(message.id)) {
      const { resolve, reject } = this.pending.get(message.id);
      this.pending.delete(message.id);
      if (message.error) reject(new Error(message.error.message));
      else resolve(message.result);
      return;
    }
    for (const listener of this.listeners) listener(message);
  }

  send(method, params = {}, sessionId = undefined) {
    const id = this.nextId++;
    const message = { id, method, params };
    if (sessionId) message.sessionId = sessionId;
    this.process.stdio[3].write(JSON.stringify(message) + "\0");
    return new Promise((resolve, reject) => this.pending.set(id, { resolve, reject }));
  }

  // A new tab on url; resolves to a Page. `before` (a function of the page,
  // awaited) sets the tab up before it goes to url: a phone's screen, say.
  async open(url, onConsole, before = async () => {}) {
    const { targetId } = await this.send("Target.createTarget", { url: "about:blank" });
    const { sessionId } = await this.send("Target.attachToTarget", { targetId, flatten: true });
    const page = new Page(this, sessionId);
    await before(page);
    this.listeners.push((message) => {
      if (message.sessionId !== sessionId) return;
      if (message.method === "Runtime.consoleAPICalled") {
        onConsole(message.params.args.map((arg) => arg.value).join(" "));
      } else if (message.method === "Runtime.exceptionThrown") {
        onConsole("exception: " + message.params.exceptionDetails.exception.description);
      }
    });
    await page.send("Runtime.enable");
    await page.send("Page.enable");
    await page.send("Page.navigate", { url });
    return page;
  }

  async close() {
    const ended = new Promise((resolve) => this.process.once("exit", resolve));
    // Asked to close, Chromium ends its helper processes too.
    this.send("Browser.close").catch(() => {});
    const killer = setTimeout(() => this.process.kill(), 5000);
    await ended;
    clearTimeout(killer);
    // Its last helpers may still be writing the profile for a moment.
    fs.rmSync(this.profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
  }
}

class Page {
  constructor(browser, sessionId) {
    this.browser = browser;
    this.sessionId = sessionId;
  }

  send(method, params = {}) {
    return this.browser.send(method, params, this.sessionId);
  }

  // The value of a JavaScript expression in the page (awaited if a promise).
  async evaluate(expression) {
    const result = await this.send("Runtime.evaluate", { expression, returnByValue: true, awaitPromise: true });
    if (result.exceptionDetails) throw new Error(result.exceptionDetails.text + " in " + expression);
    return result.result.value;
  }

  // Polls expression every 100 ms until it is true; false after ms.
  async waitFor(expression, ms = StartMs) {
    const end = Date.now() + ms;
    while (Date.now() < end) {
      // A page still loading may not have what the expression asks for.
      if (await this.evaluate(expression).catch(() => false)) return true;
      await sleep(100);
    }
    return false;
  }

  // Waits until the page has started its game and the expression `also` is
  // true; false after StartMs.
  waitForStart(also = "true") {
    return this.waitFor(`${PageStarted} && (${also})`);
  }

  // Reloads the page (Page.reload's params) and waits as waitForStart does
  // for the new page: the mark goes with the old page, so that what answers
  // after it is the new one.
  async reloadAndWaitForStart(params = {}, also = "true") {
    await this.evaluate(`window.vornOldPage = true`);
    await this.send("Page.reload", params);
    return this.waitForStart(`!window.vornOldPage && (${also})`);
  }

  // A key pressed and released as the player's keyboard would.
  async press(code, key, keyCode) {
    for (const type of ["keyDown", "keyUp"]) {
      await this.send("Input.dispatchKeyEvent", { type, code, key, windowsVirtualKeyCode: keyCode });
    }
  }

  async mouse(type, x, y, button = "none") {
    await this.send("Input.dispatchMouseEvent", { type, x, y, button, clickCount: button === "none" ? 0 : 1 });
  }

  // The tab as a phone's screen (or any other): width x height CSS pixels,
  // `ratio` device pixels to each, touch events on when `touch`.
  async emulateScreen(width, height, ratio, touch) {
    await this.send("Emulation.setDeviceMetricsOverride", {
      width, height, deviceScaleFactor: ratio, mobile: touch,
      screenWidth: width, screenHeight: height,
      screenOrientation: width > height ? { type: "landscapePrimary", angle: 90 } : { type: "portraitPrimary", angle: 0 },
    });
    await this.send("Emulation.setTouchEmulationEnabled", { enabled: touch, maxTouchPoints: touch ? 5 : 1 });
  }

  // A finger at (x, y) CSS pixels of the page: type is touchStart,
  // touchMove or touchEnd (whose point list is empty).
  async touch(type, x, y) {
    await this.send("Input.dispatchTouchEvent", { type, touchPoints: type === "touchEnd" ? [] : [{ x, y }] });
  }
}

module.exports = {
  Browser, serveFolder, sleep, check, reportFailures, runScript, WindowWidth, WindowHeight, StartMs,
};
