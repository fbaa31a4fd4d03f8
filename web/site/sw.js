// Keeps the whole site for use offline: every file is fetched into a cache
// named after this version's contents when the worker installs (revalidated,
// so what the first visit has just loaded costs no second download), and served
// from there; a page and its links to plans (the plan is after the "#") come
// from the cached index.html. A new version installs beside the old one and
// takes over when no page of the old one is open any more; its activation
// deletes the caches of older versions.
const CACHE = '{{cache}}';
const FILES = ['{{files}}'];

// A copy is kept only whole: every file there, the engine's module one that
// compiles. A host that lost a file (a 404) or sent a damaged module makes
// the install fail, and the version before, if any, stays the offline copy.
async function fetchWhole(file) {
  const response = await fetch(new Request(file, { cache: 'no-cache' }));
  if (!response.ok) throw new Error(`${file}: ${response.status}`);
  if (file.endsWith('.wasm') && !WebAssembly.validate(await response.clone().arrayBuffer()))
    throw new Error(`${file}: not a whole module`);
  return response;
}

self.addEventListener('install', (event) => {
  event.waitUntil(
    Promise.all(FILES.map(fetchWhole)).then(async (responses) => {
      const cache = await caches.open(CACHE);
      await Promise.all(responses.map((response, k) => cache.put(FILES[k], response)));
    }),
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
