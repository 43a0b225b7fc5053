// The browser's back does what the game's back key does. In the middle of a round, Escape (the
// back key) takes the game to the start screen; a second round, left the same way with the
// browser's back (page.goBack(), as a phone's back gesture), must end the same: the start screen,
// the same change to the credit and to the saved rounds, in the same page, the game running on.
// On the start screen the next back leaves the page.
//
//   node back.js URL PAGE_DIR OUTPUT_DIR      (playwright-core on NODE_PATH)
'use strict';
const path = require('path');
const k = require(path.join(__dirname, '../../../tools/web/page_driver.js'));

const [url, , outDir] = process.argv.slice(2);

// Starts a round, leaves it with `leave` and returns what leaving changed.
async function leaveMidRound(page, leave) {
  await k.enterGame(page);
  const started = await k.startRound(page);
  const savedBefore = await k.savedRounds(page);
  await leave();
  const after = await k.until(page, 'the start screen', (s) => s.screen === 'GameStart', 10000);
  await k.saved(page);
  const savedAfter = await k.savedRounds(page);
  return { credit: Math.round(100 * (after.credit - started.credit)),
           rounds: savedAfter.rounds - savedBefore.rounds, frame: after.frame };
}

(async () => {
  const browser = await k.launch();
  let errors = [];
  try {
    const context = await browser.newContext(k.kTablet);
    const page = await context.newPage();
    errors = k.watch(page);
    // A page before the game's, for the last back to return to.
    await page.goto('about:blank');
    await page.goto(url);
    await k.loaded(page);
    await page.evaluate(() => { window.kenoSamePage = true; });

    const key = await leaveMidRound(page, () => page.keyboard.press('Escape'));
    console.log(`Escape in the middle of a round: the start screen, credit ${key.credit} cents, ` +
                `${key.rounds} rounds saved`);
    const back = await leaveMidRound(page, () => page.goBack());
    console.log(`back in the middle of a round: the start screen, credit ${back.credit} cents, ` +
                `${back.rounds} rounds saved`);
    if (back.credit !== key.credit || back.rounds !== key.rounds) {
      k.fail(`back changed the credit by ${back.credit} cents and the saved rounds by ${back.rounds}; ` +
             `the back key by ${key.credit} and ${key.rounds}`);
    }
    const still = await page.evaluate(() => ({ same: window.kenoSamePage === true, url: location.href,
                                               panel: document.body.classList.contains('panel') }));
    if (!still.same || still.url !== url || still.panel) {
      k.fail(`back left the game's page: ${JSON.stringify(still)}`);
    }
    await k.until(page, 'the game to run on', (s) => s.frame > back.frame + 10, 10000);
    await page.screenshot({ path: path.join(outDir, 'after-back.png') });

    await page.goBack();
    await page.waitForURL('about:blank', { timeout: 10000 });
    console.log('back on the start screen leaves the page');
  } finally {
    await browser.close();
  }
  if (errors.length > 0) k.fail(`the page threw: ${errors.join('; ')}`);
  console.log('web back ok');
})().catch((err) => {
  console.error(`web back FAILED: ${err.message}`);
  process.exit(1);
});
