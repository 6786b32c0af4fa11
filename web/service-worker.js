// Keeps the page's files for play without a network. Each build has a cache
// of its own, named after the build's contents; a new build's worker fills
// its cache in the background and takes over once a page has loaded all its
// files, so that no page ever mixes the files of two builds; the next load
// then plays the new build, and the old cache is removed.
'use strict';

const build = 'talvek-@TALVEK_BUILD@';
const files = [@TALVEK_FILES@];

self.addEventListener('install', (event) => {
  // Asked of the server again: a copy the browser still holds from an older
  // build must not be taken for this one.
  event.waitUntil(caches.open(build).then((cache) =>
    cache.addAll(files.map((name) => new Request(name, {cache: 'no-cache'})))));
});

// The page says when it has all its files.
self.addEventListener('message', (event) => {
  if (event.data === 'take over') self.skipWaiting();
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name !== build && name.startsWith('talvek-')) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(build);
    // The page, whatever its query (a test's ?script=, ?seed=).
    const scope = new URL(self.registration.scope).pathname;
    if (request.mode === 'navigate' && (url.pathname === scope || url.pathname === scope + 'index.html')) {
      const page = await cache.match('index.html');
      if (page) return page;
    }
    const kept = await cache.match(request);
    if (kept) return kept;
    // Anything else of the site (a script a test names) comes from the
    // network and is kept for the next time without one.
    try {
      const response = await fetch(request);
      if (response.ok) await cache.put(request, response.clone());
      return response;
    } catch (error) {
      return Response.error();
    }
  })());
});
