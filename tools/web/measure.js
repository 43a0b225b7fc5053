// Measures the page in headless Chromium, each load in a fresh profile (an empty IndexedDB,
// nothing cached): what a first visit downloads, as the server counts it; the median time from
// navigation to the game's first visible picture over RUNS loads, and over 3 with the CPU slowed
// down 4 times, with the longest task before it, and from the Play tap to the game screen; the
// main thread's time per frame during a draw on a phone (844 x 390 CSS pixels at scale 3) with
// the CPU slowed down 4 times, canvas capped or not; then the main thread's busy time a second
// and the frames a second idle on each screen and during the draw, beside an empty page that
// clears a canvas of the same size once per animation frame, at full speed and slowed down 4x
// (medians of up to 3 runs, the ratio to the empty page taken run by run).
//
//   node measure.js URL PAGE_DIR SERVER_LOG [RUNS [idle|start|all] [OTHER_URL]]
//                                                              (playwright-core on NODE_PATH)
//
// SERVER_LOG is the log of the server at URL (tools/web/serve.sh --log). With `idle` it measures
// only the page idle beside an empty page; with `start` only the loads (first frame, long tasks).
// With OTHER_URL, another build of the page served there, the loads of both alternate and the
// start figures are printed for each.
'use strict';
const fs = require('fs');
const path = require('path');
const k = require('./page_driver.js');

const [url, pageDir, serverLog, runsText, only, againstUrl] = process.argv.slice(2);
const runs = Number(runsText || 9);
// The idle figures are taken this many times (each run the empty page, then the game).
const idleRuns = Math.max(1, Math.min(runs, 3));

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

// The main thread's busy time per frame while the balls are drawn: Chromium's TaskDuration
// over a few seconds of the draw, divided by the game's frames in them.
async function frameTime(browser, url, cap) {
  const context = await browser.newContext(k.kPhone);
  if (cap) await context.addInitScript((c) => { window.kenoCanvasCap = c; }, cap);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Performance.enable');
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  await page.goto(url);
  await k.loaded(page, 60000);
  await k.enterGame(page);
  await k.startRound(page);
  const busy = async () => {
    const metrics = (await cdp.send('Performance.getMetrics')).metrics;
    const value = (name) => metrics.find((m) => m.name === name).value;
    return [value('TaskDuration'), value('ScriptDuration')];
  };
  const canvas = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    return [c.width, c.height];
  });
  const t0 = await busy();
  const f0 = (await k.probe(page)).frame;
  await page.waitForTimeout(3000);
  const t1 = await busy();
  const f1 = (await k.probe(page)).frame;
  await context.close();
  const frames = f1 - f0;
  const perFrame = (i) => (1000 * (t1[i] - t0[i]) / frames).toFixed(1);
  return `canvas ${canvas.join(' x ')}: main thread busy ${perFrame(0)} ms a frame, ` +
         `${perFrame(1)} ms of it script, over ${frames} frames in 3 s`;
}

// A page that does nothing but clear a WebGL canvas of the same size once per animation frame:
// what any page that draws every frame costs at least.
const kEmptyPage = `<!doctype html><html><head><meta name="viewport" content="width=device-width">
<style>html, body { margin: 0; height: 100%; overflow: hidden; background: #000; }
canvas { position: fixed; width: 100vw; height: 100vh; }</style></head>
<body><canvas id="canvas"></canvas><script>
const canvas = document.getElementById('canvas');
const ratio = Math.min(devicePixelRatio, 2);
canvas.width = Math.round(innerWidth * ratio);
canvas.height = Math.round(innerHeight * ratio);
const gl = canvas.getContext('webgl');
function frame() { gl.clearColor(0, 0.2, 0.1, 1); gl.clear(gl.COLOR_BUFFER_BIT); requestAnimationFrame(frame); }
requestAnimationFrame(frame);
</script></body></html>`;

// Counts animation frames, and those in which the page called WebGL (counting wraps every WebGL
// call, so it is done in runs of its own, not in those that time the main thread).
function countFrames(countGl) {
  window.kenoFrames = 0;
  window.kenoGlFrames = 0;
  window.kenoGlCalls = 0;
  window.kenoGlByName = {};
  let called = false;
  if (countGl) {
    for (const type of [window.WebGLRenderingContext, window.WebGL2RenderingContext]) {
      if (!type) continue;
      for (const name of Object.getOwnPropertyNames(type.prototype)) {
        const property = Object.getOwnPropertyDescriptor(type.prototype, name);
        if (typeof property.value !== 'function' || /^(get|is)/.test(name)) continue;
        const call = property.value;
        type.prototype[name] = function (...args) {
          called = true;
          ++window.kenoGlCalls;
          window.kenoGlByName[name] = (window.kenoGlByName[name] || 0) + 1;
          return call.apply(this, args);
        };
      }
    }
  }
  const tick = () => {
    ++window.kenoFrames;
    if (called) ++window.kenoGlFrames;
    called = false;
    requestAnimationFrame(tick);
  };
  requestAnimationFrame(tick);
}

// The page idle (or drawing) for `seconds`: the main thread's busy milliseconds a second and the
// animation frames a second; with `countGl` instead the frames that called WebGL, and the calls.
async function sample(page, cdp, seconds) {
  const read = async () => {
    const metrics = (await cdp.send('Performance.getMetrics')).metrics;
    const frames = await page.evaluate(() => [window.kenoFrames, window.kenoGlFrames, window.kenoGlCalls]);
    const byName = await page.evaluate(() => ({ ...window.kenoGlByName }));
    return { busy: metrics.find((m) => m.name === 'TaskDuration').value, frames, byName };
  };
  const a = await read();
  const start = Date.now();
  await page.waitForTimeout(seconds * 1000);
  const b = await read();
  const elapsed = (Date.now() - start) / 1000;
  const frames = b.frames[0] - a.frames[0];
  const byName = Object.entries(b.byName).map(([name, n]) => [name, n - (a.byName[name] || 0)])
    .filter(([, n]) => n > 0).sort((x, y) => y[1] - x[1]);
  return { byName, busyPerSecond: 1000 * (b.busy - a.busy) / elapsed, fps: frames / elapsed, frames,
           glFrames: b.frames[1] - a.frames[1], glCalls: b.frames[2] - a.frames[2] };
}

// The empty page and the game on each screen, idle and during the draw, on the phone, at full
// speed or with the CPU slowed down `throttle` times.
async function idleFigures(browser, url, throttle, countGl, seconds) {
  const open = async () => {
    const context = await browser.newContext(k.kPhone);
    await context.addInitScript(countFrames, countGl);
    await context.route('**/empty-frame.html', (route) => route.fulfill({ contentType: 'text/html', body: kEmptyPage }));
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Performance.enable');
    if (throttle > 1) await cdp.send('Emulation.setCPUThrottlingRate', { rate: throttle });
    return { context, page, cdp };
  };
  const rows = [];
  const empty = await open();
  await empty.page.goto(new URL('empty-frame.html', url).href);
  await empty.page.waitForTimeout(1000);
  rows.push(['empty page', await sample(empty.page, empty.cdp, seconds)]);
  await empty.context.close();

  const game = await open();
  await game.page.goto(url);
  await k.loaded(game.page, 120000);
  // The art of the other screens is made in idle turns after the start: let it finish.
  const made = await k.until(game.page, 'the art made ahead', (s) => !(s.art_left > 0), 300000);
  // A build that does not tell (before the pictures were made a few shapes a turn) had made
  // them all within 5 seconds.
  await game.page.waitForTimeout(made.art_left === undefined ? 5000 : 1000);
  rows.push(['start screen', await sample(game.page, game.cdp, seconds)]);
  await k.enterGame(game.page);
  await game.page.waitForTimeout(2000);
  rows.push(['game screen', await sample(game.page, game.cdp, seconds)]);
  await k.startRound(game.page);
  rows.push(['during the draw', await sample(game.page, game.cdp, Math.min(seconds, 2))]);
  await game.context.close();
  return rows;
}

function printIdle(title, rows, countGl) {
  console.log(title);
  const base = rows[0][1].busyPerSecond;
  for (const [label, r] of rows) {
    const figures = countGl
      ? `${r.glFrames} of ${r.frames} frames called WebGL, ${(r.glCalls / Math.max(1, r.frames)).toFixed(1)} calls a frame`
      : `main thread busy ${Math.round(r.busyPerSecond)} ms a second (${(r.busyPerSecond / base).toFixed(2)}x the empty page), ` +
        `${r.fps.toFixed(1)} frames a second`;
    console.log(`  ${label.padEnd(16)} ${figures}`);
    if (countGl) {
      const perFrame = r.byName.map(([name, n]) => `${name} ${(n / Math.max(1, r.frames)).toFixed(1)}`);
      if (perFrame.length) console.log(`    by call, a frame: ${perFrame.join(', ')}`);
    }
  }
}

// The same figures over several runs, each the empty page then the game: the median of each
// row's busy time and frames a second, and the median of the ratios taken run by run (the
// machine's load moves both of a run's figures alike).
async function printIdleRuns(title, browser, throttle, repeats) {
  // With another build, its runs alternate with this build's.
  const builds = againstUrl ? [['this build', url], ['the other build', againstUrl]] : [['', url]];
  const runsOf = builds.map(() => []);
  for (let i = 0; i < repeats; ++i) {
    for (const [b, [, at]] of builds.entries()) runsOf[b].push(await idleFigures(browser, at, throttle, false, 5));
  }
  for (const [b, [build]] of builds.entries()) printRuns(build ? `${title}, ${build}` : title, runsOf[b]);
}

function printRuns(title, runs) {
  console.log(`${title} (medians of ${runs.length} runs, the ratios run by run in brackets)`);
  runs[0].forEach(([label], row) => {
    const busy = runs.map((rows) => rows[row][1].busyPerSecond);
    const ratios = runs.map((rows) => rows[row][1].busyPerSecond / rows[0][1].busyPerSecond);
    const fps = runs.map((rows) => rows[row][1].fps);
    console.log(`  ${label.padEnd(16)} main thread busy ${Math.round(median(busy))} ms a second, ` +
                `${median(ratios).toFixed(2)}x the empty page (${ratios.map((r) => r.toFixed(2)).join(', ')}), ` +
                `${median(fps).toFixed(1)} frames a second (${fps.map((f) => f.toFixed(1)).join(', ')})`);
  });
}

// Records the page's long tasks (over 50 ms) as they end.
function watchLongTasks() {
  window.kenoLongTasks = [];
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) {
      window.kenoLongTasks.push({ start: entry.startTime, duration: entry.duration });
    }
  }).observe({ type: 'longtask', buffered: true });
}

function longest(tasks, from, to) {
  return tasks.filter((t) => t.start >= from && t.start < to).reduce((most, t) => Math.max(most, t.duration), 0);
}

// One load in a fresh profile: the time of the first visible frame and the longest task before it;
// with `play`, also the longest task from a tap on Play to the game screen's first frame.
async function freshLoad(browser, throttle, play, at = url) {
  const context = await browser.newContext(k.kTablet);
  await context.addInitScript(watchLongTasks);
  const page = await context.newPage();
  if (throttle > 1) {
    const cdp = await context.newCDPSession(page);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: throttle });
  }
  await page.goto(at);
  const firstFrame = await k.loaded(page, 120000);
  // A task that runs while the frame is shown ends after it: wait for the tasks to be reported.
  await page.waitForTimeout(500);
  const result = { firstFrame, longestBefore: longest(await page.evaluate(() => window.kenoLongTasks), 0, firstFrame) };
  if (play) {
    // The art of the game screen is made in the idle turns after the start.
    await page.waitForTimeout(3000);
    const tapped = await page.evaluate(() => performance.now());
    await k.enterGame(page);
    const shown = await page.evaluate(() => performance.now());
    await page.waitForTimeout(500);
    result.longestPlay = longest(await page.evaluate(() => window.kenoLongTasks), tapped, shown);
  }
  await context.close();
  return result;
}

// What a first visit downloads, as the server's log counts it: every file the page and its
// service worker fetch, with the bytes sent (compressed where the browser asked for it).
async function firstVisit(browser) {
  fs.writeFileSync(serverLog, '');
  const context = await browser.newContext(k.kTablet);
  const page = await context.newPage();
  await page.goto(url);
  await k.loaded(page, 120000);
  await page.evaluate(async () => {
    const registration = await navigator.serviceWorker.ready;
    while (registration.active.state !== 'activated') await new Promise((resolve) => setTimeout(resolve, 100));
  });
  await context.close();
  let raw = 0;
  let sent = 0;
  for (const line of fs.readFileSync(serverLog, 'utf8').split('\n')) {
    const match = /^GET (\S+) 200 (\S+) (\d+)$/.exec(line);
    if (!match) continue;
    const local = path.join(pageDir, match[1] === '/' ? 'index.html' : match[1]);
    const size = fs.statSync(local).size;
    raw += size;
    sent += Number(match[3]);
    console.log(`${path.basename(local).padEnd(22)} ${String(size).padStart(9)} B  sent ${String(match[3]).padStart(9)} B (${match[2]})`);
  }
  console.log(`a first visit: ${raw} B, ${sent} B sent`);
  const icons = fs.readdirSync(pageDir).filter((name) => name.endsWith('.png'));
  const largest = Math.max(...icons.map((name) => fs.statSync(path.join(pageDir, name)).size));
  console.log(`  with the largest icon a browser installing the game fetches: ${sent + largest} B`);
}

function printStart(label, loads, slow) {
  const ms = (values) => values.map((t) => Math.round(t)).join(', ');
  if (label) console.log(`${label}:`);
  console.log(`first frame: median ${Math.round(median(loads.map((l) => l.firstFrame)))} ms of ${loads.length} loads ` +
              `(${ms(loads.map((l) => l.firstFrame))})`);
  console.log(`  longest task before it: median ${Math.round(median(loads.map((l) => l.longestBefore)))} ms ` +
              `(${ms(loads.map((l) => l.longestBefore))})`);
  console.log(`  longest task from the Play tap to the game screen: median ${Math.round(median(loads.map((l) => l.longestPlay)))} ms ` +
              `(${ms(loads.map((l) => l.longestPlay))}; 0: none over 50 ms)`);
  console.log(`first frame, CPU slowed down 4x: median ${Math.round(median(slow.map((l) => l.firstFrame)))} ms ` +
              `of ${slow.length} loads (${ms(slow.map((l) => l.firstFrame))}); longest task before it ` +
              `${Math.round(median(slow.map((l) => l.longestBefore)))} ms`);
}

async function idle(browser) {
  await printIdleRuns('idle on the phone (844 x 390 at scale 3)', browser, 1, idleRuns);
  await printIdleRuns('the same, CPU slowed down 4x', browser, 4, idleRuns);
  printIdle('WebGL calls on the phone:', await idleFigures(browser, url, 1, true, 3), true);
}

(async () => {
  const browser = await k.launch();
  if (only === 'calls') {
    try {
      printIdle('WebGL calls on the phone:', await idleFigures(browser, url, 1, true, 3), true);
    } finally {
      await browser.close();
    }
    return;
  }
  if (only === 'idle') {
    try {
      await idle(browser);
    } finally {
      await browser.close();
    }
    return;
  }
  try {
    if (only !== 'start') await firstVisit(browser);
    // With another build to compare, its loads alternate with this one's, so that both see the
    // same load of the machine.
    const builds = againstUrl ? [['this build', url], ['the other build', againstUrl]] : [['', url]];
    const loads = builds.map(() => []);
    const slow = builds.map(() => []);
    for (let i = 0; i < runs; ++i) {
      for (const [b, [, at]] of builds.entries()) loads[b].push(await freshLoad(browser, 1, true, at));
    }
    for (let i = 0; i < Math.min(runs, 3); ++i) {
      for (const [b, [, at]] of builds.entries()) slow[b].push(await freshLoad(browser, 4, false, at));
    }
    for (const [b, [label]] of builds.entries()) printStart(label, loads[b], slow[b]);
    if (only === 'start') return;
    for (const [label, cap] of [['full scale (no cap)', { scale: 100, pixels: 1e12 }], ['capped', null]]) {
      console.log(`draw at scale 3, ${label}: ${await frameTime(browser, url, cap)}`);
    }
    await idle(browser);
  } finally {
    await browser.close();
  }
})().catch((err) => { console.error(err); process.exit(1); });
