// The page's offline copy: the build's files, kept under a name that holds the
// build, so that a new build's service worker keeps its own files and drops
// the old ones. scripts/web.sh writes the build's name and its files here.
"use strict";
const BUILD = "@BUILD@";
const FILES = ["@FILES@"];
const CACHE = "brawlomatic-" + BUILD;

self.addEventListener("install", (event) => {
  event.waitUntil(
    caches
      .open(CACHE)
      .then((cache) => cache.addAll(FILES.map((file) => new Request(file, { cache: "reload" }))))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) =>
        Promise.all(
          names
            .filter((name) => name.startsWith("brawlomatic-") && name !== CACHE)
            .map((name) => caches.delete(name)),
        ),
      )
      .then(() => self.clients.claim()),
  );
});

// The build's files from the copy, the page itself whatever its address's
// query (?speed=2, ?seed=S); anything else (a ?replay= recording on the site)
// from the network as ever.
self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    caches.open(CACHE).then(async (cache) => {
      const navigation = request.mode === "navigate";
      const kept = await cache.match(navigation ? "./" : request, { ignoreSearch: navigation });
      return kept || fetch(request);
    }),
  );
});
