// The browser test: serves the web build, opens it in headless Chromium (software WebGL) and
// plays it through the page's own input, talking to the browser over the DevTools protocol on
// a pipe. Checks: the game starts and draws (first frame time), a touch on play and a click on
// level 3 in the ring lead to "WhichLevel==3", the canvas is not blank, the settings the game
// saved come back after a reload. Prints the frame rates of the title and of level 3 at
// 1080 x 1920 and the page's download size. Exit 0 when every check holds.
// Usage: node tests/web/browser_test.mjs SITE_DIR [CHROMIUM]
import { spawn } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { serve } from "../../tools/web/serve.mjs";

const [site, chromium = "chromium"] = process.argv.slice(2);
const failures = [];
const check = (ok, what) => {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}`);
  if (!ok) failures.push(what);
};
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// --- DevTools protocol over --remote-debugging-pipe: JSON messages ended by a NUL byte.
class Browser {
  constructor(executable, profile) {
    const args = [
      "--headless", "--disable-gpu", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
      "--disable-quic", "--no-first-run", "--disable-background-networking", "--disable-component-update",
      "--disable-sync", `--user-data-dir=${profile}`, "--remote-debugging-pipe",
      "about:blank",
    ];
    if (process.getuid && process.getuid() === 0) args.unshift("--no-sandbox");
    this.proc = spawn(executable, args, { stdio: ["ignore", "ignore", "pipe", "pipe", "pipe"] });
    this.proc.stderr.on("data", () => {});  // Chromium's own chatter
    this.out = this.proc.stdio[3];
    this.in = this.proc.stdio[4];
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = [];
    let buffer = "";
    this.in.on("data", (chunk) => {
      buffer += chunk.toString("utf8");
      let end;
      while ((end = buffer.indexOf("\0")) >= 0) {
        const msg = JSON.parse(buffer.slice(0, end));
        buffer = buffer.slice(end + 1);
        if (msg.id && this.pending.has(msg.id)) {
          const { resolve, reject, method } = this.pending.get(msg.id);
          this.pending.delete(msg.id);
          if (msg.error) reject(new Error(`${method}: ${msg.error.message}`));
          else resolve(msg.result);
        } else if (msg.method) {
          for (const l of this.listeners) l(msg);
        }
      }
    });
    this.exited = new Promise((r) => this.proc.on("exit", r));
  }
  send(method, params = {}, sessionId) {
    const id = this.nextId++;
    const msg = { id, method, params };
    if (sessionId) msg.sessionId = sessionId;
    return new Promise((resolve, reject) => {
      this.pending.set(id, { resolve, reject, method });
      this.out.write(JSON.stringify(msg) + "\0");
    });
  }
  on(listener) { this.listeners.push(listener); }
  // Asks the browser to close and waits for it to end (killed after 10 s).
  async close() {
    try { await Promise.race([this.send("Browser.close"), sleep(3000)]); } catch {}
    const ended = await Promise.race([this.exited.then(() => true), sleep(10000).then(() => false)]);
    if (!ended) {
      this.proc.kill("SIGKILL");
      await this.exited;
    }
  }
}

// One tab of the page, 540 x 960 CSS pixels at density 2: a 1080 x 1920 canvas.
async function openPage(browser) {
  const { targetId } = await browser.send("Target.createTarget", { url: "about:blank" });
  const { sessionId } = await browser.send("Target.attachToTarget", { targetId, flatten: true });
  const page = {
    log: [],
    send: (m, p) => browser.send(m, p, sessionId),
    eval: async (expression) => {
      const r = await browser.send("Runtime.evaluate", { expression, awaitPromise: true, returnByValue: true }, sessionId);
      if (r.exceptionDetails) throw new Error(`page: ${r.exceptionDetails.exception?.description ?? r.exceptionDetails.text}`);
      return r.result.value;
    },
  };
  browser.on((msg) => {
    if (msg.sessionId !== sessionId) return;
    if (msg.method === "Runtime.consoleAPICalled")
      page.log.push(msg.params.args.map((a) => a.value ?? a.description ?? "").join(" "));
    if (msg.method === "Log.entryAdded" && ["error", "warning"].includes(msg.params.entry.level))
      page.log.push(`browser ${msg.params.entry.level}: ${msg.params.entry.text}`);
    if (msg.method === "Runtime.exceptionThrown") page.log.push(`page exception: ${msg.params.exceptionDetails.exception?.description ?? msg.params.exceptionDetails.text}`);
  });
  await page.send("Runtime.enable");
  await page.send("Page.enable");
  await page.send("Log.enable");
  await page.send("Emulation.setDeviceMetricsOverride", { width: 540, height: 960, deviceScaleFactor: 2, mobile: true });
  await page.send("Emulation.setTouchEmulationEnabled", { enabled: true, maxTouchPoints: 5 });
  return page;
}

async function waitFor(what, predicate, seconds) {
  const until = Date.now() + seconds * 1000;
  while (Date.now() < until) {
    if (await predicate()) return true;
    await sleep(100);
  }
  check(false, `${what} (gave up after ${seconds} s)`);
  return false;
}

const countLines = (page, text) => page.log.filter((l) => l === text).length;

// Lines that mean something went wrong (the words the desktop smoke test looks for, and the
// page's and the browser's own errors).
const kTrouble = /cannot|missing|no such|not found|ignoring|failed|warning|error|incomplete|not supported|not wired|not written|busy|exception|stopped/i;
const trouble = (page) => page.log.filter((l) => kTrouble.test(l));

async function tap(page, x, y) {
  await page.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x, y, id: 1 }] });
  await sleep(50);
  await page.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
}

async function click(page, x, y) {
  for (const type of ["mouseMoved", "mousePressed", "mouseReleased"])
    await page.send("Input.dispatchMouseEvent", { type, x, y, button: "left", clickCount: 1 });
}

// Frames the page shows per second, counted on its animation frames over `ms`.
const frameRate = (page, ms) =>
  page.eval(`new Promise((done) => { let n = 0; const t0 = performance.now();
    const f = () => { n++; if (performance.now() - t0 < ${ms}) requestAnimationFrame(f);
                      else done(n * 1000 / (performance.now() - t0)); };
    requestAnimationFrame(f); })`);

// The page's screenshot, looked at by the page itself: how many distinct colours a 64 x 64 grid
// of it holds and how much of it is not black.
// PELORIN_WEB_SHOTS=DIR keeps the screenshots there (title.png, level3.png).
async function screenshotLooks(page, name) {
  const { data } = await page.send("Page.captureScreenshot", { format: "png" });
  if (process.env.PELORIN_WEB_SHOTS) fs.writeFileSync(path.join(process.env.PELORIN_WEB_SHOTS, `${name}.png`), Buffer.from(data, "base64"));
  return page.eval(`new Promise((done) => { const img = new Image();
    img.onload = () => { const c = document.createElement("canvas"); c.width = 64; c.height = 64;
      const g = c.getContext("2d"); g.drawImage(img, 0, 0, 64, 64);
      const px = g.getImageData(0, 0, 64, 64).data; const colours = new Set(); let lit = 0;
      for (let i = 0; i < px.length; i += 4) { colours.add((px[i] >> 3) << 10 | (px[i+1] >> 3) << 5 | (px[i+2] >> 3));
        if (px[i] + px[i+1] + px[i+2] > 48) lit++; }
      done({ colours: colours.size, lit: lit / 4096 }); };
    img.src = "data:image/png;base64,${data}"; })`);
}

async function main() {
  if (!site || !fs.existsSync(path.join(site, "index.html"))) {
    console.error(`browser test: no built page in '${site ?? ""}'`);
    process.exit(2);
  }
  const size = ["pelorin.js", "pelorin.wasm", "pelorin.worker.js", "pelorin.data", "index.html"]
    .reduce((sum, f) => sum + (fs.existsSync(path.join(site, f)) ? fs.statSync(path.join(site, f)).size : 0), 0);
  console.log(`download size: ${(size / 1e6).toFixed(2)} MB (page, script, WebAssembly, assets)`);

  const { server, url } = await serve(site, 0);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "pelorin-chromium-"));
  const browser = new Browser(chromium, profile);
  try {
    const page = await openPage(browser);
    const opened = Date.now();
    await page.send("Page.navigate", { url: `${url}index.html?seed=1` });
    if (!(await waitFor("the game starts on WebGL 2", () => page.log.some((l) => l.startsWith("window: WebGL 2")), 30))) return;
    const started = await page.eval("pelorin.started");
    console.log(`first frame: ${(started / 1000).toFixed(2)} s after the page opened (${((Date.now() - opened) / 1000).toFixed(2)} s to the test)`);
    const moved = await page.eval(`performance.getEntriesByType("navigation").concat(performance.getEntriesByType("resource"))
      .reduce((sum, e) => sum + e.transferSize, 0)`);
    console.log(`the page transferred ${(moved / 1e6).toFixed(2)} MB from the server`);
    check(page.log.some((l) => l.startsWith("window: WebGL 2 on a 1080 x 1920 canvas")), "the canvas is 1080 x 1920 pixels");
    const fresh = await page.eval("pelorin.restored");
    check(fresh === null, `a fresh browser profile has no saved settings (${JSON.stringify(fresh)?.slice(0, 80)})`);
    await sleep(1500);
    console.log(`title: ${(await frameRate(page, 2000)).toFixed(1)} frames per second`);
    check(await page.eval("!!Module.pelorinSound && !Module.pelorinSound.ctx && !!Module.pelorinSound.wanted"),
          "before the first touch the title's music waits, with no sound started");

    const title = await screenshotLooks(page, "title");
    check(title.colours >= 20 && title.lit > 0.3, `the title's screenshot is not blank (${title.colours} colours)`);
    await tap(page, 372, 461);  // play (a touch)
    await sleep(2000);
    check(await page.eval("!!(Module.pelorinSound.music && Module.pelorinSound.ctx.state === 'running')"),
          "after the first touch the title's music, decoded by the browser, plays");
    await click(page, 453, 360);  // level 3 on the ring (the mouse)
    if (await waitFor("WhichLevel==3 in the log", () => countLines(page, "WhichLevel==3") > 0, 20))
      check(countLines(page, "WhichLevel==3") === 1, "level 3 opened once");
    await sleep(8000);  // the loading screen, then the level
    const looks = await screenshotLooks(page, "level3");
    check(looks.colours >= 20 && looks.lit > 0.3, `the level's screenshot is not blank (${looks.colours} colours, ${(looks.lit * 100).toFixed(0)} % lit)`);
    console.log(`level 3: ${(await frameRate(page, 2000)).toFixed(1)} frames per second`);
    check(await page.eval("pelorin.persisted > 0"), "the game's settings were written to the browser's storage");

    await page.send("Page.reload", {});
    page.log.length = 0;
    if (await waitFor("the game starts again after a reload", () => page.log.some((l) => l.startsWith("window: WebGL 2")), 30)) {
      const restored = (await page.eval("pelorin.restored")) ?? "";
      check(restored.includes("IsFirstTime") && restored.includes("AdScaleRatio"), `the saved settings come back after a reload (${JSON.stringify(restored).slice(0, 80)})`);
    }
    check(trouble(page).length === 0, `no trouble in the page's log${trouble(page).length ? ": " + trouble(page).slice(0, 5).join(" | ") : ""}`);

    // Every level opened straight from the page address: it draws, holds no trouble, and its
    // opening's frame rate at 1080 x 1920 is printed.
    const rates = [];
    for (let level = 1; level <= 12; ++level) {
      page.log.length = 0;
      await page.send("Page.navigate", { url: `${url}index.html?seed=1&level=${level}` });
      if (!(await waitFor(`level ${level} starts`, () => page.log.some((l) => l.startsWith("window: WebGL 2")), 30))) continue;
      await sleep(2500);
      const shot = await screenshotLooks(page, `level${level}`);
      rates.push(`${level}: ${(await frameRate(page, 1000)).toFixed(0)}`);
      check(shot.colours >= 20 && trouble(page).length === 0,
            `level ${level} draws (${shot.colours} colours) with no trouble in the log${trouble(page).length ? ": " + trouble(page).slice(0, 3).join(" | ") : ""}`);
    }
    console.log(`frames per second as each level opens: ${rates.join(", ")}`);
  } finally {
    await browser.close();
    server.close();
    // Chromium's helpers may still be letting go of the profile: a few tries, and a note if not.
    try {
      fs.rmSync(profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 300 });
    } catch (e) {
      console.log(`note: could not remove the browser profile ${profile}: ${e.message}`);
    }
  }
}

await main().catch((e) => {
  console.error(`browser test: ${e.stack ?? e}`);
  failures.push("the test itself failed");
});
if (failures.length) {
  console.log(`${failures.length} check(s) failed`);
  process.exit(1);
}
console.log("every check held");
process.exit(0);
