// A small static server for the browser build: serves one folder on 127.0.0.1 only, with the
// headers the game's threads need (cross-origin isolation), the right types for WebAssembly, and
// the build's gzip copies to browsers that take them.
// Usage: node tools/web/serve.mjs DIR [PORT]   (PORT 0 or absent: 8080, or any free port if taken)
import http from "node:http";
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";

const kTypes = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".png": "image/png",
  ".json": "application/json",
};

// Starts serving `root`; resolves with the server and its address once it listens.
export function serve(root, port = 0) {
  const base = fs.realpathSync(root);
  const server = http.createServer((req, res) => {
    if (req.method !== "GET" && req.method !== "HEAD") {
      res.writeHead(405, { Allow: "GET, HEAD" }).end();
      return;
    }
    let name;
    try {
      name = decodeURIComponent(new URL(req.url, "http://127.0.0.1").pathname);
    } catch {
      res.writeHead(400).end("bad address\n");
      return;
    }
    if (name.endsWith("/")) name += "index.html";
    // Only files inside the folder: the resolved path must stay under it (no "..", no links out).
    let file;
    try {
      file = fs.realpathSync(path.join(base, path.normalize(name)));
    } catch {
      res.writeHead(404).end("not found\n");
      return;
    }
    if (!file.startsWith(base + path.sep) || !fs.statSync(file).isFile()) {
      res.writeHead(404).end("not found\n");
      return;
    }
    // The build keeps a gzip copy beside each big file; a browser that takes gzip gets that.
    const headers = {};
    let body = file;
    const packed = `${file}.gz`;
    if (/\bgzip\b/.test(req.headers["accept-encoding"] ?? "") && fs.existsSync(packed) &&
        fs.statSync(packed).mtimeMs >= fs.statSync(file).mtimeMs) {
      body = packed;
      headers["Content-Encoding"] = "gzip";
    }
    res.writeHead(200, {
      ...headers,
      Vary: "Accept-Encoding",
      "Content-Type": kTypes[path.extname(file)] || "application/octet-stream",
      "Content-Length": fs.statSync(body).size,
      "Cross-Origin-Opener-Policy": "same-origin",
      "Cross-Origin-Embedder-Policy": "require-corp",
      "Cache-Control": "no-cache",
    });
    if (req.method === "HEAD") res.end();
    else fs.createReadStream(body).pipe(res);
  });
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, "127.0.0.1", () => {
      server.off("error", reject);
      resolve({ server, url: `http://127.0.0.1:${server.address().port}/` });
    });
  });
}

if (process.argv[1] && fileURLToPath(import.meta.url) === fs.realpathSync(process.argv[1])) {
  const [dir, portText] = process.argv.slice(2);
  if (!dir || !fs.existsSync(path.join(dir, "index.html"))) {
    console.error(`serve: '${dir ?? ""}' holds no index.html (build it with ./play --web)`);
    process.exit(2);
  }
  const wanted = portText === undefined ? 8080 : Number(portText);
  if (!Number.isInteger(wanted) || wanted < 0 || wanted > 65535) {
    console.error(`serve: '${portText}' is not a port number (0 to 65535)`);
    process.exit(2);
  }
  let started;
  try {
    started = await serve(dir, wanted);
  } catch (e) {
    if (e.code !== "EADDRINUSE" || portText !== undefined) throw e;
    started = await serve(dir, 0);  // 8080 is taken: any free port
  }
  console.log(`Pelorin is served at ${started.url} (Ctrl+C stops it)`);
}
