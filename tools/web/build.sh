#!/usr/bin/env bash
# Builds the browser version with Debian's emscripten: tools/web/build.sh BUILD_DIR OUT_DIR ASSETS
# (BUILD_DIR: its own build tree; OUT_DIR: where the page, its script, WebAssembly and packed
# assets go; ASSETS: a native build's generated asset directory). Prints the download size.
# PELORIN_WEB_JOBS sets ninja's -j (default: the machine's cores).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
if (($# != 3)); then
  echo "usage: tools/web/build.sh BUILD_DIR OUT_DIR ASSETS_DIR" >&2
  exit 2
fi
build="$1" out="$2" assets="$3"
if ! command -v emcmake >/dev/null; then
  echo "web: emscripten is not installed (tools/setup.sh installs it from tools/packages.txt)" >&2
  exit 2
fi
if [[ ! -f "$assets/manifest-levels.txt" ]]; then
  echo "web: no built assets in '$assets' (build the native pelorin_assets target first)" >&2
  exit 2
fi
# Debian's emscripten runs its JavaScript tools with Debian's node modules (acorn); a node from
# elsewhere does not look there by itself.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
mkdir -p "$out"
out="$(cd "$out" && pwd)" assets="$(cd "$assets" && pwd)"
if [[ ! -f "$build/build.ninja" ]]; then
  emcmake cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DPELORIN_WEB_ASSETS="$assets" -DPELORIN_WEB_OUT="$out" >&2
fi
ninja -C "$build" -j "${PELORIN_WEB_JOBS:-$(nproc)}" >&2
# Gzip copies for the server to send (the assets are mostly PNG, the code shrinks to a third).
total=0 packed=0
for f in index.html pelorin.js pelorin.worker.js pelorin.wasm pelorin.data; do
  [[ -f "$out/$f" ]] || continue
  if [[ ! -f "$out/$f.gz" || "$out/$f" -nt "$out/$f.gz" ]]; then gzip -6 -k -f -n "$out/$f"; fi
  total=$((total + $(stat -c %s "$out/$f")))
  packed=$((packed + $(stat -c %s "$out/$f.gz")))
done
mb() { awk -v b="$1" 'BEGIN { printf "%.2f MB", b / 1e6 }'; }
echo "web: built into $out; the page downloads $(mb "$total"), $(mb "$packed") gzipped" \
  "(script $(stat -c %s "$out/pelorin.js") B, WebAssembly $(stat -c %s "$out/pelorin.wasm") B," \
  "assets $(stat -c %s "$out/pelorin.data") B)" >&2
