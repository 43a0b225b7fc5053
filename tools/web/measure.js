// Loads the page RUNS times in headless Chromium, each time in a fresh profile (an empty
// IndexedDB, nothing cached), and reports the median time from navigation to the game's first
// visible picture, and what the page fetched, raw and gzipped. Then the main thread's time per
// frame during a draw on a phone (844 x 390 CSS pixels at scale 3) with the CPU slowed down 4
// times, with the canvas at the screen's full scale and with the page's cap.
//
//   node measure.js URL PAGE_DIR [RUNS]     (playwright-core on NODE_PATH)
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const k = require('./page_driver.js');

const [url, pageDir, runsText, only] = process.argv.slice(2);
const runs = Number(runsText || 9);

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

// The main thread's busy time per frame while the balls are drawn: Chromium's TaskDuration
// over a few seconds of the draw, divided by the game's frames in them.
async function frameTime(browser, url, cap) {
  const context = await browser.newContext(k.kPhone);
  if (cap) await context.addInitScript((c) => { window.kenoCanvasCap = c; }, cap);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Performance.enable');
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  await page.goto(url);
  await k.loaded(page, 60000);
  await k.enterGame(page);
  await k.startRound(page);
  const busy = async () => {
    const metrics = (await cdp.send('Performance.getMetrics')).metrics;
    const value = (name) => metrics.find((m) => m.name === name).value;
    return [value('TaskDuration'), value('ScriptDuration')];
  };
  const canvas = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    return [c.width, c.height];
  });
  const t0 = await busy();
  const f0 = (await k.probe(page)).frame;
  await page.waitForTimeout(3000);
  const t1 = await busy();
  const f1 = (await k.probe(page)).frame;
  await context.close();
  const frames = f1 - f0;
  const perFrame = (i) => (1000 * (t1[i] - t0[i]) / frames).toFixed(1);
  return `canvas ${canvas.join(' x ')}: main thread busy ${perFrame(0)} ms a frame, ` +
         `${perFrame(1)} ms of it script, over ${frames} frames in 3 s`;
}

// A page that does nothing but clear a WebGL canvas of the same size once per animation frame:
// what any page that draws every frame costs at least.
const kEmptyPage = `<!doctype html><html><head><meta name="viewport" content="width=device-width">
<style>html, body { margin: 0; height: 100%; overflow: hidden; background: #000; }
canvas { position: fixed; width: 100vw; height: 100vh; }</style></head>
<body><canvas id="canvas"></canvas><script>
const canvas = document.getElementById('canvas');
const ratio = Math.min(devicePixelRatio, 2);
canvas.width = Math.round(innerWidth * ratio);
canvas.height = Math.round(innerHeight * ratio);
const gl = canvas.getContext('webgl');
function frame() { gl.clearColor(0, 0.2, 0.1, 1); gl.clear(gl.COLOR_BUFFER_BIT); requestAnimationFrame(frame); }
requestAnimationFrame(frame);
</script></body></html>`;

// Counts animation frames, and those in which the page called WebGL (counting wraps every WebGL
// call, so it is done in runs of its own, not in those that time the main thread).
function countFrames(countGl) {
  window.kenoFrames = 0;
  window.kenoGlFrames = 0;
  window.kenoGlCalls = 0;
  let called = false;
  if (countGl) {
    for (const type of [window.WebGLRenderingContext, window.WebGL2RenderingContext]) {
      if (!type) continue;
      for (const name of Object.getOwnPropertyNames(type.prototype)) {
        const property = Object.getOwnPropertyDescriptor(type.prototype, name);
        if (typeof property.value !== 'function' || /^(get|is)/.test(name)) continue;
        const call = property.value;
        type.prototype[name] = function (...args) {
          called = true;
          ++window.kenoGlCalls;
          return call.apply(this, args);
        };
      }
    }
  }
  const tick = () => {
    ++window.kenoFrames;
    if (called) ++window.kenoGlFrames;
    called = false;
    requestAnimationFrame(tick);
  };
  requestAnimationFrame(tick);
}

// The page idle (or drawing) for `seconds`: the main thread's busy milliseconds a second and the
// animation frames a second; with `countGl` instead the frames that called WebGL, and the calls.
async function sample(page, cdp, seconds) {
  const read = async () => {
    const metrics = (await cdp.send('Performance.getMetrics')).metrics;
    const frames = await page.evaluate(() => [window.kenoFrames, window.kenoGlFrames, window.kenoGlCalls]);
    return { busy: metrics.find((m) => m.name === 'TaskDuration').value, frames };
  };
  const a = await read();
  const start = Date.now();
  await page.waitForTimeout(seconds * 1000);
  const b = await read();
  const elapsed = (Date.now() - start) / 1000;
  const frames = b.frames[0] - a.frames[0];
  return { busyPerSecond: 1000 * (b.busy - a.busy) / elapsed, fps: frames / elapsed, frames,
           glFrames: b.frames[1] - a.frames[1], glCalls: b.frames[2] - a.frames[2] };
}

// The empty page and the game on each screen, idle and during the draw, on the phone, at full
// speed or with the CPU slowed down `throttle` times.
async function idleFigures(browser, url, throttle, countGl, seconds) {
  const open = async () => {
    const context = await browser.newContext(k.kPhone);
    await context.addInitScript(countFrames, countGl);
    await context.route('**/empty-frame.html', (route) => route.fulfill({ contentType: 'text/html', body: kEmptyPage }));
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Performance.enable');
    if (throttle > 1) await cdp.send('Emulation.setCPUThrottlingRate', { rate: throttle });
    return { context, page, cdp };
  };
  const rows = [];
  const empty = await open();
  await empty.page.goto(new URL('empty-frame.html', url).href);
  await empty.page.waitForTimeout(1000);
  rows.push(['empty page', await sample(empty.page, empty.cdp, seconds)]);
  await empty.context.close();

  const game = await open();
  await game.page.goto(url);
  await k.loaded(game.page, 120000);
  // The art of the other screens is made in idle turns after the start: let it finish.
  await game.page.waitForTimeout(5000);
  rows.push(['start screen', await sample(game.page, game.cdp, seconds)]);
  await k.enterGame(game.page);
  await game.page.waitForTimeout(2000);
  rows.push(['game screen', await sample(game.page, game.cdp, seconds)]);
  await k.startRound(game.page);
  rows.push(['during the draw', await sample(game.page, game.cdp, Math.min(seconds, 2))]);
  await game.context.close();
  return rows;
}

function printIdle(title, rows, countGl) {
  console.log(title);
  const base = rows[0][1].busyPerSecond;
  for (const [label, r] of rows) {
    const figures = countGl
      ? `${r.glFrames} of ${r.frames} frames called WebGL, ${(r.glCalls / Math.max(1, r.frames)).toFixed(1)} calls a frame`
      : `main thread busy ${Math.round(r.busyPerSecond)} ms a second (${(r.busyPerSecond / base).toFixed(2)}x the empty page), ` +
        `${r.fps.toFixed(1)} frames a second`;
    console.log(`  ${label.padEnd(16)} ${figures}`);
  }
}

(async () => {
  const browser = await k.launch();
  if (only === 'idle') {
    try {
      printIdle('idle on the phone (844 x 390 at scale 3):', await idleFigures(browser, url, 1, false, 5), false);
      printIdle('the same, CPU slowed down 4x:', await idleFigures(browser, url, 4, false, 5), false);
      printIdle('WebGL calls on the phone:', await idleFigures(browser, url, 1, true, 3), true);
    } finally {
      await browser.close();
    }
    return;
  }
  const times = [];
  let fetched = new Set();
  try {
    for (let i = 0; i < runs; ++i) {
      const context = await browser.newContext({ viewport: { width: 1200, height: 800 } });
      const page = await context.newPage();
      const files = new Set();
      page.on('request', (request) => files.add(new URL(request.url()).pathname));
      await page.goto(url);
      await page.waitForFunction(() => window.kenoFirstFrameMs !== undefined, null,
                                 { timeout: 30000 });
      times.push(await page.evaluate(() => window.kenoFirstFrameMs));
      fetched = files;
      await context.close();
    }
    for (const [label, cap] of [['full scale (no cap)', { scale: 100, pixels: 1e12 }], ['capped', null]]) {
      console.log(`draw at scale 3, ${label}: ${await frameTime(browser, url, cap)}`);
    }
  } finally {
    await browser.close();
  }
  let raw = 0;
  let gzipped = 0;
  for (const file of [...fetched].sort()) {
    const local = path.join(pageDir, file === '/' ? 'index.html' : file);
    if (!fs.existsSync(local)) continue;
    const bytes = fs.readFileSync(local);
    const packed = zlib.gzipSync(bytes, { level: 9 }).length;
    raw += bytes.length;
    gzipped += packed;
    console.log(`${path.basename(local).padEnd(12)} ${String(bytes.length).padStart(9)} B  ` +
                `gzipped ${String(packed).padStart(9)} B`);
  }
  console.log(`total        ${String(raw).padStart(9)} B  gzipped ${String(gzipped).padStart(9)} B`);
  console.log(`first frame: median ${Math.round(median(times))} ms of ${runs} loads ` +
              `(${times.map((t) => Math.round(t)).join(', ')})`);
})().catch((err) => { console.error(err); process.exit(1); });
