// Drives the browser page in headless Chromium for its tests and measurements: starts the
// browser, waits for the game's first frame, reads the game's state, taps its buttons and plays
// a round. Needs playwright-core on NODE_PATH.
'use strict';
const { chromium } = require('playwright-core');

// The landscape screen's size and the centres of a few of its buttons, for a test that taps before
// it may ask the game anything; touch and click ask the game where its controls stand now.
const kLogicalWidth = 960;
const kLogicalHeight = 600;
const kButtons = {
  Play: [350 + 130, 440 + 45],
  ExitApp: [790 + 80, 534 + 28],
  QuickPick: [290 + 60, 52 + 25],
  BetMax: [665 + 60, 52 + 25],
  SpeedPick: [790 + 60, 52 + 25],
  StartRoll: [790 + 75, 548 + 25],
};
// A phone on its side: a touch screen with twice as many pixels as CSS pixels.
const kTablet = { viewport: { width: 1200, height: 800 }, deviceScaleFactor: 2, hasTouch: true };
// A phone of 390 x 844 CSS pixels at scale 3, held sideways (kUpright: held upright).
const kPhone = { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };
const kUpright = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };

function fail(message) {
  throw new Error(message);
}

// With `autoplay` (the default) the page may play sound before the player touches it; without,
// the browser keeps sound off until a real gesture, as browsers do for everyone.
async function launch({ autoplay = true } = {}) {
  const args = ['--disable-gpu', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync'];
  if (autoplay) args.push('--autoplay-policy=no-user-gesture-required');
  return chromium.launch({
    executablePath: '/usr/bin/chromium',
    // Chromium's sandbox cannot run as root.
    chromiumSandbox: process.getuid() !== 0,
    args,
  });
}

// Logs the page's console and collects its uncaught errors.
function watch(page, label = '') {
  const errors = [];
  page.on('console', (msg) => console.log(`${label}console.${msg.type()}: ${msg.text()}`));
  page.on('pageerror', (err) => errors.push(err.message));
  return errors;
}

// The game's state (Module.kenoProbe), checking that the font holds every glyph on screen.
async function probe(page) {
  const state = await page.evaluate(() => Module.kenoProbe());
  if (state.missing_glyphs) fail(`the page's font lacks "${state.missing_glyphs}" (texts: ${JSON.stringify(state.texts)})`);
  return state;
}

// Polls the game's state until test passes, or fails after timeoutMs. The deadlines only bound a
// failing run: they are generous, so that a loaded machine, whose frames come late, never fails a
// good one.
async function until(page, what, test, timeoutMs) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const state = await probe(page);
    if (test(state)) return state;
    if (Date.now() > end) fail(`timed out waiting for ${what}; the game shows ${JSON.stringify(state)}`);
    await page.waitForTimeout(50);
  }
}

// Where a point of the logical screen lies on the page: the game letterboxes its screen, of the
// size the arrangement on show has (960 x 600 until told), into the canvas, which fills the
// viewport.
async function pagePoint(page, [x, y], view = [kLogicalWidth, kLogicalHeight]) {
  const box = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  });
  const [width, height] = view;
  const scale = Math.min(box.width / width, box.height / height);
  const left = box.left + (box.width - width * scale) / 2;
  const top = box.top + (box.height - height * scale) / 2;
  return [left + x * scale, top + y * scale];
}

// The centre of the named control on the page, where the game places it now.
async function controlPoint(page, name) {
  const state = await probe(page);
  const box = state.controls[name];
  if (!box) fail(`no control ${name} on the screen; it has ${Object.keys(state.controls).join(', ')}`);
  return pagePoint(page, [box[0] + box[2] / 2, box[1] + box[3] / 2],
                   [state.view_width, state.view_height]);
}

async function touch(page, name) {
  const [x, y] = await controlPoint(page, name);
  await page.touchscreen.tap(x, y);
}

async function click(page, name) {
  const [x, y] = await controlPoint(page, name);
  await page.mouse.click(x, y);
}

// Waits until the game's first frame is visible; returns the page's time of it.
async function loaded(page, timeoutMs = 120000) {
  try {
    await page.waitForFunction(() => window.kenoFirstFrameMs !== undefined, null, { timeout: timeoutMs });
  } catch (err) {
    const status = await page.evaluate(() => document.getElementById('status').textContent).catch(() => '?');
    fail(`no first frame after ${timeoutMs / 1000} s; the page says "${await panelText(page).catch(() => '?')}", ` +
         `its status "${status}" (${err.message})`);
  }
  return page.evaluate(() => window.kenoFirstFrameMs);
}

async function saved(page) {
  await page.waitForFunction(() => !Module.kenoSavePending(), null, { timeout: 30000 });
}

// The text of the message the page shows instead of the game ('' when none shows).
async function panelText(page) {
  return page.evaluate(() => (document.body.classList.contains('panel')
    ? document.getElementById('panel-text').textContent : ''));
}

async function waitForPanel(page, pattern, timeoutMs = 10000) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const text = await panelText(page);
    if (pattern.test(text)) return text;
    if (Date.now() > end) fail(`timed out waiting for the message ${pattern}; the page says "${text}"`);
    await page.waitForTimeout(50);
  }
}

function iniValue(text, key) {
  const match = new RegExp(`^${key}\\s*=\\s*(\\S+)`, 'm').exec(text);
  return match ? Number(match[1]) : undefined;
}

async function savedRounds(page) {
  const ini = await page.evaluate(() => Module.kenoSaveText());
  return { ini, credit: iniValue(ini, 'credit'),
           rounds: (iniValue(ini, 'wins') || 0) + (iniValue(ini, 'losses') || 0) };
}

// From the start screen to the game screen.
async function enterGame(page) {
  await until(page, 'the start screen', (s) => s.screen === 'GameStart', 30000);
  await touch(page, 'Play');
  await until(page, 'the game screen', (s) => s.screen === 'ClassicRoom', 30000);
}

// On the game screen: the fastest speed, the largest bet, a quick pick and Start. Returns once
// Start has taken the bet (the draw runs on).
async function startRound(page) {
  // A mouse click is a tap as well as a touch is.
  // The fastest speed is the last, speedpick `drawspeeds`.
  for (let tries = 0; ; ++tries) {
    const { speedpick, drawspeeds } = await probe(page);
    if (speedpick === drawspeeds) break;
    if (!(tries < drawspeeds)) throw new Error(`SpeedPick stays at ${speedpick}`);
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
  return started;
}

// Plays one round from the start screen or the game screen; returns the state at its end.
async function playRound(page) {
  if ((await probe(page)).screen !== 'ClassicRoom') await enterGame(page);
  await startRound(page);
  return until(page, 'the round to end', (s) => s.ispicking === 0, 60000);
}

module.exports = {
  kLogicalWidth, kLogicalHeight, kButtons, kTablet, kPhone, kUpright, fail, launch, watch, probe, until,
  controlPoint, touch, click, loaded, saved, panelText, waitForPanel, iniValue, savedRounds, enterGame, startRound, playRound,
};
