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

const [url, pageDir, runsText] = process.argv.slice(2);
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

(async () => {
  const browser = await k.launch();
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
