// Loads the game into the page: the program and its data come gzipped (a
// plain static server sends files as they are) and are unpacked by the
// browser's own DecompressionStream as they arrive, the program compiled
// while it downloads, with a progress bar meanwhile. Whatever stops the game
// from starting leaves one message on the page saying what went wrong and
// what to do. Once the game has its files, a service worker (sw.js) keeps
// them for a start without the network.
"use strict";

(function () {
  const build = self.vornBuild;
  const status = document.getElementById("vorn-status");
  const progress = document.getElementById("vorn-progress");
  const progressFill = document.getElementById("vorn-progress-fill");
  const notice = document.getElementById("vorn-notice");
  const noticeText = document.getElementById("vorn-notice-text");
  const Program = "vorn.js";
  const Binary = "vorn.wasm";
  const Data = "vorn.data";
  // A message kept for the page that a reload opens (sessionStorage).
  const NoticeAfterReloadKey = "vorn-notice";
  // The service worker's cache of this build, as sw.js names it.
  const CacheName = build ? "vorn-" + build.id : "";
  const GzipMagic = [0x1f, 0x8b];
  const MegaByte = 1000 * 1000;
  let failed = false;

  // A failure told in the player's words, as it is to be shown.
  class Told extends Error {}

  // The game cannot start: the message replaces the progress bar and stays.
  function fail(text) {
    if (failed) return;
    failed = true;
    progress.hidden = true;
    status.textContent = text;
    status.classList.add("vorn-failed");
    console.error(text);
  }

  // Something the player should know while the game goes on: it stays on
  // the page until closed.
  function tell(text) {
    noticeText.textContent = text;
    notice.hidden = false;
    console.warn(text);
  }

  function tellAfterReload(text) {
    try {
      sessionStorage.setItem(NoticeAfterReloadKey, text);
    } catch (error) {
      // Without the tab's storage the message cannot outlive the reload.
    }
  }

  function tellKeptNotice() {
    let kept = null;
    try {
      kept = sessionStorage.getItem(NoticeAfterReloadKey);
      sessionStorage.removeItem(NoticeAfterReloadKey);
    } catch (error) {
      return;
    }
    if (kept) tell(kept);
  }

  // Why this browser, or this way of opening the page, cannot run the game.
  function whyCannotStart() {
    if (location.protocol === "file:") {
      return "Vorn cannot start from a file opened in the browser: the browser does not let the page read the " +
             "game's files from the disk. Open this page through a web server, for example python3 -m http.server " +
             "in its folder, then http://localhost:8000/ in the browser.";
    }
    if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function") {
      return "Vorn needs WebAssembly, which this browser does not offer or has turned off. Open the page in a " +
             "current Firefox, Chromium, Chrome, Edge or Safari, with WebAssembly allowed.";
    }
    if (typeof DecompressionStream !== "function" || typeof fetch !== "function" || typeof TransformStream !== "function") {
      return "Vorn needs a newer browser: this one cannot unpack the game's files as they download " +
             "(DecompressionStream). Open the page in a current Firefox, Chromium, Chrome, Edge or Safari.";
    }
    if (!build) {
      return "Vorn cannot start: the page's list of its files (vorn-build.js) did not load. Serve the whole folder " +
             "the page was built in, with every file in it, then reload the page.";
    }
    return "";
  }

  // The bytes of each packed file received so far, for the progress bar.
  const received = new Map();
  const packedTotal = [Program, Binary, Data].reduce((sum, name) => sum + packedSize(name), 0);

  function packedSize(name) {
    const file = build && build.files[name + build.packedSuffix];
    return file ? file.bytes : 0;
  }

  function showProgress() {
    if (failed) return;
    let sum = 0;
    for (const bytes of received.values()) sum += bytes;
    const fraction = packedTotal > 0 ? Math.min(1, sum / packedTotal) : 0;
    const percent = Math.round(fraction * 100);
    progressFill.style.width = percent + "%";
    progress.setAttribute("aria-valuenow", String(percent));
    status.textContent = `Loading Vorn… ${(sum / MegaByte).toFixed(1)} of ${(packedTotal / MegaByte).toFixed(1)} MB`;
  }

  // A stream that counts the bytes passing through it as name's.
  function counted(name, body) {
    received.set(name, 0);
    return body.pipeThrough(new TransformStream({
      transform(chunk, controller) {
        received.set(name, received.get(name) + chunk.byteLength);
        showProgress();
        controller.enqueue(chunk);
      },
    }));
  }

  function lostConnection(url, error) {
    return new Told(`Vorn could not download its file ${url}: the connection failed (${error.message}). ` +
                    "Check the network connection, then reload the page.");
  }

  // The next piece of url's answer; a failure to read it is the network's.
  async function nextPiece(url, reader) {
    try {
      return await reader.read();
    } catch (error) {
      throw lostConnection(url, error);
    }
  }

  // url's answer unpacked when it is gzip; as it is when the server already
  // unpacked it (one that sends .gz files with Content-Encoding: gzip).
  async function unpacked(url, body) {
    const reader = body.getReader();
    const first = await nextPiece(url, reader);
    const head = first.done ? new Uint8Array(0) : first.value;
    const whole = new ReadableStream({
      start(controller) {
        if (head.byteLength > 0) controller.enqueue(head);
      },
      async pull(controller) {
        const next = await nextPiece(url, reader);
        if (next.done) controller.close();
        else controller.enqueue(next.value);
      },
      cancel(reason) {
        return reader.cancel(reason);
      },
    });
    const packed = head.length >= 2 && head[0] === GzipMagic[0] && head[1] === GzipMagic[1];
    return packed ? whole.pipeThrough(new DecompressionStream("gzip")) : whole;
  }

  // The packed file of name, unpacked as it arrives; its answer is kept
  // for the service worker while the page is not yet served by one.
  async function download(name) {
    const url = name + build.packedSuffix;
    let response;
    try {
      response = await fetch(url);
    } catch (error) {
      throw lostConnection(url, error);
    }
    if (!response.ok) {
      throw new Told(`Vorn cannot start: the server has no file ${url} (${response.status} ${response.statusText}). ` +
                      "Serve the whole folder the page was built in, with every file in it, then reload the page.");
    }
    keepForOffline(url, response.clone());
    return unpacked(url, counted(name, response.body));
  }

  function broken(name, error) {
    return new Told(`Vorn cannot start: its file ${name}${build.packedSuffix} arrived damaged (${error.message}). ` +
                     "Reload the page; if this comes again, build the page again and serve its whole folder.");
  }

  // The whole stream in one buffer, read here rather than by a Response,
  // which would tell any failure as a TypeError of its own.
  async function bytesOf(name, stream) {
    const pieces = [];
    let length = 0;
    try {
      const reader = (await stream).getReader();
      for (let next = await reader.read(); !next.done; next = await reader.read()) {
        pieces.push(next.value);
        length += next.value.byteLength;
      }
    } catch (error) {
      throw error instanceof Told ? error : broken(name, error);
    }
    const whole = new Uint8Array(length);
    let at = 0;
    for (const piece of pieces) {
      whole.set(piece, at);
      at += piece.byteLength;
    }
    return whole.buffer;
  }

  // Compiled while it downloads, where the browser can.
  async function compiledProgram(stream) {
    const body = await stream;
    try {
      if (typeof WebAssembly.compileStreaming === "function") {
        return await WebAssembly.compileStreaming(new Response(body, { headers: { "Content-Type": "application/wasm" } }));
      }
      return await WebAssembly.compile(await new Response(body).arrayBuffer());
    } catch (error) {
      throw error instanceof Told ? error : broken(Binary, error);
    }
  }

  function runScript(text) {
    return new Promise((resolve, reject) => {
      const script = document.createElement("script");
      script.src = URL.createObjectURL(new Blob([text], { type: "text/javascript" }));
      script.onload = resolve;
      script.onerror = () => reject(broken(Program, new Error("it would not run")));
      document.body.appendChild(script);
    });
  }

  // Answers put in the build's cache as they come, so that the service
  // worker, installed once the game has started, need not download them
  // again; it checks each against the build's hashes.
  const cacheWrites = [];
  function keepForOffline(url, response) {
    if (!self.caches || !navigator.serviceWorker || navigator.serviceWorker.controller) return;
    cacheWrites.push(caches.open(CacheName).then((cache) => cache.put(url, response)).catch(() => {}));
  }

  function installServiceWorker() {
    if (!navigator.serviceWorker) return;
    Promise.all(cacheWrites)
      .then(() => navigator.serviceWorker.register("sw.js", { updateViaCache: "none" }))
      .catch((error) => console.warn("Vorn cannot keep its files for a start without the network: " + error.message));
  }

  function start() {
    tellKeptNotice();
    const problem = whyCannotStart();
    if (problem) return fail(problem);
    const program = download(Program).then((stream) => bytesOf(Program, stream)).then((bytes) => new TextDecoder().decode(bytes));
    const binary = compiledProgram(download(Binary));
    const data = bytesOf(Data, download(Data));
    // Each is awaited by the game's start; a failure is told of at once.
    for (const part of [program, binary, data]) part.catch((error) => fail(error.message));

    const Module = window.Module;
    Module.instantiateWasm = (imports, receive) => {
      binary
        .then((module) => WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module)))
        .catch((error) => fail((error instanceof Told ? error : broken(Binary, error)).message));
      return {};
    };
    // The data is in memory before the program runs: its file system is
    // filled from it instead of a download of its own.
    let dataBytes = null;
    Module.getPreloadedPackage = () => dataBytes;
    // The progress bar stands in for emscripten's status line.
    Module.setStatus = () => {};
    const started = Module.onRuntimeInitialized;
    Module.onRuntimeInitialized = function () {
      progress.hidden = true;
      status.textContent = "";
      started.call(this);
      installServiceWorker();
    };
    Promise.all([program, data, binary])
      .then(([text, bytes]) => {
        dataBytes = bytes;
        return runScript(text);
      })
      .catch((error) => fail(error.message));
  }

  document.getElementById("vorn-notice-close").addEventListener("click", () => {
    notice.hidden = true;
  });
  Object.assign(window.vornPage, { fail, tell, tellAfterReload });
  start();
})();
