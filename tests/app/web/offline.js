// The page as an installed phone game: after one load it plays without a network, its save
// intact, every file from the cache of its build.
// On a phone at scale 3 the canvas holds twice its CSS size, not three times.
//
//   node offline.js URL PAGE_DIR OUTPUT_DIR      (playwright-core on NODE_PATH)
'use strict';
const path = require('path');
const k = require(path.join(__dirname, '../../../tools/web/page_driver.js'));

const [url, , outDir] = process.argv.slice(2);

async function pageCaches(page) {
  return page.evaluate(async () => (await caches.keys()).filter((name) => name.startsWith('keno-')));
}

// Waits until the service worker runs and keeps the whole build in its cache.
async function kept(page) {
  await page.evaluate(() => navigator.serviceWorker.ready.then(() => undefined));
  const build = await page.evaluate(() => window.kenoBuild);
  const names = await pageCaches(page);
  if (names.join() !== `keno-${build}`) k.fail(`the caches are ${JSON.stringify(names)}, not keno-${build}`);
  return build;
}

async function expectCredit(page, credit, rounds) {
  const start = await k.until(page, 'the start screen', (s) => s.screen === 'GameStart', 5000);
  const line = `CURRENT CREDIT $${credit}`;
  if (!start.texts.includes(line)) k.fail(`the start screen shows ${JSON.stringify(start.texts)}, not "${line}"`);
  const save = await k.savedRounds(page);
  if (save.rounds !== rounds) k.fail(`the save counts ${save.rounds} rounds, not ${rounds}:\n${save.ini}`);
}

(async () => {
  const browser = await k.launch();
  const errors = [];
  try {
    const context = await browser.newContext(k.kPhone);
    let page = await context.newPage();
    errors.push(k.watch(page));
    await page.goto(url);
    await k.loaded(page);

    const canvas = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      return { width: c.width, height: c.height, css: [c.clientWidth, c.clientHeight] };
    });
    if (canvas.width !== 2 * canvas.css[0] || canvas.height !== 2 * canvas.css[1]) {
      k.fail(`at scale 3 the canvas holds ${canvas.width} x ${canvas.height} pixels for ` +
             `${canvas.css.join(' x ')} CSS pixels, not twice as many`);
    }
    console.log(`canvas at scale 3: ${canvas.width} x ${canvas.height} for ${canvas.css.join(' x ')} CSS pixels`);

    const first = await k.playRound(page);
    await k.saved(page);
    const build = await kept(page);
    console.log(`build ${build} kept; one round played online, credit $${first.credit_text}`);

    await context.setOffline(true);
    await page.reload();
    await k.loaded(page);
    await expectCredit(page, first.credit_text, 1);
    const second = await k.playRound(page);
    await k.saved(page);
    await page.reload();
    await k.loaded(page);
    await expectCredit(page, second.credit_text, 2);
    await page.screenshot({ path: path.join(outDir, 'offline.png') });
    console.log(`offline: reloaded, played a round, reloaded: credit $${second.credit_text}, 2 rounds`);

  } finally {
    await browser.close();
  }
  const thrown = errors.flat();
  if (thrown.length > 0) k.fail(`the page threw: ${thrown.join('; ')}`);
  console.log('web offline ok');
})().catch((err) => {
  console.error(`web offline FAILED: ${err.message}`);
  process.exit(1);
});
