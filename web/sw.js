// The page's offline worker. It keeps every file of one build in a cache named after that
// build's content, each file checked against the build's own digest as it is stored, so that a
// cache never mixes two builds: a new build's worker fills a new cache, waits until no page of
// the old one is open, then takes over and drops the old cache whole. Files are served from the
// cache first; anything else goes to the network.
// Made by web/finish_site.py, which writes in the build's files and digests.
'use strict';

const CACHE = 'flagshot-@BUILD@';
const FILES = @FILES@;  // file name -> SHA-256 of its content, hex

async function digest(buffer) {
  const hash = new Uint8Array(await crypto.subtle.digest('SHA-256', buffer));
  return Array.from(hash, (b) => b.toString(16).padStart(2, '0')).join('');
}

async function fill() {
  const cache = await caches.open(CACHE);
  for (const [name, want] of Object.entries(FILES)) {
    // Past the browser's own cache only where the server says the file changed.
    const response = await fetch(name, { cache: 'no-cache' });
    if (!response.ok) throw new Error(`${name}: ${response.status}`);
    const got = await digest(await response.clone().arrayBuffer());
    if (got !== want) throw new Error(`${name} is not this build's: the server has another`);
    await cache.put(name, response);
  }
}

self.addEventListener('install', (event) => {
  event.waitUntil(fill());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith('flagshot-') && name !== CACHE) await caches.delete(name);
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const key = request.mode === 'navigate' ? 'index.html' : request;
    const kept = await cache.match(key, { ignoreSearch: true });
    return kept || fetch(request);
  })());
});
