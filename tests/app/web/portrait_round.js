// Plays one round of the browser page on a phone held upright (390 x 844 CSS pixels) by touch,
// turns the phone on its side in the middle of the draw and back again, and checks that the
// round went on: the screen follows each turn, every ball lands, and the credit and the rounds
// saved are those of the round. The page never asks for the phone to be turned.
//
//   node portrait_round.js URL PAGE_DIR OUTPUT_DIR      (playwright-core on NODE_PATH)
'use strict';
const path = require('path');
const k = require(path.join(__dirname, '../../../tools/web/page_driver.js'));

const [url, , outDir] = process.argv.slice(2);
const kUpright = k.kUpright.viewport;
const kSideways = { width: 844, height: 390 };

function noticeShown(page) {
  return page.evaluate(() => [...document.querySelectorAll('.notice')].some(
    (notice) => notice.id !== 'status' && getComputedStyle(notice).display !== 'none'));
}

(async () => {
  const browser = await k.launch();
  let errors = [];
  try {
    const context = await browser.newContext(k.kUpright);
    const page = await context.newPage();
    errors = k.watch(page);

    await page.goto(url);
    await k.loaded(page);
    const upright = await k.probe(page);
    if (upright.view_width !== 420 || upright.view_height !== 850) {
      k.fail(`a phone held upright shows the ${upright.view_width} x ${upright.view_height} screen`);
    }
    if (await noticeShown(page)) k.fail('the page asks for the phone to be turned');
    await k.enterGame(page);
    const started = await k.startRound(page);
    await k.until(page, 'the first balls', (s) => s.falldown >= 1, 30000);
    await page.setViewportSize(kSideways);
    const sideways = await k.until(page, 'the landscape screen', (s) => s.view_width === 960, 10000);
    if (sideways.ispicking !== 1) k.fail('the round ended before the phone was turned');
    await page.screenshot({ path: path.join(outDir, 'sideways.png') });
    await page.setViewportSize(kUpright);
    await k.until(page, 'the portrait screen again', (s) => s.view_width === 420, 10000);
    const ended = await k.until(page, 'the round to end', (s) => s.ispicking === 0, 60000);
    const landed = await k.until(page, 'every ball to land', (s) => s.falldown === 20, 10000);
    if (landed.balls !== 20) k.fail(`the tube holds ${landed.balls} balls, not 20`);
    const paid = ended.paid * 0.01;
    if (Math.abs(ended.credit - (started.credit + paid)) > 1e-9) {
      k.fail(`the credit is $${ended.credit}, not $${started.credit} and the $${paid} the round paid`);
    }
    await k.saved(page);
    const save = await k.savedRounds(page);
    if (save.credit !== ended.credit) k.fail(`the saved credit is not ${ended.credit}:\n${save.ini}`);
    if (save.rounds !== 1) k.fail(`the save file counts ${save.rounds} rounds, not 1:\n${save.ini}`);
    await page.screenshot({ path: path.join(outDir, 'upright.png') });
    console.log(`round over upright after a turn: credit $${ended.credit_text}`);
  } finally {
    await browser.close();
  }
  if (errors.length > 0) k.fail(`the page threw: ${errors.join('; ')}`);
  console.log('web portrait round ok');
})().catch((err) => {
  console.error(`web portrait round FAILED: ${err.message}`);
  process.exit(1);
});
