// The page's service worker: it keeps every file of one build (vorn-build.js
// names them with the SHA-256 of their content) in a cache named after the
// build, and serves the page from it, so that after the first visit the game
// starts without the network. A new build is a new list, so a new worker: it
// fills a cache of its own, checked file by file, and the old cache goes
// whole once it has taken over.
"use strict";

const BuildFile = "vorn-build.js";
importScripts(BuildFile);
const build = self.vornBuild;
const CachePrefix = "vorn-";
const CacheName = CachePrefix + build.id;
// The folder's own address is its page.
const FolderPage = "index.html";

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), (byte) => byte.toString(16).padStart(2, "0")).join("");
}

// Whether the answer is the build's file: its bytes, or for a packed file
// those it unpacks to (a server may send it with Content-Encoding: gzip,
// which the browser undoes).
async function holds(response, file) {
  if (!response || !response.ok) return false;
  const bytes = await response.clone().arrayBuffer();
  const hash = hex(await crypto.subtle.digest("SHA-256", bytes));
  return [file, file.unpacked].some((form) => form && bytes.byteLength === form.bytes && hash === form.sha256);
}

// The build's file, checked against its hash: from the cache when the page
// put it there while loading, else from the server (its HTTP cache first,
// then past it should that copy be another build's).
async function keep(cache, name, file) {
  if (await holds(await cache.match(name), file)) return;
  for (const mode of ["default", "reload"]) {
    const response = await fetch(name, { cache: mode });
    if (await holds(response, file)) return cache.put(name, response);
  }
  throw new Error(`${name} on the server is not the one of build ${build.id}`);
}

async function fillCache() {
  const cache = await caches.open(CacheName);
  await Promise.all(Object.entries(build.files).map(([name, file]) => keep(cache, name, file)));
  // The list as this worker read it, which the page loads too.
  await cache.put(BuildFile, new Response(`self.vornBuild = ${JSON.stringify(build)};\n`,
                                          { headers: { "Content-Type": "text/javascript" } }));
}

async function dropOtherBuilds() {
  for (const name of await caches.keys()) {
    if (name.startsWith(CachePrefix) && name !== CacheName) await caches.delete(name);
  }
}

self.addEventListener("install", (event) => {
  event.waitUntil(fillCache().then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(dropOtherBuilds().then(() => self.clients.claim()));
});

// A file of the build, by its name in the page's folder; "" for another.
function buildFileOf(request) {
  if (request.method !== "GET") return "";
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return "";
  const name = url.pathname.slice(scope.pathname.length) || FolderPage;
  return name in build.files || name === BuildFile ? name : "";
}

self.addEventListener("fetch", (event) => {
  const name = buildFileOf(event.request);
  if (!name) return;
  event.respondWith(caches.open(CacheName)
    .then((cache) => cache.match(name))
    .then((cached) => cached || fetch(event.request)));
});
