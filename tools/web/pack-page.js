// Packs the page's folder for a quick first visit and an offline second one:
// the game's three large files gzipped (the page unpacks them with the
// browser's own DecompressionStream, since a plain static server sends them
// as they are), the desktop's generated icons beside them, and vorn-build.js,
// which names every file of the page with its size and the SHA-256 of its
// content, and the build by a hash of them all. The page's service worker
// caches exactly those files under that build's name.
//
//   node pack-page.js PAGE_FOLDER [PROGRAM_FOLDER ICON_FOLDER]
// PROGRAM_FOLDER: where emcc wrote vorn.js, vorn.wasm and vorn.data;
// ICON_FOLDER: the desktop build's icons (hicolor/SIZExSIZE/apps/vorn.png).
// With the folder alone, only vorn-build.js is written again, for what the
// folder holds now.
"use strict";

const crypto = require("crypto");
const fs = require("fs");
const path = require("path");
const zlib = require("zlib");

// The program's files, sent gzipped; the page asks for NAME.gz.
const PackedFiles = ["vorn.js", "vorn.wasm", "vorn.data"];
const PackedSuffix = ".gz";
// The icon sizes the desktop build draws, and the page's names for them.
const IconSizes = [32, 48, 128, 256];
const iconName = (size) => `icon-${size}.png`;
// The list itself, which no list can hold the hash of.
const BuildFile = "vorn-build.js";
// Enough of the hash to tell builds apart.
const BuildIdLength = 16;

function sha256(bytes) {
  return crypto.createHash("sha256").update(bytes).digest("hex");
}

function packProgram(programFolder, folder) {
  for (const name of PackedFiles) {
    const bytes = fs.readFileSync(path.join(programFolder, name));
    fs.writeFileSync(path.join(folder, name + PackedSuffix), zlib.gzipSync(bytes, { level: 9 }));
    // A folder gathered before the files were packed keeps no stale copy.
    fs.rmSync(path.join(folder, name), { force: true });
  }
}

function copyIcons(iconFolder, folder) {
  for (const size of IconSizes) {
    fs.copyFileSync(path.join(iconFolder, "hicolor", `${size}x${size}`, "apps", "vorn.png"), path.join(folder, iconName(size)));
  }
}

// Every file of the folder but the list, by name, in a fixed order; a
// packed one also as it is unpacked, which is what the browser hands on
// from a server that sends it with Content-Encoding: gzip.
function listFiles(folder) {
  const files = {};
  for (const name of fs.readdirSync(folder).sort()) {
    const file = path.join(folder, name);
    if (name === BuildFile || !fs.statSync(file).isFile()) continue;
    const bytes = fs.readFileSync(file);
    files[name] = { bytes: bytes.length, sha256: sha256(bytes) };
    if (name.endsWith(PackedSuffix)) {
      const unpacked = zlib.gunzipSync(bytes);
      files[name].unpacked = { bytes: unpacked.length, sha256: sha256(unpacked) };
    }
  }
  return files;
}

function writeBuildFile(folder) {
  const files = listFiles(folder);
  const id = sha256(Object.entries(files).map(([name, file]) => `${name} ${file.sha256}\n`).join("")).slice(0, BuildIdLength);
  const build = { id, packedSuffix: PackedSuffix, files };
  fs.writeFileSync(path.join(folder, BuildFile),
                   "// Written by the build: the page's files, their sizes and contents' hashes.\n" +
                   `self.vornBuild = ${JSON.stringify(build, null, 1)};\n`);
}

function main() {
  const [folder, programFolder, iconFolder] = process.argv.slice(2);
  if (!folder || (programFolder && !iconFolder)) {
    console.error("usage: node pack-page.js PAGE_FOLDER [PROGRAM_FOLDER ICON_FOLDER]");
    process.exit(2);
  }
  if (programFolder) {
    packProgram(programFolder, folder);
    copyIcons(iconFolder, folder);
  }
  writeBuildFile(folder);
}

main();
