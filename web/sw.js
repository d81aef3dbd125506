// Keeps the game playable with no network: the first visit caches every file of this build; later
// visits are served from the cache. The page registers this worker only once it has fetched the
// whole game, so installing it costs the network nothing more than a check of each file (the
// browser's own cache holds them), and what the worker fetches itself it keeps as it got it. A new build has a new version here, so the browser installs
// it at the next visit, caches its files and drops the old ones. The store lives in localStorage
// and is never touched.
"use strict";
const VERSION = "@VERSION@";
const CACHE = "tallyhaven-" + VERSION;
const FILES = @CACHED@;

// A file named without this build's version (the page, the icons, the about page) may sit in the
// browser's own cache from an older build: the server is asked whether it is still the same.
const fresh = (file) => (file.includes("?v=") ? file : new Request(file, { cache: "no-cache" }));

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES.map(fresh))).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith("tallyhaven-") && name !== CACHE) await caches.delete(name);
    await self.clients.claim();
  })());
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  if (request.mode === "navigate") {
    // The page itself: a fresh one when the server answers (it names the files of the newest
    // build), the cached one when it does not; the about page the sponsor's logo opens likewise.
    event.respondWith(fetch(request).catch(async () =>
      (await caches.match(request, { cacheName: CACHE, ignoreSearch: true })) || caches.match("./", { cacheName: CACHE })));
    return;
  }
  event.respondWith(caches.match(request, { cacheName: CACHE }).then((hit) => hit || fetch(request).then((response) => {
    // A file of this build missing from the cache (it was cleared by the browser) goes back in.
    if (response.ok && FILES.includes(request.url.slice(self.registration.scope.length))) {
      const copy = response.clone();
      caches.open(CACHE).then((cache) => cache.put(request, copy));
    }
    return response;
  })));
});
