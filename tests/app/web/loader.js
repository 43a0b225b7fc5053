// The page never hangs on its download: each of its files in turn fails, stalls or is refused,
// and the page must say which and why, with a Retry that starts the game without reloading the
// page. Opened as a file, it must name the cause and the fix. The last retry runs on a large
// screen, where the canvas is capped at about four million pixels.
//
//   node loader.js URL PAGE_DIR OUTPUT_DIR      (playwright-core on NODE_PATH)
'use strict';
const path = require('path');
const k = require(path.join(__dirname, '../../../tools/web/page_driver.js'));

const [url, pageDir, outDir] = process.argv.slice(2);
const kStallMs = 2000;  // the page's 10 s, shortened for the test
const kLargeScreen = { viewport: { width: 1920, height: 1080 }, deviceScaleFactor: 2, hasTouch: true };

// How the blocked file goes wrong, and what the page must then say.
const kFaults = {
  fails: { says: /the connection failed/, block: (route) => route.abort('failed') },
  stalls: { says: new RegExp(`no data came for ${Math.round(kStallMs / 1000)} seconds`), block: () => {} },
  refused: { says: /the server answered 503/, block: (route) => route.fulfill({ status: 503, body: 'busy' }) },
};
const kCases = [
  ['keno.js', 'fails'], ['keno.wasm', 'fails'], ['keno.data', 'fails'],
  ['keno.js', 'stalls'], ['keno.wasm', 'stalls'], ['keno.data', 'stalls'],
  ['keno.data', 'refused'],
];

async function blockedLoad(browser, file, faultName, options) {
  const fault = kFaults[faultName];
  // Workers off: the test's routes see the page's own requests.
  const context = await browser.newContext({ ...options, serviceWorkers: 'block' });
  await context.addInitScript((ms) => { window.kenoStallMs = ms; }, kStallMs);
  const page = await context.newPage();
  const errors = k.watch(page, `[${file} ${faultName}] `);
  let blocked = true;
  await page.route(`**/${file}`, (route) => (blocked ? fault.block(route) : route.continue()));
  await page.goto(url);

  const text = await k.waitForPanel(page, new RegExp(`could not load ${file.replace('.', '\\.')}`), 10000 + kStallMs);
  if (!fault.says.test(text)) k.fail(`when ${file} ${faultName} the page says "${text}", not ${fault.says}`);
  const button = await page.textContent('#panel-button');
  if (button !== 'Retry') k.fail(`the message's button says "${button}", not Retry`);
  if (errors.length > 0) k.fail(`when ${file} ${faultName} the page threw: ${errors.join('; ')}`);

  // Retry in the same page: a mark set now would be gone after a reload.
  await page.evaluate(() => { window.kenoSamePage = true; });
  blocked = false;
  await page.click('#panel-button');
  await k.loaded(page);
  const state = await k.until(page, 'the start screen', (s) => s.screen === 'GameStart', 5000);
  if (!(await page.evaluate(() => window.kenoSamePage))) k.fail('Retry reloaded the page');
  if (state.credit !== 500) k.fail(`after the retry the game starts with $${state.credit}`);
  if (errors.length > 0) k.fail(`after the retry the page threw: ${errors.join('; ')}`);
  console.log(`${file} ${faultName}: "${text.split('\n')[0]}"; Retry started the game`);
  return { context, page };
}

(async () => {
  const browser = await k.launch();
  try {
    for (const [index, [file, fault]] of kCases.entries()) {
      const last = index === kCases.length - 1;
      const { context, page } = await blockedLoad(browser, file, fault, last ? kLargeScreen : k.kTablet);
      if (last) {
        const canvas = await page.evaluate(() => {
          const c = document.getElementById('canvas');
          return { width: c.width, height: c.height };
        });
        const pixels = canvas.width * canvas.height;
        if (pixels > 4.01e6 || pixels < 3.9e6) {
          k.fail(`at 1920 x 1080 CSS pixels and scale 2 the canvas holds ${canvas.width} x ${canvas.height}, ` +
                 'not about four million pixels');
        }
        console.log(`canvas at 1920 x 1080, scale 2: ${canvas.width} x ${canvas.height} pixels`);
        await page.screenshot({ path: path.join(outDir, 'retried.png') });
      }
      await context.close();
    }

    const context = await browser.newContext(k.kTablet);
    const page = await context.newPage();
    const errors = k.watch(page);
    await page.goto(`file://${path.resolve(pageDir)}/index.html`);
    const text = await k.waitForPanel(page, /from a file/, 10000);
    if (!/\.\/dev serve/.test(text)) k.fail(`opened as a file the page says "${text}", without ./dev serve`);
    if (errors.length > 0) k.fail(`opened as a file the page threw: ${errors.join('; ')}`);
    await page.screenshot({ path: path.join(outDir, 'file.png') });
    console.log(`opened as a file: "${text}"`);
  } finally {
    await browser.close();
  }
  console.log('web loader ok');
})().catch((err) => {
  console.error(`web loader FAILED: ${err.message}`);
  process.exit(1);
});
