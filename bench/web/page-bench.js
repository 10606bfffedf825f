// The browser build's budgets, in headless Chromium on loopback:
//   node page-bench.js WEB_DIR [--minutes M] [--loads N]
// (NODE_PATH: puppeteer-core's folder; scripts/web-bench.sh sets it up.)
// Prints the download size (gzip) of what the page fetches, page load to the
// first frame against bench/web/bare.html (medians of N loads each), and for a
// self-played run of M minutes: frame intervals, long tasks over 50 ms, the
// main thread's busy share, and the wasm heap at each minute.
"use strict";
const fs = require("fs");
const http = require("http");
const path = require("path");
const zlib = require("zlib");
const puppeteer = require("puppeteer-core");

const args = process.argv.slice(2);
const webDir = path.resolve(args[0]);
const opt = (name, def) => { const i = args.indexOf(name); return i >= 0 ? Number(args[i + 1]) : def; };
const minutes = opt("--minutes", 1), loads = opt("--loads", 7);
const bare = path.join(__dirname, "bare.html");

const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm" };
const server = http.createServer((req, res) => {
    const name = new URL(req.url, "http://x").pathname;
    const file = name === "/bare.html" ? bare : path.join(webDir, name === "/" ? "index.html" : name);
    if (!fs.existsSync(file)) { res.writeHead(404).end(); return; }
    res.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream" });
    fs.createReadStream(file).pipe(res);
});
const median = (a) => { const s = [...a].sort((x, y) => x - y); return s[Math.floor(s.length / 2)]; };
const pct = (a, p) => { const s = [...a].sort((x, y) => x - y); return s[Math.min(s.length - 1, Math.floor(s.length * p))]; };

server.listen(0, "127.0.0.1", async () => {
    const base = `http://127.0.0.1:${server.address().port}/`;
    let total = 0;
    for (const f of ["index.html", "moondash.js", "moondash.wasm", "moondash.data", "sounds.js", "sounds.data"]) {
        const raw = fs.readFileSync(path.join(webDir, f));
        const gz = zlib.gzipSync(raw, { level: 9 }).length;
        total += gz;
        console.log(`size ${f}: ${raw.length} bytes, ${gz} gzip`);
    }
    console.log(`size total: ${total} bytes gzip`);

    const flags = ["--enable-unsafe-swiftshader"];
    if (process.getuid && process.getuid() === 0) flags.push("--no-sandbox");
    const browser = await puppeteer.launch({ executablePath: process.env.MOONDASH_CHROMIUM || "/usr/bin/chromium",
                                             headless: true, args: flags, defaultViewport: { width: 960, height: 540 } });
    // First frames: a fresh page each load, the caches of the browser warm after the first.
    async function firstFrame(url) {
        const page = await browser.newPage();
        await page.goto(url);
        await page.waitForFunction(() => window.moondash && window.moondash.firstFrameAt, { timeout: 120000 });
        // From navigation start, so the fetch of the files counts.
        const t = await page.evaluate(() => [window.moondash.firstFrameAt, window.moondash.runtimeAt,
            Number((window.moondash.published || {})["sprites-loaded"]), Number((window.moondash.published || {})["window-open"])]);
        await page.close();
        return t;
    }
    const game = [], baseline = [], runtime = [], sprites = [], windows = [];
    for (let i = 0; i < loads; ++i) {
        baseline.push((await firstFrame(base + "bare.html"))[0]);
        const [first, rt, sp, win] = await firstFrame(base + "?class=2");
        game.push(first), runtime.push(rt), sprites.push(sp), windows.push(win);
    }
    console.log(`first frame: game median ${median(game).toFixed(0)} ms, bare page ${median(baseline).toFixed(0)} ms, ` +
                `ratio ${(median(game) / median(baseline)).toFixed(2)}`);
    console.log(`game start-up medians: runtime ready ${median(runtime).toFixed(0)} ms, sprites decoded ` +
                `${median(sprites).toFixed(0)} ms, window open ${median(windows).toFixed(0)} ms`);

    // The bare page's own frames and main-thread share, for comparison.
    {
        const page = await browser.newPage();
        await page.evaluateOnNewDocument(() => {
            window.moondashBench = { frames: [] };
            const tick = (t) => { window.moondashBench.frames.push(t); requestAnimationFrame(tick); };
            requestAnimationFrame(tick);
        });
        await page.goto(base + "bare.html");
        const cdp = await page.target().createCDPSession();
        await cdp.send("Performance.enable");
        const task = async () => (await cdp.send("Performance.getMetrics")).metrics.find((x) => x.name === "TaskDuration").value;
        const t0 = Date.now(), b0 = await task();
        await new Promise((ok) => setTimeout(ok, 30000));
        const share = (await task() - b0) / ((Date.now() - t0) / 1000);
        const f = await page.evaluate(() => window.moondashBench.frames);
        const gaps = f.slice(1).map((t, i) => t - f[i]).slice(60);
        console.log(`bare page: animation frames median ${median(gaps).toFixed(2)} ms, p99 ${pct(gaps, 0.99).toFixed(2)} ms, ` +
                    `main thread busy ${(100 * share).toFixed(1)} %`);
        await page.close();
    }
    // A self-played run: the automatic player, restarted by its results when it dies.
    const page = await browser.newPage();
    await page.evaluateOnNewDocument(() => {
        window.moondashBench = { frames: [], long: [] };
        new PerformanceObserver((l) => { for (const e of l.getEntries()) window.moondashBench.long.push([e.startTime, e.duration]); })
            .observe({ type: "longtask", buffered: true });
        const tick = (t) => { window.moondashBench.frames.push(t); requestAnimationFrame(tick); };
        requestAnimationFrame(tick);
    });
    await page.goto(base + "?class=2&room=game&autoplay=1&seed=1");
    await page.waitForFunction(() => window.moondash.firstFrameAt, { timeout: 120000 });
    const cdp = await page.target().createCDPSession();
    await cdp.send("Performance.enable");
    const busy = async () => {
        const m = (await cdp.send("Performance.getMetrics")).metrics;
        const get = (n) => m.find((x) => x.name === n).value;
        return { task: get("TaskDuration"), heap: get("JSHeapUsedSize") };
    };
    const startBusy = await busy();
    const startFrame = JSON.parse(await page.evaluate(() => window.moondash.report())).frame;
    const t0 = Date.now();
    const heaps = [];
    for (let m = 1; m <= minutes; ++m) {
        while (Date.now() < t0 + m * 60000) await new Promise((ok) => setTimeout(ok, 1000));
        heaps.push(await page.evaluate(() => (typeof wasmMemory !== "undefined" ? wasmMemory : Module.asm.memory || {}).buffer
                                              ? 0 : 0));
        const wasm = await page.evaluate(() => Module.HEAPU8.length);
        const js = (await busy()).heap;
        heaps[heaps.length - 1] = `${(wasm / 1048576).toFixed(0)} MB wasm, ${(js / 1048576).toFixed(1)} MB JS`;
    }
    const wall = (Date.now() - t0) / 1000;
    const endBusy = await busy();
    const endFrame = JSON.parse(await page.evaluate(() => window.moondash.report())).frame;
    const b = await page.evaluate(() => window.moondashBench);
    const gaps = b.frames.slice(1).map((t, i) => t - b.frames[i]).slice(60);
    console.log(`run: ${wall.toFixed(0)} s, ${endFrame - startFrame} rule frames (${((endFrame - startFrame) / wall).toFixed(2)} a second)`);
    console.log(`animation frames: median ${median(gaps).toFixed(2)} ms, p99 ${pct(gaps, 0.99).toFixed(2)} ms, ` +
                `max ${Math.max(...gaps).toFixed(1)} ms, over 25 ms: ${gaps.filter((g) => g > 25).length} of ${gaps.length}`);
    // Start-up's tasks (before the run's first frame and the sound's arrival) apart.
    const ff = await page.evaluate(() => window.moondash.firstFrameAt);
    const at = b.long.map(([start, d]) => `${d.toFixed(0)} ms at ${(start - ff).toFixed(0)} ms`);
    console.log(`long tasks over 50 ms: ${b.long.length}${b.long.length ? " (" + at.join(", ") + " from the first frame)" : ""}`);
    console.log(`main thread busy: ${(100 * (endBusy.task - startBusy.task) / wall).toFixed(1)} %`);
    console.log(`memory at each minute: ${heaps.join("; ")}`);
    await browser.close();
    server.close();
});
