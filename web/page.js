// The page around Vorn's WebAssembly build: it hands the game the page's
// keys, mouse and visibility, and says what is happening while it loads.
// How the game is shown is web/screen.js's; touch is web/touch.js's, the
// page's buttons web/buttons.js's.
"use strict";

(function () {
  const status = document.getElementById("vorn-status");
  const stage = document.getElementById("vorn-stage");
  const shown = window.vornScreen.canvas;
  let running = false;

  // KeyboardEvent.code to SDL 1.2's key numbers.
  const keys = {
    Backspace: 8, Tab: 9, Enter: 13, Pause: 19, Escape: 27, Space: 32, Quote: 39, Comma: 44,
    Minus: 45, Period: 46, Slash: 47, Semicolon: 59, Equal: 61, BracketLeft: 91, Backslash: 92,
    BracketRight: 93, Backquote: 96, Delete: 127,
    NumpadDecimal: 266, NumpadDivide: 267, NumpadMultiply: 268, NumpadSubtract: 269, NumpadAdd: 270,
    NumpadEnter: 271, NumpadEqual: 272,
    ArrowUp: 273, ArrowDown: 274, ArrowRight: 275, ArrowLeft: 276, Insert: 277, Home: 278, End: 279,
    PageUp: 280, PageDown: 281,
    ShiftRight: 303, ShiftLeft: 304, ControlRight: 305, ControlLeft: 306, AltRight: 307, AltLeft: 308,
    MetaRight: 309, MetaLeft: 310,
  };
  for (let i = 0; i < 26; ++i) keys["Key" + String.fromCharCode(65 + i)] = 97 + i;
  for (let i = 0; i < 10; ++i) {
    keys["Digit" + i] = 48 + i;
    keys["Numpad" + i] = 256 + i;
  }
  for (let i = 1; i <= 15; ++i) keys["F" + i] = 281 + i;
  // The browser's own full screen stands in for the desktop's.
  const FullScreenKey = "F11";

  function fit() {
    window.vornScreen.fit();
  }

  function toggleFullScreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else stage.requestFullscreen().catch(() => {});
  }

  function typed(event) {
    if (event.key.length === 1) return event.key.charCodeAt(0);
    const control = { Enter: 13, Backspace: 8, Tab: 9, Escape: 27 };
    return control[event.key] || 0;
  }

  function onKey(event) {
    if (event.code === FullScreenKey) {
      if (event.type === "keydown") toggleFullScreen();
      event.preventDefault();
      return;
    }
    const sym = keys[event.code];
    if (!running || sym === undefined) return;
    event.preventDefault();
    if (event.repeat) return;
    Module._vornPageKey(event.type === "keydown" ? 1 : 0, sym, event.type === "keydown" ? typed(event) : 0);
  }

  // The pointer in the game's pixels.
  function at(event) {
    return window.vornScreen.gamePoint(event.clientX, event.clientY);
  }

  function onMouseMove(event) {
    if (!running) return;
    const [x, y] = at(event);
    Module._vornPageMouseMove(x, y);
  }

  function onMouseButton(event) {
    if (!running) return;
    shown.focus();
    const [x, y] = at(event);
    Module._vornPageMouseButton(event.type === "mousedown" ? 1 : 0, event.button + 1, x, y);
    event.preventDefault();
  }

  function onWheel(event) {
    if (!running || event.deltaY === 0) return;
    const [x, y] = at(event);
    const button = event.deltaY < 0 ? 4 : 5;
    Module._vornPageMouseButton(1, button, x, y);
    Module._vornPageMouseButton(0, button, x, y);
    event.preventDefault();
  }

  // The first gamepad, read each animation frame while one is there, as the
  // desktop's first joystick: the standard layout's face buttons and start
  // as a Linux pad numbers them, its d-pad as the hat, its left stick as
  // axes 0 and 1. A browser shows a page no pad before "gamepadconnected".
  const PadButtons = { 0: 0, 1: 1, 2: 2, 3: 3, 9: 7 };
  const PadHat = { 12: 1, 15: 2, 13: 4, 14: 8 };
  const StickAxes = 2;
  const StickRange = 32767;
  let padButtons = [];
  let padHat = 0;
  let padAxes = [0, 0];
  let readingGamepad = false;

  function readGamepad() {
    const pad = navigator.getGamepads ? Array.from(navigator.getGamepads()).find((p) => p) : null;
    readingGamepad = Boolean(pad);
    if (!pad) return;
    requestAnimationFrame(readGamepad);
    if (!running) return;
    let hat = 0;
    pad.buttons.forEach((button, index) => {
      if (index in PadHat && button.pressed) hat |= PadHat[index];
      if (index in PadButtons && button.pressed !== Boolean(padButtons[index])) {
        Module._vornPageGamepadButton(PadButtons[index], button.pressed ? 1 : 0);
      }
    });
    padButtons = pad.buttons.map((button) => button.pressed);
    if (hat !== padHat) Module._vornPageGamepadHat(hat);
    padHat = hat;
    for (let axis = 0; axis < StickAxes && axis < pad.axes.length; ++axis) {
      const value = Math.round(pad.axes[axis] * StickRange);
      if (value !== padAxes[axis]) Module._vornPageGamepadAxis(axis, value);
      padAxes[axis] = value;
    }
  }
  window.addEventListener("gamepadconnected", () => {
    if (!readingGamepad) readGamepad();
  });

  window.addEventListener("keydown", onKey);
  window.addEventListener("keyup", onKey);
  shown.addEventListener("mousemove", onMouseMove);
  shown.addEventListener("mousedown", onMouseButton);
  shown.addEventListener("mouseup", onMouseButton);
  shown.addEventListener("wheel", onWheel, { passive: false });
  document.addEventListener("visibilitychange", () => {
    if (running) Module._vornPageFocus(document.hidden ? 0 : 1);
  });
  document.getElementById("vorn-fullscreen").addEventListener("click", toggleFullScreen);

  window.vornPage = {
    fit: fit,
    running: () => running,
    ended: function () {
      running = false;
      status.textContent = replayAsked()
        ? "The replay has closed. Reload the page to watch it again."
        : "Vorn has ended. Reload the page to play again.";
    },
    refused: function (problem) {
      running = false;
      // The page opens again on the title, saying why.
      const why = problem.startsWith(CannotPlayReplay) ? problem.slice(CannotPlayReplay.length) : problem;
      window.vornPage.tellAfterReload(`Vorn cannot play the replay ${askedReplayName()}: ${why}. The title is shown instead.`);
      location.replace(location.pathname + location.search);
    },
  };

  // The player's files (best score, achievements, settings, best games and
  // their replays) live under the program's home folder; the page keeps them
  // in IndexedDB and puts them back before the game starts; each write
  // reaches the store at once. The links to the data and the pictures
  // unpacked for a game are the program's own.
  const Home = "/home/web_user";
  const StoreName = "files";
  const kept = new Map();
  // The player's files written since the last save: a file may be written
  // twice within the clock's millisecond, which its time would not tell.
  const written = new Set();

  function openStore() {
    return new Promise((resolve, reject) => {
      const request = indexedDB.open("vorn", 1);
      request.onupgradeneeded = () => request.result.createObjectStore(StoreName);
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
    });
  }

  function playerFiles(FS, folder, found) {
    for (const name of FS.readdir(folder)) {
      if (name === "." || name === "..") continue;
      const path = folder + "/" + name;
      const status = FS.lstat(path);
      if (FS.isDir(status.mode)) playerFiles(FS, path, found);
      else if (FS.isFile(status.mode) && !name.endsWith(".un")) found.set(path, status.mtime.getTime());
    }
    return found;
  }

  function restoreFiles(FS, database) {
    return new Promise((resolve) => {
      const files = database.transaction(StoreName).objectStore(StoreName).openCursor();
      files.onsuccess = () => {
        const cursor = files.result;
        if (!cursor) return resolve();
        const path = cursor.key;
        FS.mkdirTree(path.slice(0, path.lastIndexOf("/")));
        FS.writeFile(path, cursor.value);
        kept.set(path, FS.lstat(path).mtime.getTime());
        cursor.continue();
      };
      files.onerror = () => resolve();
    });
  }

  // Writes what changed since the last time, and forgets what is gone.
  function saveFiles(FS, database) {
    const now = playerFiles(FS, Home, new Map());
    const store = database.transaction(StoreName, "readwrite").objectStore(StoreName);
    for (const [path, time] of now) {
      if (kept.get(path) !== time || written.has(path)) store.put(FS.readFile(path), path);
    }
    for (const path of kept.keys()) if (!now.has(path)) store.delete(path);
    kept.clear();
    written.clear();
    for (const [path, time] of now) kept.set(path, time);
  }

  // Each change of a player's file (a file closed after writing, moved or
  // removed) is saved as soon as the game's call that made it returns: a
  // reload right after a change keeps it.
  const WriteAccess = 3; // O_WRONLY | O_RDWR
  function saveOnEachWrite(FS, save) {
    let due = false;
    const soon = () => {
      if (due) return;
      due = true;
      queueMicrotask(() => {
        due = false;
        save();
      });
    };
    const ofPlayer = (path) => typeof path === "string" && path.startsWith(Home + "/");
    const close = FS.close;
    FS.close = function (stream) {
      const wrote = stream && (stream.flags & WriteAccess) !== 0 && ofPlayer(stream.path);
      const result = close.apply(this, arguments);
      if (wrote) {
        written.add(stream.path);
        soon();
      }
      return result;
    };
    for (const change of ["rename", "unlink", "rmdir"]) {
      const original = FS[change];
      FS[change] = function (...paths) {
        const result = original.apply(this, paths);
        if (change === "rename" && ofPlayer(paths[1])) written.add(paths[1]);
        if (paths.some(ofPlayer)) soon();
        return result;
      };
    }
  }

  // Asks the browser not to clear the player's files when it runs short of
  // room; its answer is noted for the page's tests.
  function askToKeepStorage() {
    if (!navigator.storage || !navigator.storage.persist) return;
    navigator.storage.persist().then(
      (granted) => (window.vornPage.storageKept = granted),
      () => (window.vornPage.storageKept = false),
    );
  }

  function keepPlayerFiles() {
    if (!window.indexedDB) return;
    Module.addRunDependency("player-files");
    openStore()
      .then((database) => restoreFiles(Module.FS, database).then(() => database))
      .then((database) => {
        const save = () => saveFiles(Module.FS, database);
        saveOnEachWrite(Module.FS, save);
        askToKeepStorage();
        window.addEventListener("pagehide", save);
        document.addEventListener("visibilitychange", save);
        window.vornPage.saveFiles = save;
      })
      .catch((error) => console.warn("Vorn keeps nothing in this browser: " + error))
      .finally(() => Module.removeRunDependency("player-files"));
  }

  // A replay to watch: #replay=NAME names a file beside the page, or a path
  // on the page's server (#replay=/api/v1/games/ID/replay); a file dropped
  // onto the page is kept for this tab and the page opened on it.
  const ReplayPath = "/tmp/watched.vrnreplay";
  // How the game's refusal of that file begins.
  const CannotPlayReplay = `cannot play ${ReplayPath}: `;
  const DroppedName = "dropped";
  const DroppedKey = "vorn-dropped-replay";
  const DroppedFileNameKey = "vorn-dropped-replay-name";
  // A dropped replay is kept in the tab's storage, as base64, until the
  // page opens on it: far more than any game's replay (a long one is some
  // 150 kB), and well inside the storage's few MiB.
  const MostDroppedBytes = 2 * 1024 * 1024;
  const programArguments = [];

  // The replay named in the address, as written there (its % escapes kept).
  function replayAsked() {
    const match = /^#replay=(.+)$/.exec(location.hash);
    return match ? match[1] : "";
  }

  // The replay asked for, as the player knows it: the dropped file's own
  // name, or the name in the address.
  function askedReplayName() {
    const asked = replayAsked();
    if (asked === DroppedName) return `"${sessionStorage.getItem(DroppedFileNameKey) || "the dropped file"}"`;
    try {
      return `"${decodeURIComponent(asked)}"`;
    } catch (error) {
      return `"${asked}"`;
    }
  }

  // A replay that cannot be fetched: told of on the page, the address no
  // longer names it, and the title starts instead.
  function refuseReplay(why) {
    window.vornPage.tell(`Vorn cannot watch the replay ${askedReplayName()}: ${why}. The title is shown instead.`);
    history.replaceState(null, "", location.pathname + location.search);
  }

  function droppedReplay() {
    const kept = sessionStorage.getItem(DroppedKey);
    if (kept === null) throw new Error("the dropped replay is gone");
    return Uint8Array.from(atob(kept), (c) => c.charCodeAt(0));
  }

  // The replays the page fetches are its own server's: a file of its own
  // folder, named without a folder, or a path on its server from the root
  // (the board server's /api/v1/games/ID/replay, which its board links to).
  // Another site's replay is never fetched: the link may be anyone's.
  const BesidePage = /^[^/\\:?#]+$/;
  const FromRoot = /^\/(?![/\\])/;
  // A scheme (https:), two slashes, or a backslash, which browsers read as one.
  const NamesServer = /^([a-z][a-z0-9+.-]*:|[/\\]{2})|\\/i;
  // A tab or a line break, which the address's reader drops (/<tab>/host is //host).
  const ControlCharacter = /[\u0000-\u001f\u007f]/;

  // Why the page will not fetch the replay name, or "" when it will.
  function whyNotFetched(name) {
    if (BesidePage.test(name)) return "";
    const onOtherServer = "it names a replay on another server, and the page plays only the replays of its own " +
                          `server (${location.origin}): a file beside the page, or a path on it such as ` +
                          "/api/v1/games/1/replay";
    if (NamesServer.test(name) || ControlCharacter.test(name)) return onOtherServer;
    if (!FromRoot.test(name)) {
      return "the page watches only a file of its own folder, named without a folder, or a path on its own " +
             "server from the root, such as /api/v1/games/1/replay";
    }
    return new URL(name, location.href).origin === location.origin ? "" : onOtherServer;
  }

  function fetchReplay(name) {
    const why = whyNotFetched(name);
    if (why) return Promise.reject(new Error(why));
    return fetch(name).then(
      (response) => {
        if (response.status === 404) {
          throw new Error(BesidePage.test(name) ? "the server has no such file beside the page (404 Not Found)"
                                                : "the server has no such replay (404 Not Found)");
        }
        if (!response.ok) throw new Error(`the server would not send it (${response.status} ${response.statusText})`);
        return response.arrayBuffer().then((bytes) => new Uint8Array(bytes));
      },
      (error) => {
        throw new Error(`it could not be downloaded (${error.message})`);
      });
  }

  function loadAskedReplay() {
    const asked = replayAsked();
    if (!asked) return;
    let name;
    try {
      name = decodeURIComponent(asked);
    } catch (error) {
      return refuseReplay("its name in the address is not valid: a % there begins an escape of two hexadecimal " +
                          "digits, such as %20 for a space (a % itself is written %25)");
    }
    Module.addRunDependency("replay");
    const bytes = name === DroppedName ? Promise.resolve().then(droppedReplay) : fetchReplay(name);
    bytes
      .then((replay) => {
        Module.FS.writeFile(ReplayPath, replay);
        programArguments.push("--replay", ReplayPath);
      })
      .catch((error) => refuseReplay(error.message))
      .finally(() => Module.removeRunDependency("replay"));
  }

  function mebibytes(bytes) {
    return `${(bytes / (1024 * 1024)).toFixed(1)} MiB`;
  }

  // Bytes as a string of one character each, a slice at a time.
  function byteString(bytes) {
    const Slice = 0x8000;
    let text = "";
    for (let at = 0; at < bytes.length; at += Slice) text += String.fromCharCode.apply(null, bytes.subarray(at, at + Slice));
    return text;
  }

  function onDrop(event) {
    event.preventDefault();
    const file = event.dataTransfer.files[0];
    if (!file) return;
    if (file.size > MostDroppedBytes) {
      window.vornPage.tell(`Vorn cannot watch "${file.name}": it is ${mebibytes(file.size)}, more than the page ` +
                           `takes (${mebibytes(MostDroppedBytes)}), and no replay of the game is that large. Drop a ` +
                           ".vrnreplay file from the game's replays folder.");
      return;
    }
    file.arrayBuffer().then((bytes) => {
      try {
        sessionStorage.setItem(DroppedKey, btoa(byteString(new Uint8Array(bytes))));
        sessionStorage.setItem(DroppedFileNameKey, file.name);
      } catch (error) {
        window.vornPage.tell(`Vorn cannot watch "${file.name}": the browser would not keep it for the page ` +
                             `(${error.message}). Put it beside the page on the server and open the page at ` +
                             `#replay=${encodeURIComponent(file.name)} instead.`);
        return;
      }
      // A new address reopens the page (hashchange); the same one is reloaded.
      const asked = "#replay=" + DroppedName;
      if (location.hash === asked) location.reload();
      else location.hash = asked;
    });
  }
  document.addEventListener("dragover", (event) => event.preventDefault());
  document.addEventListener("drop", onDrop);
  window.addEventListener("hashchange", () => location.reload());

  window.Module = {
    arguments: programArguments,
    preRun: [keepPlayerFiles, loadAskedReplay],
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    onRuntimeInitialized: function () {
      running = true;
      status.textContent = "";
      fit();
      shown.focus();
    },
    onAbort: function (what) {
      running = false;
      window.vornPage.fail(`Vorn stopped: ${what}. Reload the page to start it again.`);
    },
  };
  fit();
})();
