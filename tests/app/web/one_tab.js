// One tab plays. A second tab of the same browser says the game is open elsewhere and does not
// start it; "Play here" takes it over in the middle of a draw: the first tab stops and says so,
// and the second starts with exactly the credit and the rounds the first one had, so no credit
// is made or lost. Then the first tab takes the game back the same way; a third tab, told the
// game is open elsewhere, plays on its own once the first is closed.
//
//   node one_tab.js URL PAGE_DIR OUTPUT_DIR      (playwright-core on NODE_PATH)
'use strict';
const path = require('path');
const k = require(path.join(__dirname, '../../../tools/web/page_driver.js'));

const [url, , outDir] = process.argv.slice(2);

// The first tab stopped: it says so, and its game moves no more.
async function expectStopped(page) {
  await k.waitForPanel(page, /^Keno is now playing in another tab\./);
  const before = await k.probe(page);
  await page.waitForTimeout(300);  // a few frames, to see that none comes
  const after = await k.probe(page);
  if (after.frame !== before.frame) k.fail(`the stopped tab still runs: frame ${before.frame}, then ${after.frame}`);
  return after;
}

// The tab that took over starts with what the stopped one had, in memory and in the save.
async function expectSame(page, stopped, stoppedSave) {
  await k.loaded(page);
  const start = await k.until(page, 'the start screen', (s) => s.screen === 'GameStart', 5000);
  if (start.credit !== stopped.credit) {
    k.fail(`the tab that took over has $${start.credit}; the stopped one had $${stopped.credit}`);
  }
  const save = await k.savedRounds(page);
  if (save.credit !== stoppedSave.credit || save.rounds !== stoppedSave.rounds) {
    k.fail(`the tab that took over reads $${save.credit} and ${save.rounds} rounds; the stopped one ` +
           `saved $${stoppedSave.credit} and ${stoppedSave.rounds} rounds`);
  }
  return start;
}

// Opens one more tab of the game, which must say that the game is open elsewhere.
async function openElsewhere(context, label, errors) {
  const page = await context.newPage();
  errors.push(k.watch(page, label));
  await page.goto(url);
  await k.waitForPanel(page, /^Keno is open in another tab\.$/);
  return page;
}

(async () => {
  const browser = await k.launch();
  const errors = [];
  try {
    const context = await browser.newContext(k.kTablet);
    const first = await context.newPage();
    errors.push(k.watch(first, '[first] '));
    await first.goto(url);
    await k.loaded(first);
    await k.playRound(first);
    await k.saved(first);

    const second = await openElsewhere(context, '[second] ', errors);
    if ((await second.textContent('#panel-button')) !== 'Play here') k.fail('the second tab offers no "Play here"');
    if (await second.evaluate(() => typeof Module.kenoProbe === 'function')) k.fail('the second tab started the game too');
    console.log('second tab: "Keno is open in another tab", its game not started');

    // Take over while the first tab's draw runs and its saves come and go.
    await k.startRound(first);
    await second.click('#panel-button');
    const stopped = await expectStopped(first);
    const stoppedSave = await k.savedRounds(first);
    const taken = await expectSame(second, stopped, stoppedSave);
    await first.screenshot({ path: path.join(outDir, 'stopped.png') });
    console.log(`taken over mid-draw: both have $${taken.credit_text}, ${stoppedSave.rounds} rounds`);

    // The second tab plays; the first takes the game back (it reloads to start afresh).
    await k.playRound(second);
    await k.saved(second);
    await first.click('#panel-button');
    const stoppedAgain = await expectStopped(second);
    const back = await expectSame(first, stoppedAgain, await k.savedRounds(second));
    console.log(`taken back: both have $${back.credit_text}`);

    // A tab that says the game is open elsewhere plays once that tab is closed, as a game
    // opened again just after it was closed does while the browser still ends the old page.
    // The newest page is the one in front; the first plays in front again.
    await first.bringToFront();
    await k.playRound(first);
    await k.saved(first);
    const third = await openElsewhere(context, '[third] ', errors);
    const closing = await k.probe(first);
    const closingSave = await k.savedRounds(first);
    await first.close();
    const after = await expectSame(third, closing, closingSave);
    console.log(`played on once the playing tab closed: $${after.credit_text}, ${closingSave.rounds} rounds`);
  } finally {
    await browser.close();
  }
  const thrown = errors.flat();
  if (thrown.length > 0) k.fail(`a page threw: ${thrown.join('; ')}`);
  console.log('web one tab ok');
})().catch((err) => {
  console.error(`web one tab FAILED: ${err.message}`);
  process.exit(1);
});
