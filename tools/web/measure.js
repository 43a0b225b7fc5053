// Loads the page RUNS times in headless Chromium, each time in a fresh profile (an empty
// IndexedDB, nothing cached), and reports the median time from navigation to the game's first
// picture, and what the page fetched, raw and gzipped.
//
//   node measure.js URL PAGE_DIR [RUNS]     (playwright-core on NODE_PATH)
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { chromium } = require('playwright-core');

const [url, pageDir, runsText] = process.argv.slice(2);
const runs = Number(runsText || 9);

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

(async () => {
  const browser = await chromium.launch({
    executablePath: '/usr/bin/chromium',
    args: ['--disable-gpu', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
  });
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
