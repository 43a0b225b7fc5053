// A new build on the server replaces the installed one at the next launch, and no page ever runs
// files of two builds: build A is loaded, played and saved; the server then holds build B (A
// with keno.js changed, named anew by stamp.py), whose worker installs and waits while A's game
// plays on; closed and opened again, the page runs B's files only, B's cache is the only one
// left and the save is intact.
//
//   node new_build.js URL PAGE_DIR OUTPUT_DIR      (playwright-core on NODE_PATH)
'use strict';
const childProcess = require('child_process');
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');
const k = require(path.join(__dirname, '../../../tools/web/page_driver.js'));

const [url, pageDir, outDir] = process.argv.slice(2);
const root = path.join(__dirname, '../../..');

// The build a page folder holds: its name and every file's SHA-256, as its sw.js lists them.
function buildOf(dir) {
  const sw = fs.readFileSync(path.join(dir, 'sw.js'), 'utf8');
  const name = /const BUILD = '([0-9a-f]+)';/.exec(sw);
  const files = /const FILES = (\{[^}]*\});/.exec(sw);
  if (!name || !files) k.fail(`${dir}/sw.js names no build`);
  return { name: name[1], files: JSON.parse(files[1]) };
}

// Build B: the same page with keno.js changed, named and listed again by stamp.py, as the
// build itself does it.
function makeBuild(from, to) {
  fs.cpSync(from, to, { recursive: true });
  fs.appendFileSync(path.join(to, 'keno.js'), '\n// the next build\n');
  const files = fs.readdirSync(to).filter((f) => f !== 'index.html' && f !== 'sw.js');
  childProcess.execFileSync('python3', [
    path.join(root, 'tools/web/stamp.py'), to, path.join(root, 'src/app/web/index.html'),
    path.join(root, 'src/app/web/sw.js'), ...files], { stdio: ['ignore', 'ignore', 'inherit'] });
  return buildOf(to);
}

// Opens the page and records every file of it the page gets (from the worker or the network),
// with its SHA-256.
async function launch(context, label) {
  const page = await context.newPage();
  const errors = k.watch(page, label);
  const got = [];
  page.on('response', (response) => {
    const name = new URL(response.url()).pathname.slice(1) || 'index.html';
    got.push(response.body().then((body) => ({
      name, sha: crypto.createHash('sha256').update(body).digest('base64') }))
      .catch(() => ({ name, sha: null })));
  });
  await page.goto(url);
  await k.loaded(page);
  return { page, errors, got };
}

// Fails unless the page runs build's files only: its name, and every file it got.
async function expectBuild(launched, build, label) {
  const { page, got } = launched;
  const name = await page.evaluate(() => window.kenoBuild);
  if (name !== build.name) k.fail(`${label}: the page runs build ${name}, not ${build.name}`);
  const files = await Promise.all(got);
  for (const file of files) {
    if (!(file.name in build.files)) continue;
    if (file.sha !== build.files[file.name]) {
      k.fail(`${label}: ${file.name} is not build ${build.name}'s (${JSON.stringify(files)})`);
    }
  }
  const names = files.map((f) => f.name);
  for (const needed of ['index.html', 'keno.js', 'keno.wasm', 'keno.data']) {
    if (!names.includes(needed)) k.fail(`${label}: the page never got ${needed} (${names})`);
  }
  console.log(`${label}: build ${name}, ${files.length} files, all its own`);
}

async function cacheNames(page) {
  return page.evaluate(async () => (await caches.keys()).filter((n) => n.startsWith('keno-')).sort());
}

async function expectCaches(page, builds, label) {
  const want = builds.map((b) => `keno-${b.name}`).sort();
  const end = Date.now() + 30000;
  for (;;) {
    const names = await cacheNames(page);
    if (names.join() === want.join()) return;
    if (Date.now() > end) k.fail(`${label}: the caches are ${JSON.stringify(names)}, not ${JSON.stringify(want)}`);
    await page.waitForTimeout(50);
  }
}

// Waits until build's worker has reached stage: 'active' or 'waiting' (installed, its cache
// filled), or 'alone' (active, its cache the only one, and no page holds the game's lock: every
// page of the old build is gone). The registration is looked up at each turn, as the page
// registers its worker only after its first frame.
async function workerOf(page, build, stage, timeoutMs = 60000) {
  const state = await page.evaluate(async ({ name, stage, timeoutMs }) => {
    const cache = `keno-${name}`;
    const end = Date.now() + timeoutMs;
    for (;;) {
      const reg = await navigator.serviceWorker.getRegistration();
      const names = (await caches.keys()).filter((n) => n.startsWith('keno-'));
      const held = (await navigator.locks.query()).held.map((lock) => lock.name);
      let reached = false;
      if (reg && stage === 'waiting') reached = reg.waiting !== null && names.includes(cache);
      if (reg && stage === 'active') reached = reg.active !== null && names.includes(cache);
      // Only the new build's worker deletes the old cache, once it has taken over.
      if (reg && stage === 'alone') {
        reached = reg.active !== null && reg.waiting === null && names.join() === cache &&
                  !held.includes('keno-game');
      }
      if (reached) return 'ok';
      if (Date.now() > end) {
        return JSON.stringify({ installing: reg && reg.installing && reg.installing.state,
                                waiting: reg && reg.waiting && reg.waiting.state,
                                active: reg && reg.active && reg.active.state,
                                caches: names, locks: held });
      }
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
  }, { name: build.name, stage, timeoutMs });
  if (state !== 'ok') k.fail(`build ${build.name}'s worker is not ${stage} after ${timeoutMs / 1000} s: ${state}`);
}

// A page of the site that no worker controls: the test watches the registration, the caches
// and the game's lock from it, and, being no page of either build, it never keeps the old
// worker in place.
async function openWatcher(context) {
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.setBypassServiceWorker', { bypass: true });
  await page.goto(`${url}update-check`);
  if (await page.evaluate(() => navigator.serviceWorker.controller !== null)) {
    k.fail('the watching page is controlled by a worker');
  }
  return page;
}

(async () => {
  const a = buildOf(pageDir);
  const b = makeBuild(pageDir, `${pageDir}-b`);
  if (a.name === b.name) k.fail(`the changed build has the same name ${a.name}`);
  console.log(`build A ${a.name}, build B ${b.name}`);

  const browser = await k.launch();
  const errors = [];
  try {
    const context = await browser.newContext(k.kTablet);
    let run = await launch(context, 'A: ');
    errors.push(run.errors);
    const played = await k.playRound(run.page);
    await k.saved(run.page);
    await workerOf(run.page, a, 'active');
    await expectBuild(run, a, 'first launch');
    await expectCaches(run.page, [a], 'first launch');

    // The server now holds build B. The browser finds it when it checks for an update; asked
    // from the game's own page, Chromium under Playwright never sends that check (see
    // docs/web.md), so another page of the same origin asks, as the browser itself would.
    fs.renameSync(pageDir, `${pageDir}-a`);
    fs.renameSync(`${pageDir}-b`, pageDir);
    const watcher = await openWatcher(context);
    await watcher.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
    await workerOf(watcher, b, 'waiting');
    await expectCaches(watcher, [a, b], 'B installed');
    // B waits while a page of A is open: the running game keeps its build.
    const running = await k.probe(run.page);
    if (running.credit !== played.credit) k.fail(`the running game's credit became $${running.credit}`);
    await expectBuild(run, a, 'A, with B waiting');
    await workerOf(watcher, b, 'waiting', 0);
    // The game closes. The browser lets go of a closed page some time later (seconds on a
    // loaded machine); a page opened before that is one more page of build A, not the next
    // launch. Once A's last page is gone B takes over and deletes A's cache, and the game's
    // lock is free.
    const closed = Date.now();
    await run.page.close();
    await workerOf(watcher, b, 'alone');
    console.log(`B took over ${Date.now() - closed} ms after A's page closed`);
    await watcher.close();

    run = await launch(context, 'B: ');
    errors.push(run.errors);
    await expectBuild(run, b, 'next launch');
    await expectCaches(run.page, [b], 'next launch');
    const start = await k.until(run.page, 'the start screen', (s) => s.screen === 'GameStart', 30000);
    const line = `CURRENT CREDIT $${played.credit_text}`;
    if (!start.texts.includes(line)) k.fail(`build B shows ${JSON.stringify(start.texts)}, not "${line}"`);
    const save = await k.savedRounds(run.page);
    if (save.rounds !== 1) k.fail(`build B's save counts ${save.rounds} rounds, not 1:\n${save.ini}`);
    await run.page.screenshot({ path: path.join(outDir, 'new_build.png') });
  } finally {
    await browser.close();
  }
  const thrown = errors.flat();
  if (thrown.length > 0) k.fail(`the page threw: ${thrown.join('; ')}`);
  console.log('web new build ok');
})().catch((err) => {
  console.error(`web new build FAILED: ${err.message}`);
  process.exit(1);
});
