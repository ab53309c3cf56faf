// Keeps the game for play without a network. On the first visit it keeps the page that registered
// it and the files every page shares, and then every file a page asks for (its program, its
// WebAssembly and its data) as the page fetches it, so the game starts again offline. Each file
// is answered from what was kept, from the network only when none was kept. tools/web.sh writes
// this worker into build-web/ with a digest of the build's files as its version: a changed build
// is a changed worker, which the browser fetches on the next visit; it then fetches once, fresh
// from the network, every file the old version kept, takes over, and drops the old files. The
// page says so (page.js).
'use strict';
const kVersion = '@VOIDFALL_WEB_VERSION@';
const kCachePrefix = 'voidfall-';
const kCache = kCachePrefix + kVersion;
// What every page uses besides its own program and data (relative to the worker's folder).
const kShared = ['@VOIDFALL_WEB_SHARED@'];

// A file is kept under its address without the query: "voidfall.html?testclock" is voidfall.html.
const keyOf = (address) => {
  const url = new URL(address, self.registration.scope);
  url.search = '';
  url.hash = '';
  return url.href;
};

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const wanted = new Set(kShared.map(keyOf));
    // The pages open now, which were loaded before there was a worker to keep them.
    for (const client of await self.clients.matchAll({ type: 'window', includeUncontrolled: true })) {
      wanted.add(keyOf(client.url));
    }
    // Everything an older version kept, fetched once more, fresh.
    for (const name of await caches.keys()) {
      if (name === kCache || !name.startsWith(kCachePrefix)) continue;
      for (const request of await (await caches.open(name)).keys()) wanted.add(keyOf(request.url));
    }
    const cache = await caches.open(kCache);
    await Promise.all([...wanted].map(async (address) => {
      const response = await fetch(address, { cache: 'reload' });
      if (response.ok) await cache.put(address, response);
    }));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name !== kCache && name.startsWith(kCachePrefix)) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const { request } = event;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(kCache);
    const key = keyOf(request.url);
    const kept = await cache.match(key);
    if (kept) return kept;
    const response = await fetch(request);
    if (response.ok) await cache.put(key, response.clone());
    return response;
  })());
});
