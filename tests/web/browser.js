// A small driver of Debian's headless Chromium over the DevTools protocol
// (on a pipe: no port, no download), and a static file server for the
// page's folder. Used by the page's tests.
"use strict";

const { spawn } = require("child_process");
const fs = require("fs");
const http = require("http");
const net = require("net");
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
// each file's answer (or those that headers(file) gives); resolves to its
// address.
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
      ...(typeof headers === "function" ? headers(file) : headers),
    });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => {
    server.listen(0, "127.0.0.1", () => resolve({ server, url: `http://127.0.0.1:${server.address().port}/` }));
  });
}

// A plain static server, as a player would serve the page: Python's
// http.server on a free port of the loopback, serving `folder` with no
// compression; resolves to its address and a stop() that ends it by its PID.
function servePlainly(folder) {
  const server = spawn("python3", ["-u", "-m", "http.server", "--bind", "127.0.0.1", "--directory", folder, "0"],
                       { stdio: ["ignore", "pipe", "pipe"] });
  server.stderr.on("data", () => {});
  const stop = () => {
    if (server.exitCode === null) process.kill(server.pid);
  };
  return new Promise((resolve, reject) => {
    let said = "";
    const timer = setTimeout(() => {
      stop();
      reject(new Error("python3 -m http.server did not start"));
    }, StartMs);
    server.stdout.on("data", (chunk) => {
      said += chunk.toString("utf8");
      const port = /port (\d+)/.exec(said);
      if (!port) return;
      clearTimeout(timer);
      server.stdout.removeAllListeners("data");
      resolve({ url: `http://127.0.0.1:${port[1]}/`, port: Number(port[1]), stop });
    });
    server.once("exit", () => reject(new Error("python3 -m http.server ended")));
  });
}

// A go-between on a free port of the loopback for the server on `port`,
// counting the bytes the server sends: all that a browser downloads. Its
// close() cuts every connection and takes no more, as a lost network would.
function countBytes(port) {
  const sockets = new Set();
  const counter = { bytes: 0 };
  const proxy = net.createServer((client) => {
    const upstream = net.connect(port, "127.0.0.1");
    for (const socket of [client, upstream]) {
      sockets.add(socket);
      socket.on("error", () => {});
      socket.on("close", () => sockets.delete(socket));
    }
    upstream.on("data", (chunk) => {
      counter.bytes += chunk.length;
    });
    client.pipe(upstream);
    upstream.pipe(client);
  });
  counter.close = () => {
    proxy.close();
    for (const socket of sockets) socket.destroy();
  };
  return new Promise((resolve) => {
    proxy.listen(0, "127.0.0.1", () => resolve(Object.assign(counter, { url: `http://127.0.0.1:${proxy.address().port}/` })));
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

  // A profile of its own, as another player's browser would be: no cache,
  // no storage, no service worker of the others; resolves to its id.
  async newContext() {
    const { browserContextId } = await this.send("Target.createBrowserContext", { disposeOnDetach: true });
    return browserContextId;
  }

  // A new tab on url, in the browser context given (the browser's own by
  // default), with `script` run before any of the page's own, and `before`
  // (a function of the page, awaited) setting the tab up before it goes to
  // url: a phone's screen, say; resolves to a Page. `onConsole` is told
  // each line the page logs.
  async open(url, onConsole, { context = undefined, script = "", before = async () => {} } = {}) {
    const { targetId } = await this.send("Target.createTarget", { url: "about:blank", browserContextId: context });
    const { sessionId } = await this.send("Target.attachToTarget", { targetId, flatten: true });
    const page = new Page(this, sessionId);
    await before(page);
    this.listeners.push((message) => {
      if (message.sessionId !== sessionId) return;
      const handler = page.handlers.get(message.method);
      if (handler) handler(message.params);
      if (message.method === "Runtime.consoleAPICalled") {
        onConsole(message.params.args.map((arg) => arg.value).join(" "));
      } else if (message.method === "Runtime.exceptionThrown") {
        onConsole("exception: " + message.params.exceptionDetails.exception.description);
      }
    });
    await page.send("Runtime.enable");
    await page.send("Page.enable");
    if (script) await page.send("Page.addScriptToEvaluateOnNewDocument", { source: script });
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
    this.handlers = new Map();
  }

  // handler(params) for each of the page's events named `method` (its
  // domain enabled by the caller).
  on(method, handler) {
    this.handlers.set(method, handler);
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
      // A page still loading may not have what the expression asks for, and
      // one that failed to load may never answer.
      const answer = this.evaluate(expression).catch(() => false);
      if (await Promise.race([answer, sleep(Math.max(0, end - Date.now())).then(() => false)])) return true;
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
  Browser, serveFolder, servePlainly, countBytes, sleep, check, reportFailures, runScript, WindowWidth, WindowHeight, StartMs,
};
