// A first visit downloads each of the page's files in full once, whether ./dev serve or an
// ordinary static host (Python's http.server, which knows Last-Modified only) serves it: the
// service worker's install revalidates what the first load fetched and gets 304s. Each server
// logs its answers; the test counts the full ones per file. Then ./dev serve's answers one by
// one: gzip for a client that accepts it, the file as it is otherwise, and 304 for a request
// that holds the version served, by ETag or by date.
//
//   node one_download.js URL PAGE_DIR OUTPUT_DIR      (playwright-core on NODE_PATH)
'use strict';
const { spawn } = require('child_process');
const fs = require('fs');
const http = require('http');
const net = require('net');
const path = require('path');
const zlib = require('zlib');
const k = require(path.join(__dirname, '../../../tools/web/page_driver.js'));

const [, pageDir, outDir] = process.argv.slice(2);
const root = path.join(__dirname, '../../..');

function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
    server.on('error', reject);
  });
}

// Starts a server on the page; resolves to its address once it answers.
async function startServer(kind, log) {
  let child;
  const addressFile = path.join(outDir, `${kind}.address`);
  if (kind === 'dev-serve') {
    child = spawn('bash', [path.join(root, 'tools/web/serve.sh'), '--log', log, pageDir, addressFile],
                  { stdio: ['ignore', 'ignore', 'inherit'] });
  } else {
    const port = await freePort();
    child = spawn('python3', ['-m', 'http.server', '--bind', '127.0.0.1', '--directory', pageDir, String(port)],
                  { stdio: ['ignore', 'ignore', fs.openSync(log, 'a')] });
    fs.writeFileSync(addressFile, `http://127.0.0.1:${port}/\n`);
  }
  const end = Date.now() + 20000;
  for (;;) {
    if (child.exitCode !== null) k.fail(`the ${kind} server stopped (exit ${child.exitCode})`);
    const address = fs.existsSync(addressFile) ? fs.readFileSync(addressFile, 'utf8').trim() : '';
    // Asked with HEAD, which the count leaves out.
    if (address && await get(address, {}, 'HEAD').then(() => true, () => false)) return { child, address };
    if (Date.now() > end) k.fail(`the ${kind} server did not answer`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

// The full answers (status 200) per file in a server's log, and those sent as they are:
// ./dev serve's lines are "GET /path 200 gzip BYTES", http.server's '... "GET /path HTTP/1.1" 200 -'.
function fullAnswers(log) {
  const counts = {};
  const unpacked = [];
  for (const line of fs.readFileSync(log, 'utf8').split('\n')) {
    const match = /^GET (\S+) (\d{3}) (\S+)/.exec(line) || /"GET (\S+) HTTP\/[\d.]+" (\d{3})/.exec(line);
    if (!match || match[2] !== '200') continue;
    const name = match[1] === '/' ? 'index.html' : match[1].replace(/^\//, '').split('?')[0];
    counts[name] = (counts[name] || 0) + 1;
    if (match[3] === 'identity') unpacked.push(name);
  }
  return { counts, unpacked };
}

async function firstVisit(browser, kind) {
  const log = path.join(outDir, `${kind}.log`);
  fs.writeFileSync(log, '');
  const server = await startServer(kind, log);
  try {
    const context = await browser.newContext(k.kTablet);
    const page = await context.newPage();
    const errors = k.watch(page, `${kind}: `);
    await page.goto(server.address);
    await k.loaded(page);
    // Installed: the worker is active and its cache holds every file of the build.
    const files = await page.evaluate(async () => {
      const registration = await navigator.serviceWorker.ready;
      for (;;) {
        const cache = await caches.open('keno-' + window.kenoBuild);
        const kept = (await cache.keys()).map((request) => new URL(request.url).pathname.replace(/^\//, ''));
        if (registration.active && registration.active.state === 'activated' && kept.length > 0) return kept;
        await new Promise((resolve) => setTimeout(resolve, 100));
      }
    });
    await context.close();
    if (errors.length > 0) k.fail(`${kind}: the page threw: ${errors.join('; ')}`);
    const { counts, unpacked } = fullAnswers(log);
    // The browser asks for gzip; only the PNG icons are sent as they are.
    const plain = unpacked.filter((name) => !name.endsWith('.png'));
    if (plain.length > 0) k.fail(`${kind}: ${plain.join(', ')} came uncompressed`);
    for (const name of files) {
      if ((counts[name] || 0) !== 1) {
        k.fail(`${kind}: ${name} came in full ${counts[name] || 0} times, not once (${JSON.stringify(counts)})`);
      }
    }
    console.log(`${kind}: ${files.length} files, each in full once`);
  } finally {
    server.child.kill();
  }
}

function get(address, headers = {}, method = 'GET') {
  return new Promise((resolve, reject) => {
    http.request(address, { headers, method }, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => resolve({ status: response.statusCode, headers: response.headers,
                                         body: Buffer.concat(chunks) }));
    }).on('error', reject).end();
  });
}

// ./dev serve's answers, request by request.
async function answers() {
  const log = path.join(outDir, 'answers.log');
  const server = await startServer('dev-serve', log);
  try {
    const file = fs.readFileSync(path.join(pageDir, 'keno.wasm'));
    const url = new URL('keno.wasm', server.address).href;
    const packed = await get(url, { 'Accept-Encoding': 'gzip, deflate, br' });
    const plain = await get(url);
    const checks = [
      ['gzip for a client that accepts it', packed.status === 200 && packed.headers['content-encoding'] === 'gzip' &&
        zlib.gunzipSync(packed.body).equals(file) && packed.body.length < file.length],
      ['the file as it is otherwise', plain.status === 200 && !plain.headers['content-encoding'] && plain.body.equals(file)],
      ['the two by different ETags', packed.headers.etag && plain.headers.etag && packed.headers.etag !== plain.headers.etag],
      ['every answer says no-cache', packed.headers['cache-control'] === 'no-cache'],
    ];
    const cases = [
      ['the ETag of the gzip, gzip accepted', { 'Accept-Encoding': 'gzip', 'If-None-Match': packed.headers.etag }, 304],
      ['the ETag of the file, gzip not accepted', { 'If-None-Match': plain.headers.etag }, 304],
      ['the ETag of the file, gzip accepted', { 'Accept-Encoding': 'gzip', 'If-None-Match': plain.headers.etag }, 200],
      ['one of several ETags', { 'If-None-Match': `"other", ${plain.headers.etag}` }, 304],
      ['an ETag of another version, with a date it passes', { 'If-None-Match': '"1-2"', 'If-Modified-Since': plain.headers['last-modified'] }, 200],
      ['its Last-Modified date', { 'If-Modified-Since': plain.headers['last-modified'] }, 304],
      ['its Last-Modified date, gzip accepted', { 'Accept-Encoding': 'gzip', 'If-Modified-Since': plain.headers['last-modified'] }, 304],
      ['a date before it', { 'If-Modified-Since': 'Thu, 01 Jan 2015 00:00:00 GMT' }, 200],
      ['a date that is not one', { 'If-Modified-Since': 'yesterday' }, 200],
    ];
    for (const [what, headers, status] of cases) {
      const answer = await get(url, headers);
      checks.push([`${status} for ${what}`, answer.status === status && (status !== 304 || answer.body.length === 0)]);
    }
    const failed = checks.filter(([, ok]) => !ok).map(([what]) => what);
    if (failed.length > 0) k.fail(`./dev serve does not answer as it should: ${failed.join('; ')}`);
    console.log(`./dev serve: ${checks.length} answers as they should be`);
  } finally {
    server.child.kill();
  }
}

(async () => {
  await answers();
  const browser = await k.launch();
  try {
    await firstVisit(browser, 'dev-serve');
    await firstVisit(browser, 'static-host');
  } finally {
    await browser.close();
  }
  console.log('web one download ok');
})().catch((err) => {
  console.error(`web one download FAILED: ${err.message}`);
  process.exit(1);
});
