// The page without sight of the canvas and without a pointer: its accessibility tree names the
// game's controls, and a whole round plays through it by keyboard alone (Tab, the arrows, Enter):
// Play, Bet Max, five numbers, Start. The status region tells every ball and then the result, in
// order and each once. axe-core finds no violation on either screen, Lighthouse's accessibility
// audit scores 100 on both, the page may be zoomed, and the browser's reduced-motion setting
// calms the game's motion.
//
//   node access.js URL PAGE_DIR OUTPUT_DIR      (playwright-core on NODE_PATH)
'use strict';
const path = require('path');
const { execFileSync } = require('child_process');
const k = require(path.join(__dirname, '../../../tools/web/page_driver.js'));

const [url, , outDir] = process.argv.slice(2);
// The tools live in the cache beside playwright-core's (the test itself runs with a HOME of its
// own).
const cache = path.resolve(process.env.NODE_PATH.split(':')[0], '..', '..', '..');
const modules = execFileSync(path.join(__dirname, '../../../tools/web/access-tools.sh'),
                             { env: { ...process.env, XDG_CACHE_HOME: cache } })
  .toString().trim().split('\n').pop();
const axePath = path.join(modules, 'axe-core', 'axe.min.js');

async function access(page) {
  return page.evaluate(() => JSON.parse(UTF8ToString(Module._keno_access_snapshot())));
}

async function said(page) {
  return page.evaluate(() => Module.kenoSaid());
}

// Waits until the game's focus ring stands on `name` and the page's focus with it.
async function focusedOn(page, name) {
  await page.waitForFunction((want) => {
    const active = document.activeElement;
    return active && active.getAttribute('data-name') === want;
  }, name, { timeout: 10000 }).catch(async () => {
    const active = await page.evaluate(() => document.activeElement && document.activeElement.outerHTML);
    k.fail(`the page's focus is not on ${name} but on ${active}`);
  });
}

async function press(page, key, times = 1) {
  for (let i = 0; i < times; ++i) {
    await page.keyboard.press(key);
    await page.waitForTimeout(40);
  }
}

async function axeViolations(page, label) {
  await page.addScriptTag({ path: axePath });
  const result = await page.evaluate(() => axe.run(document, { resultTypes: ['violations'] }));
  return result.violations.map((v) => `${label}: ${v.id} (${v.nodes.length}): ${v.help}`);
}

// Lighthouse's accessibility audit of the page as it stands, in a browser of its own with a
// debugging port (Lighthouse drives it through the DevTools protocol).
async function lighthouseScores() {
  const { default: lighthouse, snapshot } = await import(path.join(modules, 'lighthouse', 'core', 'index.js'));
  const puppeteer = require(path.join(modules, 'puppeteer-core'));
  const browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    args: ['--disable-gpu', '--no-first-run', '--autoplay-policy=no-user-gesture-required'].concat(
      process.getuid() === 0 ? ['--no-sandbox'] : []),
    defaultViewport: { width: 1200, height: 750 },
  });
  try {
    const page = await browser.newPage();
    await page.goto(url);
    const wait = (what, test) => page.waitForFunction(test, { timeout: 30000 }).catch((err) => {
      k.fail(`Lighthouse's browser: no ${what} (${err.message})`);
    });
    await wait('first frame', () => window.kenoFirstFrameMs !== undefined);
    await wait('accessibility layer', () => document.querySelector('#keno-controls button'));
    const flags = { onlyCategories: ['accessibility'] };
    const start = await snapshot(page, { flags });
    // Into the game by the keyboard, a key at a time and each stop reached before the next key:
    // on a busy machine several keys can otherwise land in one frame of the game.
    const key = async (name) => {
      await page.keyboard.press(name);
      await new Promise((resolve) => setTimeout(resolve, 40));
    };
    const focusOn = (name) => page.waitForFunction((want) => {
      const active = document.activeElement;
      return active && active.getAttribute('data-name') === want;
    }, { timeout: 30000 }, name).catch(() => k.fail(`Lighthouse's browser: the focus never reached ${name}`));
    await key('Tab');
    await focusOn('De1');
    await page.keyboard.down('Shift');
    for (let i = 0; i < 3; ++i) await key('Tab');
    await page.keyboard.up('Shift');
    await focusOn('Play');
    await key('Enter');
    await wait('game screen', () => JSON.parse(UTF8ToString(Module._keno_access_snapshot())).screen === 'ClassicRoom');
    await new Promise((resolve) => setTimeout(resolve, 500));
    const game = await snapshot(page, { flags });
    const describe = (lhr) => {
      const failing = Object.values(lhr.audits).filter((a) => a.score === 0).map((a) => a.id);
      return { score: Math.round(lhr.categories.accessibility.score * 100), failing };
    };
    return { start: describe(start.lhr), game: describe(game.lhr) };
  } finally {
    await browser.close();
  }
}

// The commitment line the canvas shows ("ROUND 12: 649bb054", or "#12" over "649bb054"), read
// in the tree as "ROUND: 12, commitment 649bb054"; a problem, or null.
async function commitmentRead(page, tree) {
  const shown = /(?:ROUND |#)(\d+)(?:: |\n)([0-9a-f]{8})(?:\n|$)/.exec((await k.probe(page)).texts.join('\n'));
  if (!shown) return 'the canvas shows no commitment line';
  const want = `ROUND: ${shown[1]}, commitment ${shown[2]}`;
  return tree.includes(want) ? null : `the tree does not read the commitment line "${want}":\n${tree}`;
}

(async () => {
  const problems = [];
  const browser = await k.launch();
  let errors = [];
  try {
    const context = await browser.newContext({ viewport: { width: 1200, height: 750 }, reducedMotion: 'reduce' });
    const page = await context.newPage();
    errors = k.watch(page);
    await page.goto(url);
    await k.loaded(page);
    await page.waitForFunction(() => document.querySelector('#keno-controls button'), null, { timeout: 30000 });

    // The page may be zoomed.
    const viewport = await page.evaluate(() => document.querySelector('meta[name=viewport]').content);
    if (/user-scalable\s*=\s*no|maximum-scale\s*=\s*1(\D|$)/.test(viewport)) {
      problems.push(`the page forbids zooming: ${viewport}`);
    }
    // The browser asks for reduced motion: the game's motion is calm.
    const calm = (await access(page)).calm;
    if (calm !== true) problems.push('prefers-reduced-motion does not calm the motion');

    const start = await page.locator('main').ariaSnapshot();
    for (const want of ['button "PLAY"', 'button "EXIT"', 'button "1¢" [pressed]', 'status']) {
      if (!start.includes(want)) problems.push(`the start screen's tree lacks ${want}:\n${start}`);
    }
    problems.push(...await axeViolations(page, 'start screen'));

    // The ring starts on the first coin; three stops back from there is Play.
    await press(page, 'Tab');
    await focusedOn(page, 'De1');
    await press(page, 'Shift+Tab', 3);
    await focusedOn(page, 'Play');
    await press(page, 'Enter');
    await k.until(page, 'the game screen', (s) => s.screen === 'ClassicRoom', 30000);
    await focusedOn(page, 'QuickPick');

    const game = await page.locator('main').ariaSnapshot();
    const cells = (game.match(/button "\d+"/g) || []).length;
    if (cells !== 80) problems.push(`the game screen's tree holds ${cells} numbers, not 80:\n${game}`);
    for (const want of ['button "BET ONE, bet 0 credits"', 'button "START" [disabled]', 'button "SOUND" [pressed]']) {
      if (!game.includes(want)) problems.push(`the game screen's tree lacks ${want}`);
    }
    problems.push(...await axeViolations(page, 'game screen'));
    const commitment = await commitmentRead(page, game);
    if (commitment) problems.push(commitment);

    // Bet Max is three stops on; the board is the fourth stop after it.
    await press(page, 'Tab', 3);
    await focusedOn(page, 'BetMax');
    await press(page, 'Enter');
    await k.until(page, 'the bet', (s) => s.bet === 10, 10000);
    await press(page, 'Tab', 4);
    await focusedOn(page, 'Normal1');
    await press(page, 'Enter');
    for (let i = 0; i < 4; ++i) {
      await press(page, 'ArrowRight');
      await press(page, 'Enter');
    }
    await k.until(page, 'five marks', (s) => s.numberspicked === 5, 10000);
    const marked = await page.locator('[data-name="Normal3"]').getAttribute('aria-pressed');
    if (marked !== 'true') problems.push(`a marked number is not pressed (aria-pressed ${marked})`);
    // From the board: the credit field, the recall, the figures and auto-play, then Start.
    await press(page, 'Tab', 5);
    await focusedOn(page, 'StartRoll');
    const before = await k.probe(page);
    await press(page, 'Enter');
    await k.until(page, 'the round to start', (s) => s.ispicking === 1, 10000);
    const after = await k.until(page, 'the round to end', (s) => s.ispicking === 0, 120000);
    await page.waitForTimeout(300);
    await page.screenshot({ path: path.join(outDir, 'round.png') });

    const lines = await said(page);
    const balls = lines.filter((line) => line.startsWith('ball '));
    const numbered = balls.map((line) => Number(/^ball (\d+):/.exec(line)[1]));
    if (balls.length !== 20 || numbered.some((n, i) => n !== i + 1)) {
      problems.push(`the balls told are not 1 to 20 each once: ${JSON.stringify(balls)}`);
    }
    const result = lines.findIndex((line) => /^(won \d+ credits?|no win), /.test(line));
    const lastBall = lines.lastIndexOf(balls[balls.length - 1]);
    if (result < 0 || result < lastBall) problems.push(`no result after the last ball: ${JSON.stringify(lines)}`);
    if (!lines.some((line) => line === '5 spots marked, bet 10 credits')) {
      problems.push(`the marks and the bet were not told: ${JSON.stringify(lines)}`);
    }
    const credit = after.credit_text;
    if (result >= 0 && !lines[result].endsWith(`credit ${(await access(page)).fields[0].value}`)) {
      problems.push(`the result "${lines[result]}" does not end with the credit (${credit})`);
    }
    if (Math.abs(after.credit - before.credit) > 1000) problems.push('the round did not play');
    // The commitment line now commits to the next round, and reads so.
    const next = await commitmentRead(page, await page.locator('main').ariaSnapshot());
    if (next) problems.push(`after the round: ${next}`);
    console.log(`told: ${lines.length} lines, the result "${lines[result]}"`);
  } finally {
    await browser.close();
  }
  if (errors.length > 0) problems.push(`the page threw: ${errors.join('; ')}`);

  const scores = await lighthouseScores();
  console.log(`Lighthouse accessibility: start screen ${scores.start.score}, game screen ${scores.game.score}`);
  for (const [screen, { score, failing }] of Object.entries(scores)) {
    if (score !== 100) problems.push(`Lighthouse scores the ${screen} screen ${score}: ${failing.join(', ')}`);
  }
  if (problems.length > 0) k.fail(problems.join('\n'));
  console.log('web access ok');
})().catch((err) => {
  console.error(`web access FAILED: ${err.message}`);
  process.exit(1);
});
