// The player's first tap starts the sound, in a browser that keeps sound off until then: Chromium
// without the autoplay switch the other tests use, and a page that has had no user activation
// (Playwright's page.evaluate grants one, so the page is only read here through the DevTools
// protocol without a gesture). Before the tap the audio must be suspended, or the test would
// prove nothing; after one real tap on Play it must run, its clock advance and the tap's sound
// start.
//
//   node first_tap_sound.js URL PAGE_DIR OUTPUT_DIR      (playwright-core on NODE_PATH)
'use strict';
const path = require('path');
const k = require(path.join(__dirname, '../../../tools/web/page_driver.js'));

const [url] = process.argv.slice(2);

(async () => {
  const browser = await k.launch({ autoplay: false });
  let errors = [];
  try {
    const context = await browser.newContext(k.kTablet);
    const page = await context.newPage();
    errors = k.watch(page);
    const cdp = await context.newCDPSession(page);
    // Reads the page without granting it a user activation.
    const read = async (expression) => {
      const { result, exceptionDetails } = await cdp.send('Runtime.evaluate', {
        expression, returnByValue: true, userGesture: false });
      if (exceptionDetails) k.fail(`${expression}: ${exceptionDetails.text}`);
      return result.value;
    };
    const until = async (what, expression, timeoutMs) => {
      const end = Date.now() + timeoutMs;
      for (;;) {
        const value = await read(expression);
        if (value) return value;
        if (Date.now() > end) k.fail(`timed out waiting for ${what} (${expression})`);
        await new Promise((resolve) => setTimeout(resolve, 50));
      }
    };

    await page.goto(url);
    await until('the first frame', 'window.kenoFirstFrameMs !== undefined', 120000);
    await until('the start screen', "Module.kenoProbe().screen === 'GameStart'", 30000);
    await until('the sound to be opened', 'Module.kenoAudio() !== null', 30000);
    const before = await read('({ audio: Module.kenoAudio().state, active: navigator.userActivation.hasBeenActive })');
    if (before.active) k.fail('the page had a user activation before the first tap');
    if (before.audio !== 'suspended') {
      k.fail(`before any tap the audio is ${before.audio}: this browser plays without a gesture, so the test proves nothing`);
    }

    const box = await read(`(() => { const r = document.getElementById('canvas').getBoundingClientRect();
                                      return { left: r.left, top: r.top, width: r.width, height: r.height }; })()`);
    const scale = Math.min(box.width / k.kLogicalWidth, box.height / k.kLogicalHeight);
    const [x, y] = k.kButtons.Play;
    await page.touchscreen.tap(box.left + (box.width - k.kLogicalWidth * scale) / 2 + x * scale,
                               box.top + (box.height - k.kLogicalHeight * scale) / 2 + y * scale);
    await until('the game screen after the tap', "Module.kenoProbe().screen === 'ClassicRoom'", 30000);
    await until('the audio to run after the first tap', "Module.kenoAudio().state === 'running'", 5000);
    const clock = await read('Module.kenoAudio().time');
    await until('the audio clock to advance', `Module.kenoAudio().time > ${clock + 0.2}`, 5000);
    // The tap on Play sounds.
    await until("the tap's sound", 'Module.kenoAudio().played >= 1', 5000);
    console.log('the audio was suspended until the first tap, and runs from it with its sound');
  } finally {
    await browser.close();
  }
  if (errors.length > 0) k.fail(`the page threw: ${errors.join('; ')}`);
  console.log('web first tap sound ok');
})().catch((err) => {
  console.error(`web first tap sound FAILED: ${err.message}`);
  process.exit(1);
});
