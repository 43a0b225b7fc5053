// Plays one round of the browser build in headless Chromium and checks that its save survives a
// reload: Play, BetMax, QuickPick, the fastest speed, Start; wait for the round; screenshot;
// reload; the start screen shows the credit the round left, read back from IndexedDB; the save
// file's record of the round verifies with the desktop's keno-sim --verify (KENO_SIM), so the
// page draws what the desktop draws from the same seeds. Exit ends with the goodbye.
//
//   node play_round.js URL PAGE_DIR OUTPUT_DIR      (playwright-core on NODE_PATH)
'use strict';
const childProcess = require('child_process');
const fs = require('fs');
const path = require('path');
const k = require(path.join(__dirname, '../../../tools/web/page_driver.js'));

const [url, , outDir] = process.argv.slice(2);

(async () => {
  const browser = await k.launch();
  let errors = [];
  try {
    const context = await browser.newContext(k.kTablet);
    const page = await context.newPage();
    errors = k.watch(page);

    await page.goto(url);
    console.log(`first frame after ${Math.round(await k.loaded(page))} ms`);
    const fresh = await k.probe(page);
    if (fresh.credit !== 500) k.fail(`a fresh browser starts with $${fresh.credit}, not $500`);

    const after = await k.playRound(page);
    await k.saved(page);
    const shot = path.join(outDir, 'round.png');
    await page.screenshot({ path: shot });
    console.log(`round over: credit $${after.credit_text}; screenshot ${shot}`);

    await page.reload();
    await k.loaded(page);
    const back = await k.until(page, 'the start screen after the reload', (s) => s.screen === 'GameStart', 5000);
    const line = `CURRENT CREDIT $${after.credit_text}`;
    if (!back.texts.includes(line)) {
      k.fail(`after the reload the start screen shows ${JSON.stringify(back.texts)}, not "${line}"`);
    }
    const save = await k.savedRounds(page);
    if (save.credit !== after.credit) k.fail(`the saved credit is not ${after.credit}:\n${save.ini}`);
    if (save.rounds !== 1) k.fail(`the save file counts ${save.rounds} rounds, not 1:\n${save.ini}`);
    const sim = process.env.KENO_SIM;
    if (!sim) k.fail('KENO_SIM names no keno-sim to verify the round with');
    const saveFile = path.join(outDir, 'savedata.ini');
    fs.writeFileSync(saveFile, save.ini);
    const verified = childProcess.spawnSync(sim, ['--verify', saveFile], { encoding: 'utf8' });
    if (verified.status !== 0 || !verified.stdout.includes('1 round: 1 verified')) {
      k.fail(`keno-sim --verify refuses the page's round (status ${verified.status}):\n` +
             `${verified.stdout}${verified.stderr}\n${save.ini}`);
    }
    console.log(`the page's round verifies on the desktop: ${verified.stdout.split('\n')[0]}`);
    await page.screenshot({ path: path.join(outDir, 'reloaded.png') });
    console.log(`after the reload: "${line}"`);

    // Exit cannot close the tab: the page says goodbye.
    await k.touch(page, 'ExitApp');
    await k.waitForPanel(page, /^Thanks for playing Keno\./, 5000);
    await page.waitForSelector('#canvas', { state: 'hidden', timeout: 5000 });
    console.log('exit shows the goodbye');
  } finally {
    await browser.close();
  }
  if (errors.length > 0) k.fail(`the page threw: ${errors.join('; ')}`);
  console.log('web round ok');
})().catch((err) => {
  console.error(`web round FAILED: ${err.message}`);
  process.exit(1);
});
