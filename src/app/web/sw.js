// The page's service worker: keeps every file of one build in a cache named after the build, so
// the game opens without a network, and a phone that installed it plays it like an app.
//
// The build's name and its files' SHA-256 are written in by tools/web/stamp.py. A new build's
// worker fills its own cache while the old one still serves, and takes over only when no page
// of the old build is open (the next launch); it then deletes the old cache. Each worker answers
// only from its own cache, whose files it checked against their hashes, so a page never gets
// files of two builds.
'use strict';

const BUILD = '@KENO_BUILD@';
const CACHE = 'keno-' + BUILD;
const FILES = @KENO_FILES@;

async function sha256(buffer) {
  const hash = new Uint8Array(await crypto.subtle.digest('SHA-256', buffer));
  return btoa(String.fromCharCode(...hash));
}

// Fetches a file past the browser's HTTP cache and keeps it only if it is this build's. The
// browser revalidates what the page's first load left in its cache (a 304 for each file that has
// not changed). The page itself was loaded as the folder's address, so index.html is asked for
// by that address, under which the browser holds it.
async function fetchChecked(cache, name) {
  const response = await fetch(name === 'index.html' ? './' : name, { cache: 'no-cache' });
  if (!response.ok) throw new Error(`${name}: HTTP ${response.status}`);
  const body = await response.clone().arrayBuffer();
  if ((await sha256(body)) !== FILES[name]) {
    throw new Error(`${name} on the server is not build ${BUILD}'s`);
  }
  await cache.put(name, response);
}

self.addEventListener('install', (event) => {
  // A failed install (offline, or the server already holds a newer build) is tried again on
  // the next launch; the cache it began is dropped, so no half-filled cache is ever used.
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    try {
      await Promise.all(Object.keys(FILES).map((name) => fetchChecked(cache, name)));
    } catch (err) {
      await caches.delete(CACHE);
      throw err;
    }
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith('keno-') && name !== CACHE) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

// The page's own files come from the cache, everything else from the network.
function fileOf(request) {
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return null;
  const name = url.pathname.slice(scope.pathname.length) || 'index.html';
  return Object.prototype.hasOwnProperty.call(FILES, name) ? name : null;
}

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  const name = fileOf(event.request);
  if (name === null) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    return (await cache.match(name)) || fetch(event.request);
  })());
});
