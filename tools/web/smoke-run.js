// Loads the smoke page in headless Chromium and waits for its verdict on
// the console. Usage: node smoke-run.js URL   (playwright-core on NODE_PATH)
'use strict';
const { chromium } = require('playwright-core');

const url = process.argv[2];
const timeoutMs = 60000;

(async () => {
  const browser = await chromium.launch({
    executablePath: '/usr/bin/chromium',
    args: ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
           '--disable-background-networking', '--disable-component-update',
           '--disable-sync'],
  });
  let verdict = null;
  let settle;
  const done = new Promise((resolve) => { settle = resolve; });
  try {
    const page = await browser.newPage();
    page.on('console', (msg) => {
      const text = msg.text();
      console.log(`console.${msg.type()}: ${text}`);
      if (text === 'smoke ok') { verdict = true; settle(); }
      if (text.startsWith('smoke FAIL')) { verdict = false; settle(); }
    });
    page.on('pageerror', (err) => {
      console.log(`page error: ${err.message}`);
      verdict = false; settle();
    });
    await page.goto(url);
    const timer = setTimeout(settle, timeoutMs);
    await done;
    clearTimeout(timer);
  } finally {
    await browser.close();
  }
  if (verdict === null) console.log(`no verdict within ${timeoutMs / 1000}s`);
  process.exit(verdict ? 0 : 1);
})().catch((err) => { console.error(err); process.exit(1); });
