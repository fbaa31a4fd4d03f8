// Keeps the whole site for use offline: every file is fetched into a cache
// named after this version's contents when the worker installs (revalidated,
// so what the first visit has just loaded costs no second download), and served
// from there; a page and its links to plans (the plan is after the "#") come
// from the cached index.html. A new version installs beside the old one and
// takes over when no page of the old one is open any more; its activation
// deletes the caches of older versions.
const CACHE = '{{cache}}';
const FILES = ['{{files}}'];

self.addEventListener('install', (event) => {
  event.waitUntil(
    caches.open(CACHE).then((cache) => cache.addAll(FILES.map((file) => new Request(file, { cache: 'no-cache' })))),
  );
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) => Promise.all(names.filter((name) => name.startsWith('vkcalc-') && name !== CACHE).map((name) => caches.delete(name))))
      .then(() => self.clients.claim()),
  );
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  const key = request.mode === 'navigate' ? './' : request;
  event.respondWith(
    caches.open(CACHE).then((cache) =>
      cache.match(key, { ignoreSearch: request.mode === 'navigate' }).then((hit) => hit ?? fetch(request)),
    ),
  );
});
