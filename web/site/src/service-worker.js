// The page's service worker: the site's files, as the build listed them,
// in one cache named by the build's version (the build writes both in
// place of SITE_VERSION and SITE_FILES). Requests are answered from the
// cache, the network serving only what it lacks. A file is also found
// without its query: tormalind-worker.js?book is tormalind-worker.js.
const cacheName = `tormalind-${SITE_VERSION}`;

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(cacheName);
    // Revalidated, not taken blindly from the browser's cache, which may
    // still hold the files of the build before.
    await cache.addAll(SITE_FILES.map((file) => new Request(file, { cache: 'no-cache' })));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith('tormalind-') && name !== cacheName) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(cacheName);
    const hit = (await cache.match(request)) || (await cache.match(request, { ignoreSearch: true }));
    if (!hit) return fetch(request);
    if (hit.url === request.url) return hit;
    // A copy without the cached file's address, so that the page or worker
    // keeps the address it asked for: the engine's worker reads its query.
    return new Response(hit.body, { status: hit.status, statusText: hit.statusText, headers: hit.headers });
  })());
});
