// The page's service worker: it keeps every file of its build, so that the page loads and runs
// with no network, and serves them with the headers that make the page cross-origin isolated
// (its interpreter then blocks on shared memory, its fastest way), on any static host.
// web/assemble.mjs puts BUILD (the build's name, made of its files' contents) and FILES (every file
// of the site) before this text.

// One cache per build: a page is served the files of one build only, never a mix.
const CACHE = `atbasic-${BUILD}`;

const ISOLATION = {
  'Cross-Origin-Opener-Policy': 'same-origin',
  'Cross-Origin-Embedder-Policy': 'require-corp',
};

// The whole build is kept before this worker takes over, each file fresh from the server.
self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(
    FILES.map((file) => new Request(file, { cache: 'reload' })))));
});

// A new build takes over once no page of the old one is open: its pages are the old build's to
// the end. Then the old builds' caches go.
self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith('atbasic-') && name !== CACHE) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

self.addEventListener('message', (event) => {
  if (event.data === 'build') event.source?.postMessage({ build: BUILD });
});

self.addEventListener('fetch', (event) => {
  const { request } = event;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(respond(request));
});

// From the build's cache, whatever the query (worker.js?waits=...); what the build does not hold
// (nothing the page asks for) from the network.
async function respond(request) {
  const kept = await (await caches.open(CACHE)).match(request, { ignoreSearch: true });
  return isolated(kept ?? await fetch(request));
}

function isolated(response) {
  if (response.type === 'opaque' || response.type === 'opaqueredirect') return response;
  const headers = new Headers(response.headers);
  for (const [name, value] of Object.entries(ISOLATION)) headers.set(name, value);
  return new Response(response.body, { status: response.status, statusText: response.statusText, headers });
}
