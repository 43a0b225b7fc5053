// Plays one round of the browser build in headless Chromium and checks that its save survives a
// reload: Play, BetMax, QuickPick, the fastest speed, Start; wait for the round; screenshot;
// reload; the start screen shows the credit the round left, read back from IndexedDB.
//
//   node play_round.js URL OUTPUT_DIR      (playwright-core on NODE_PATH)
'use strict';
const fs = require('fs');
const path = require('path');
const { chromium } = require('playwright-core');

const [url, outDir] = process.argv.slice(2);
const kLogicalWidth = 960;
const kLogicalHeight = 600;
// The centres of the buttons on the 960 x 600 screen: position plus half the picture's size.
const kButtons = {
  Play: [350 + 130, 440 + 45],
  ExitApp: [790 + 80, 534 + 28],
  QuickPick: [290 + 60, 52 + 25],
  BetMax: [665 + 60, 52 + 25],
  SpeedPick: [790 + 60, 52 + 25],
  StartRoll: [790 + 75, 548 + 25],
};

function fail(message) {
  throw new Error(message);
}

async function probe(page) {
  return page.evaluate(() => Module.kenoProbe());
}

// Polls the game until `test` holds. The deadlines only bound a failing run: they are generous,
// so that a loaded machine, whose frames come late, never fails a good one.
async function until(page, what, test, timeoutMs) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const state = await probe(page);
    if (test(state)) return state;
    if (Date.now() > end) fail(`timed out waiting for ${what}; the game shows ${JSON.stringify(state)}`);
    await page.waitForTimeout(50);
  }
}

// Where a point of the logical screen lies on the page: the game letterboxes itself into the
// canvas, which fills the viewport.
async function pagePoint(page, [x, y]) {
  const box = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  });
  const scale = Math.min(box.width / kLogicalWidth, box.height / kLogicalHeight);
  const left = box.left + (box.width - kLogicalWidth * scale) / 2;
  const top = box.top + (box.height - kLogicalHeight * scale) / 2;
  return [left + x * scale, top + y * scale];
}

async function touch(page, name) {
  const [x, y] = await pagePoint(page, kButtons[name]);
  await page.touchscreen.tap(x, y);
}

async function click(page, name) {
  const [x, y] = await pagePoint(page, kButtons[name]);
  await page.mouse.click(x, y);
}

async function loaded(page) {
  await page.waitForFunction(() => window.kenoFirstFrameMs !== undefined, null, { timeout: 120000 });
  return page.evaluate(() => window.kenoFirstFrameMs);
}

async function saved(page) {
  await page.waitForFunction(() => !Module.kenoSavePending(), null, { timeout: 30000 });
}

function iniValue(text, key) {
  const match = new RegExp(`^${key}\\s*=\\s*(\\S+)`, 'm').exec(text);
  return match ? Number(match[1]) : undefined;
}

async function playRound(page) {
  await until(page, 'the start screen', (s) => s.screen === 'GameStart', 30000);
  await touch(page, 'Play');
  await until(page, 'the game screen', (s) => s.screen === 'ClassicRoom', 30000);

  // A mouse click is a tap as well as a touch is.
  for (let i = 0; i < 3; ++i) {
    const { speedpick } = await probe(page);
    if (speedpick === 3) break;
    await click(page, 'SpeedPick');
    await until(page, 'the next speed', (s) => s.speedpick !== speedpick, 30000);
  }
  await touch(page, 'BetMax');
  await until(page, 'the bet', (s) => s.bet === 10, 30000);
  await touch(page, 'QuickPick');
  // The pick places its numbers one a frame; Start waits until it is done.
  let last = -1;
  await until(page, 'the quick pick', (s) => {
    const settled = s.numberspicked >= 2 && s.numberspicked === last;
    last = s.numberspicked;
    return settled;
  }, 30000);
  const before = await probe(page);
  // A Start during the pick is refused, and so is one during the round: tap until one is taken.
  const startBy = Date.now() + 30000;
  for (;;) {
    await touch(page, 'StartRoll');
    try {
      await until(page, 'the round to start', (s) => s.ispicking === 1, 1500);
      break;
    } catch (error) {
      if (Date.now() > startBy) throw error;
    }
  }
  const started = await probe(page);
  if (Math.abs(started.credit - (before.credit - 0.1)) > 1e-9) {
    fail(`Start took ${before.credit - started.credit}, not the bet of $0.10`);
  }
  return until(page, 'the round to end', (s) => s.ispicking === 0, 60000);
}

(async () => {
  fs.mkdirSync(outDir, { recursive: true });
  const browser = await chromium.launch({
    executablePath: '/usr/bin/chromium',
    args: ['--disable-gpu', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync', '--autoplay-policy=no-user-gesture-required'],
  });
  const errors = [];
  try {
    // A phone on its side: a touch screen with twice as many pixels as CSS pixels.
    const context = await browser.newContext({
      viewport: { width: 1200, height: 800 }, deviceScaleFactor: 2, hasTouch: true,
    });
    const page = await context.newPage();
    page.on('console', (msg) => console.log(`console.${msg.type()}: ${msg.text()}`));
    page.on('pageerror', (err) => errors.push(err.message));

    await page.goto(url);
    console.log(`first frame after ${Math.round(await loaded(page))} ms`);
    const fresh = await probe(page);
    if (fresh.credit !== 500) fail(`a fresh browser starts with $${fresh.credit}, not $500`);

    const after = await playRound(page);
    await saved(page);
    const shot = path.join(outDir, 'round.png');
    await page.screenshot({ path: shot });
    console.log(`round over: credit $${after.credit_text}; screenshot ${shot}`);

    await page.reload();
    await loaded(page);
    const back = await until(page, 'the start screen after the reload', (s) => s.screen === 'GameStart', 30000);
    const line = `CURRENT CREDIT $${after.credit_text}`;
    if (!back.texts.includes(line)) {
      fail(`after the reload the start screen shows ${JSON.stringify(back.texts)}, not "${line}"`);
    }
    const ini = await page.evaluate(() => Module.kenoSaveText());
    if (iniValue(ini, 'credit') !== after.credit) fail(`the saved credit is not ${after.credit}:\n${ini}`);
    const rounds = (iniValue(ini, 'wins') || 0) + (iniValue(ini, 'losses') || 0);
    if (rounds !== 1) fail(`the save file counts ${rounds} rounds, not 1:\n${ini}`);
    await page.screenshot({ path: path.join(outDir, 'reloaded.png') });
    console.log(`after the reload: "${line}"`);

    // Exit cannot close the tab: the page says goodbye.
    await touch(page, 'ExitApp');
    await page.waitForSelector('#goodbye', { state: 'visible', timeout: 30000 });
    await page.waitForSelector('#canvas', { state: 'hidden', timeout: 30000 });
    console.log('exit shows the goodbye');
  } finally {
    await browser.close();
  }
  if (errors.length > 0) fail(`the page threw: ${errors.join('; ')}`);
  console.log('web round ok');
})().catch((err) => {
  console.error(`web round FAILED: ${err.message}`);
  process.exit(1);
});
