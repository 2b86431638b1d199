// The page installed and kept for offline play, where the browser allows it:
// served over http(s), the manifest makes it installable and the service
// worker (sw.js, written by scripts/web.sh with the build's files) keeps a
// copy of the site. Opened from a file, or where service workers are not
// there (some private windows), the page plays as it is, without either.
(function () {
  "use strict";
  if (location.protocol !== "http:" && location.protocol !== "https:") return;
  // The game's code and the wasm are asked for at once, not one after the other.
  for (const [file, kind] of [["brawlomatic.js", "script"], ["brawlomatic.wasm", "fetch"]]) {
    const preload = document.createElement("link");
    preload.rel = "preload";
    preload.href = file;
    preload.as = kind;
    if (kind === "fetch") preload.crossOrigin = "anonymous";
    document.head.appendChild(preload);
  }
  const manifest = document.createElement("link");
  manifest.rel = "manifest";
  manifest.href = "manifest.webmanifest";
  document.head.appendChild(manifest);
  if (!("serviceWorker" in navigator)) return;
  // After the page has loaded, so that keeping the copy never delays the game.
  window.addEventListener("load", function () {
    navigator.serviceWorker.register("sw.js").catch(function () {});
  });
})();
