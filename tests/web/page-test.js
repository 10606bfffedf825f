// The browser build in headless Chromium: serves build/web from loopback and
// checks the page as a player meets it. Usage:
//   node page-test.js WEB_DIR GOLDEN_DIR        (NODE_PATH: puppeteer-core's folder)
// Exits 77 (skipped) when Chromium is missing.
"use strict";
const fs = require("fs");
const http = require("http");
const os = require("os");
const path = require("path");

const [webDir, goldenDir] = process.argv.slice(2);
const chromium = process.env.MOONDASH_CHROMIUM || "/usr/bin/chromium";
if (!fs.existsSync(chromium)) {
    console.log(`web test: skipped, no Chromium at ${chromium}`);
    process.exit(77);
}
const puppeteer = require("puppeteer-core");

const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
                ".data": "application/octet-stream" };
function serve(dir) {
    const server = http.createServer((req, res) => {
        const name = decodeURIComponent(new URL(req.url, "http://x").pathname);
        const file = path.join(dir, name === "/" ? "index.html" : name);
        if (!file.startsWith(dir) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
            res.writeHead(404).end();
            return;
        }
        res.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream" });
        fs.createReadStream(file).pipe(res);
    });
    return new Promise((ok) => server.listen(0, "127.0.0.1", () => ok(server)));
}

let failures = 0;
function check(ok, what) {
    console.log(`${ok ? "ok  " : "FAIL"} ${what}`);
    if (!ok) failures++;
}

// Generous: a loaded two-core machine compiles the wasm slowly.
const kWait = 120000;

async function main() {
    const server = await serve(path.resolve(webDir));
    const base = `http://127.0.0.1:${server.address().port}/`;
    const args = ["--enable-unsafe-swiftshader"];
    if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
    // One profile for every start of the browser: the records must outlive one.
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), "moondash-chromium-"));
    const launch = () => puppeteer.launch({ executablePath: chromium, headless: true, args,
                                            userDataDir: profile, defaultViewport: { width: 960, height: 540 } });
    let browser = await launch();
    const errors = [];
    async function open(query, before) {
        const page = await browser.newPage();
        page.on("console", (m) => { if (m.type() === "error") errors.push(`${query}: ${m.text()}`); });
        page.on("pageerror", (e) => errors.push(`${query}: ${e.message}`));
        if (before) await before(page);
        await page.goto(base + query);
        return page;
    }
    const firstFrame = (page) =>
        page.waitForFunction(() => window.moondash && window.moondash.firstFrameAt, { timeout: kWait });
    const report = async (page) => JSON.parse(await page.evaluate(() => window.moondash.report()));
    const player = (r) => r.entities.find((e) => e.kind === "player");
    // A run left alone dies within a few seconds, and the results lift the
    // runner: a jump counts only while the run is on.
    const alive = (r) => r.globals.death === 0 && player(r) !== undefined;
    const standingStill = (r) => r.frame > 20 && alive(r) && player(r).vSpeed === 0;
    // Waits until the live game's report passes the test.
    async function until(page, test) {
        const end = Date.now() + kWait;
        for (;;) {
            const r = await report(page);
            if (test(r)) return r;
            if (Date.now() > end) return null;
            await new Promise((ok) => setTimeout(ok, 100));
        }
    }

    try {
        // The first frame, and the page's whole-pixel scaling.
        {
            const page = await open("?class=2&room=game&seed=3");
            await firstFrame(page);
            check(true, "the first frame arrives");
            await until(page, (r) => r.frame > 30);
            // The page's own button is not the game's picture.
            await page.$eval("#fullscreen", (b) => (b.style.visibility = "hidden"));
            const shot = await page.screenshot({ encoding: "base64" });
            const grid = await page.evaluate(async (png) => {
                const img = new Image();
                img.src = "data:image/png;base64," + png;
                await img.decode();
                const c = document.createElement("canvas");
                c.width = img.width, c.height = img.height;
                const g = c.getContext("2d");
                g.drawImage(img, 0, 0);
                const d = g.getImageData(0, 0, c.width, c.height).data;
                const at = (x, y) => { const i = (y * c.width + x) * 4; return (d[i] << 16) | (d[i + 1] << 8) | d[i + 2]; };
                // Columns where the colour changes along every row: on a grid of
                // whole pixels of size s, they all fall on one residue modulo s.
                const edges = new Map();
                for (let y = 0; y < c.height; y += 7)
                    for (let x = 1; x < c.width; ++x)
                        if (at(x, y) !== at(x - 1, y)) edges.set(x, (edges.get(x) || 0) + 1);
                return { width: c.width, height: c.height, edges: [...edges.keys()] };
            }, shot);
            // 960x540 holds the 192x108 view five times over.
            const scale = 5;
            const residues = new Set(grid.edges.map((x) => x % scale));
            check(grid.edges.length > 10 && residues.size === 1,
                  `a screenshot of a run is on a ${scale}-pixel grid (edges at ${residues.size} residue(s))`);
            await page.close();
        }
        // A self-played run reaches the results, and its record survives a reload.
        {
            const page = await open("?class=2&room=game&autoplay=1&seed=1");
            await firstFrame(page);
            // The automatic player does not die soon: the end-run key ends it, as in the golden run.
            await until(page, (r) => r.frame > 300);
            await page.keyboard.press("Escape");
            const dead = await until(page, (r) => r.globals.death === 1);
            check(dead !== null, "a self-played run reaches the results");
            const saved = await page.waitForFunction(() => (window.moondash.saves || 0) > 0,
                                                     { timeout: kWait }).then(() => true, () => false);
            check(saved, "the records are copied to IndexedDB");
            await page.goto(base + "?class=2");
            await firstFrame(page);
            const menu = await until(page, (r) => r.room === "rm_menu" && r.globals.savedDistanceRecord > 0);
            check(menu !== null, "the record is there after a reload");
            await page.close();
            await browser.close();
            browser = await launch();
            const again = await open("?class=2");
            await firstFrame(again);
            const kept = await until(again, (r) => r.room === "rm_menu" &&
                                     r.globals.savedDistanceRecord === menu.globals.savedDistanceRecord);
            check(kept !== null, "the record is there after the browser starts again");
            await again.close();
        }
        // The same headless run as the desktop's golden replay, byte for byte.
        {
            // The golden case that plays to the hard phase (tests/golden/cases.txt).
            const script = fs.readFileSync(path.join(goldenDir, "autoplay-hard.script"), "utf8");
            const page = await open("?headless=1&room=game&autoplay=1&seed=4&frames=3000&script-text=" +
                                    encodeURIComponent(script));
            await page.waitForFunction(() => window.moondash.published["headless-report"] !== undefined,
                                       { timeout: kWait });
            const got = await page.evaluate(() => window.moondash.published["headless-report"]);
            const want = fs.readFileSync(path.join(goldenDir, "autoplay-hard.report.json"), "utf8");
            check(got === want, "the self-played run's report in the page is the desktop's");
            await page.close();
        }
        // A key makes the runner jump on a desktop; a touch on the right half on a touch device.
        for (const [cls, how] of [[2, "key"], [1, "touch"]]) {
            // Headless Chromium lets any page play at once; a player's browser holds
            // the sound back until an input, as this audio context does.
            const page = await open(`?class=${cls}&room=game&seed=5`, (p) =>
                p.evaluateOnNewDocument(() => {
                    // Everything bound for the speakers passes a meter on its way.
                    const Real = window.AudioContext;
                    window.AudioContext = class extends Real {
                        constructor(...a) {
                            super(...a);
                            this.suspend();
                            window.moondashMeter = this.createAnalyser();
                            window.moondashMeter.connect(this.destination);
                        }
                    };
                    const connect = AudioNode.prototype.connect;
                    AudioNode.prototype.connect = function (to, ...rest) {
                        const meter = window.moondashMeter;
                        if (meter && this !== meter && to === this.context.destination)
                            return connect.call(this, meter, ...rest);
                        return connect.call(this, to, ...rest);
                    };
                    window.moondashLoudest = () => {
                        const d = new Float32Array(window.moondashMeter.fftSize);
                        window.moondashMeter.getFloatTimeDomainData(d);
                        return d.reduce((m, v) => Math.max(m, Math.abs(v)), 0);
                    };
                }));
            await firstFrame(page);
            const standing = await until(page, standingStill);
            const y0 = standing ? player(standing).y : NaN;
            const audioState = () => page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext &&
                                                         Module.SDL2.audioContext.state);
            // The sounds arrive after the first frame; the device opens then.
            await page.waitForFunction(() => Module.SDL2 && Module.SDL2.audioContext, { timeout: kWait })
                .catch(() => {});
            const locked = await audioState();
            const cdp = await page.target().createCDPSession();
            if (how === "key") {
                await page.keyboard.down("ArrowUp");
            } else {
                const point = [{ x: 800, y: 270, id: 1 }];
                await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: point });
            }
            const jumped = await until(page, (r) => alive(r) && player(r).y < y0 - 4);
            if (how === "key") await page.keyboard.up("ArrowUp");
            else await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
            check(standing !== null && jumped !== null, `a ${how} makes the runner jump (class ${cls})`);
            // The browser holds sound back until the first input: then it plays.
            const end = Date.now() + kWait;
            let state = await audioState();
            while (state !== "running" && Date.now() < end) {
                await new Promise((ok) => setTimeout(ok, 100));
                state = await audioState();
            }
            check(locked === "suspended" && state === "running",
                  `sound waits for the first ${how} (${locked}, then ${state})`);
            let loudest = 0;
            for (const end = Date.now() + kWait; loudest < 0.001 && Date.now() < end;) {
                loudest = await page.evaluate(() => window.moondashLoudest());
                if (loudest < 0.001) await new Promise((ok) => setTimeout(ok, 100));
            }
            check(loudest >= 0.001, `then the speakers get sound (peak ${loudest.toFixed(3)})`);
            await page.close();
        }
        // A game controller through the Gamepad API: its A button jumps.
        {
            const page = await open("?class=2&room=game&seed=5", (p) =>
                p.evaluateOnNewDocument(() => {
                    const pad = { id: "Test Pad (STANDARD GAMEPAD)", index: 0, mapping: "standard", connected: true,
                                  timestamp: 1, axes: [0, 0, 0, 0],
                                  buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })) };
                    window.moondashPad = pad;
                    navigator.getGamepads = () => [pad, null, null, null];
                    addEventListener("load", () => {
                        const e = new Event("gamepadconnected");
                        e.gamepad = pad;
                        dispatchEvent(e);
                    });
                }));
            await firstFrame(page);
            const standing = await until(page, standingStill);
            const y0 = standing ? player(standing).y : NaN;
            await page.evaluate(() => {
                const b = window.moondashPad.buttons[0];
                b.pressed = true, b.value = 1, window.moondashPad.timestamp++;
            });
            const jumped = await until(page, (r) => alive(r) && player(r).y < y0 - 4);
            check(standing !== null && jumped !== null, "a game controller's A button makes the runner jump");
            await page.close();
        }
        // A hidden tab stops the run, as an unfocused window does, and it goes on after.
        {
            const page = await open("?class=2&room=game&seed=4", (p) =>
                p.evaluateOnNewDocument(() => {
                    window.moondashHidden = false;
                    Object.defineProperty(document, "hidden", { get: () => window.moondashHidden });
                }));
            await firstFrame(page);
            await until(page, (r) => r.frame > 30);
            await page.evaluate(() => (window.moondashHidden = true));
            const wait = (ms) => new Promise((ok) => setTimeout(ok, ms));
            await wait(300);
            const f1 = (await report(page)).frame;
            await wait(1000);
            const f2 = (await report(page)).frame;
            await page.evaluate(() => (window.moondashHidden = false));
            const back = await until(page, (r) => r.frame > f2 + 10);
            check(f1 === f2 && back !== null, `a hidden tab pauses the run (frame ${f1}, then ${f2}) and it goes on`);
            await page.close();
        }
        // No class asked for: a desktop browser, until a touch comes before any key.
        {
            const page = await open("");
            await firstFrame(page);
            const desktop = await until(page, (r) => r.frame > 10);
            const cdp = await page.target().createCDPSession();
            const point = [{ x: 100, y: 100, id: 1 }];
            await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: point });
            await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
            const touch = await until(page, (r) => r.globals.OS === 1);
            check(desktop && desktop.globals.OS === 2 && touch !== null,
                  "a desktop browser plays as one, and as a touch device after a first touch");
            await page.close();
        }
        // Storage that is blocked: one line on the page, and the game plays on.
        {
            const page = await open("?class=2&room=game&seed=2", (p) =>
                p.evaluateOnNewDocument(() => {
                    Object.defineProperty(window, "indexedDB", { get() { throw new Error("blocked"); } });
                }));
            await firstFrame(page);
            const line = await page.$eval("#notice", (n) => n.style.display === "block" && n.textContent);
            const plays = await until(page, (r) => r.frame > 120);
            check(!!line && plays !== null, "blocked storage shows one line and the game plays");
            await page.close();
        }
        check(errors.length === 0, "no console errors" + (errors.length ? ":\n  " + errors.join("\n  ") : ""));
    } finally {
        await browser.close();
        server.close();
        fs.rmSync(profile, { recursive: true, force: true });
    }
    process.exit(failures ? 1 : 0);
}

main().catch((e) => {
    console.log("FAIL", e && e.stack || e);
    process.exit(1);
});
