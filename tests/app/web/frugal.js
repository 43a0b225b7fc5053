// The page draws only what changed: on a display twice as fast as the game's 60 frames a second,
// every other turn of the game runs no frame, and such a turn must not touch WebGL at all; a turn
// that does present, idle on either screen where only the spiders walk, draws again only a small
// part of the canvas, never the whole of it.
//
//   node frugal.js URL PAGE_DIR OUTPUT_DIR      (playwright-core on NODE_PATH)
'use strict';
const path = require('path');
const k = require(path.join(__dirname, '../../../tools/web/page_driver.js'));

const [url, , outDir] = process.argv.slice(2);

// In the page before it loads: counts every WebGL call and the pixels its draws can reach, and
// serves the page's animation frames at twice the display's rate (each other one 8 ms after a
// real one), recording for each turn of the game the WebGL calls it made, the pixels it drew and
// whether it presented a picture. A draw of triangles taken six vertices at a time (the quads
// of SDL's copies and fills) reaches the rectangle around each six, within the scissor box if
// one is on; any other draw reaches the scissor box, or the whole canvas.
function watchTurns() {
  const kScissorTest = 0x0C11;
  const kArrayBuffer = 0x8892;
  const kTriangles = 0x0004;
  const kFloat = 0x1406;
  let calls = 0;
  let pixels = 0;
  let scissor = false;
  let box = null;  // x, y, w, h, with y counted from the bottom as WebGL counts it
  let vertices = new ArrayBuffer(0);  // what was last put in the array buffer
  let positionIndex = -1;  // the attribute named a_position
  let position = null;  // its size, type, stride and offset
  const bytesOf = (data) => (ArrayBuffer.isView(data)
    ? new Uint8Array(data.buffer, data.byteOffset, data.byteLength)
    : new Uint8Array(data));
  const reach = (gl, first, count) => {
    const height = gl.drawingBufferHeight;
    const whole = scissor ? box[2] * box[3] : gl.drawingBufferWidth * height;
    if (!position || position.size !== 2 || position.type !== kFloat || count % 6 !== 0) return whole;
    const view = new DataView(vertices);
    const stride = position.stride || 8;
    let sum = 0;
    for (let quad = first; quad < first + count; quad += 6) {
      let [left, top, right, bottom] = [Infinity, Infinity, -Infinity, -Infinity];
      for (let v = quad; v < quad + 6; ++v) {
        const at = position.offset + v * stride;
        if (at + 8 > vertices.byteLength) return whole;
        const x = view.getFloat32(at, true);
        const y = view.getFloat32(at + 4, true);
        [left, top, right, bottom] = [Math.min(left, x), Math.min(top, y), Math.max(right, x), Math.max(bottom, y)];
      }
      if (scissor) {
        left = Math.max(left, box[0]);
        right = Math.min(right, box[0] + box[2]);
        top = Math.max(top, height - box[1] - box[3]);
        bottom = Math.min(bottom, height - box[1]);
      }
      sum += Math.max(0, right - left) * Math.max(0, bottom - top);
    }
    return sum;
  };
  for (const type of [window.WebGLRenderingContext, window.WebGL2RenderingContext]) {
    if (!type) continue;
    for (const name of Object.getOwnPropertyNames(type.prototype)) {
      const property = Object.getOwnPropertyDescriptor(type.prototype, name);
      if (typeof property.value !== 'function') continue;
      const call = property.value;
      type.prototype[name] = function (...args) {
        ++calls;
        if ((name === 'enable' || name === 'disable') && args[0] === kScissorTest) scissor = name === 'enable';
        if (name === 'scissor') box = args.slice(0, 4);
        if (name === 'bindAttribLocation' && args[2] === 'a_position') positionIndex = args[1];
        if (name === 'vertexAttribPointer' && args[0] === positionIndex) {
          position = { size: args[1], type: args[2], stride: args[4], offset: args[5] };
        }
        if (name === 'bufferData' && args[0] === kArrayBuffer) {
          vertices = typeof args[1] === 'number' ? new ArrayBuffer(args[1]) : bytesOf(args[1]).slice().buffer;
        }
        if (name === 'bufferSubData' && args[0] === kArrayBuffer) {
          const data = bytesOf(args[2]);
          if (args[1] + data.byteLength > vertices.byteLength) {
            const grown = new Uint8Array(args[1] + data.byteLength);
            grown.set(new Uint8Array(vertices));
            vertices = grown.buffer;
          }
          new Uint8Array(vertices).set(data, args[1]);
        }
        if (name === 'drawArrays') {
          pixels += args[0] === kTriangles ? reach(this, args[1], args[2]) : reach(this, 0, -1);
        } else if (name === 'drawElements' || name === 'clear') {
          pixels += scissor ? box[2] * box[3] : this.drawingBufferWidth * this.drawingBufferHeight;
        }
        return call.apply(this, args);
      };
    }
  }
  window.kenoTurns = [];
  const presented = () => (window.Module && Module._keno_web_presented ? Module._keno_web_presented() : null);
  const frame = window.requestAnimationFrame.bind(window);
  let real = true;
  window.requestAnimationFrame = (callback) => {
    const turn = (time) => {
      const before = presented();
      const callsBefore = calls;
      const pixelsBefore = pixels;
      callback(time);
      const after = presented();
      if (before !== null && after !== null) {
        window.kenoTurns.push({ calls: calls - callsBefore, pixels: pixels - pixelsBefore, presented: after - before });
      }
    };
    real = !real;
    if (real) return frame(turn);
    return setTimeout(() => turn(performance.now()), 8);
  };
}

async function idleTurns(page, seconds) {
  await page.evaluate(() => { window.kenoTurns = []; });
  await page.waitForTimeout(seconds * 1000);
  return page.evaluate(() => window.kenoTurns);
}

function check(where, turns, canvasPixels) {
  const still = turns.filter((t) => t.presented === 0);
  const shown = turns.filter((t) => t.presented > 0);
  const touching = still.filter((t) => t.calls > 0);
  if (touching.length > 0) {
    k.fail(`${where}: ${touching.length} of ${still.length} turns that presented nothing called WebGL ` +
           `(${touching.slice(0, 5).map((t) => t.calls).join(', ')} calls)`);
  }
  // About half the turns run no frame; a loaded machine's late timers make it fewer.
  if (still.length < turns.length / 5) {
    k.fail(`${where}: only ${still.length} of ${turns.length} turns presented nothing: the turns did not come twice a frame`);
  }
  if (shown.length === 0) k.fail(`${where}: no turn presented a picture`);
  const share = shown.reduce((sum, t) => sum + t.pixels, 0) / shown.length / canvasPixels;
  if (share > 0.1) {
    k.fail(`${where}: a presented picture drew ${(100 * share).toFixed(1)} % of the canvas again on average`);
  }
  console.log(`${where}: ${turns.length} turns, ${still.length} presented nothing and called no WebGL; ` +
              `the others drew ${(100 * share).toFixed(2)} % of the canvas each`);
}

(async () => {
  const browser = await k.launch();
  let errors = [];
  try {
    const context = await browser.newContext(k.kPhone);
    await context.addInitScript(watchTurns);
    const page = await context.newPage();
    errors = k.watch(page);
    await page.goto(url);
    await k.loaded(page);
    const canvasPixels = await page.evaluate(() => {
      const canvas = document.getElementById('canvas');
      return canvas.width * canvas.height;
    });
    await k.until(page, 'the start screen', (s) => s.screen === 'GameStart', 30000);
    // The art of the other screens is made a little at a time in the first idle turns (those
    // turns make textures without presenting); afterwards the start screen is idle.
    await k.until(page, 'the art made ahead', (s) => s.art_left === 0, 120000);
    await page.waitForTimeout(500);
    check('start screen', await idleTurns(page, 2), canvasPixels);
    await k.enterGame(page);
    await page.waitForTimeout(1000);
    check('game screen', await idleTurns(page, 2), canvasPixels);
    await page.screenshot({ path: path.join(outDir, 'game.png') });
  } finally {
    await browser.close();
  }
  if (errors.length > 0) k.fail(`the page threw: ${errors.join('; ')}`);
  console.log('web frugal ok');
})().catch((err) => {
  console.error(`web frugal FAILED: ${err.message}`);
  process.exit(1);
});
