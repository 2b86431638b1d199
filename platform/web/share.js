// The page's Share control: the session so far as a link that replays it, in
// the address's fragment ("#replay=..."), as `brawlomatic --link` makes one and
// `brawlomatic --replay` reads it. The game keeps its session as a recording in
// the page's memory (/session.rec); the link holds a format number, the first
// 6 bytes of the SHA-256 of what it holds, and that compressed with the
// browser's raw deflate, in base64url. The shipped fighters go by their file's
// SHA-256 instead of whole. Nothing is sent anywhere.
(function () {
  'use strict';
  const kFormat = 1;
  const kCheckBytes = 6;

  function base64Url(bytes) {
    let text = '';
    for (let at = 0; at < bytes.length; at += 0x8000) {
      text += String.fromCharCode.apply(null, bytes.subarray(at, at + 0x8000));
    }
    return btoa(text).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
  }

  async function sha256(bytes) {
    return new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
  }

  function hex(bytes) {
    return Array.from(bytes, (byte) => byte.toString(16).padStart(2, '0')).join('');
  }

  async function deflateRaw(bytes) {
    const stream = new Blob([bytes]).stream().pipeThrough(new CompressionStream('deflate-raw'));
    return new Uint8Array(await new Response(stream).arrayBuffer());
  }

  // The recording's text as a link holds it: the five header lines, the
  // fighters (by digest when they are the shipped ones), the keys.
  async function linkText(recording, shipped) {
    let at = 0;
    for (let line = 0; line < 5; ++line) at = recording.indexOf(10, at) + 1;
    const sizeEnd = recording.indexOf(10, at);
    const size = Number(new TextDecoder().decode(recording.subarray(at + 'fighters '.length, sizeEnd)));
    const fighters = recording.subarray(sizeEnd + 1, sizeEnd + 1 + size);
    const keys = recording.subarray(sizeEnd + 1 + size + 1);
    if (shipped === null || hex(await sha256(fighters)) !== hex(await sha256(shipped))) return recording;
    const named = new TextEncoder().encode('fighters sha256 ' + hex(await sha256(shipped)) + '\n');
    const text = new Uint8Array(at + named.length + keys.length);
    text.set(recording.subarray(0, at));
    text.set(named, at);
    text.set(keys, at + named.length);
    return text;
  }

  // "#replay=..." or "#fighters=..." for `text`.
  async function fragment(kind, text) {
    const packed = await deflateRaw(text);
    const bytes = new Uint8Array(1 + kCheckBytes + packed.length);
    bytes[0] = kFormat;
    bytes.set((await sha256(text)).subarray(0, kCheckBytes), 1);
    bytes.set(packed, 1 + kCheckBytes);
    return '#' + kind + '=' + base64Url(bytes);
  }

  async function makeLink() {
    const recording = FS.readFile('/session.rec');
    let shipped = null;
    try {
      shipped = FS.readFile('/gameplay.dat');
    } catch (error) {
      shipped = null;
    }
    return fragment('replay', await linkText(recording, shipped));
  }

  // The fighter file the game took, as the game gave its path: its link, and
  // the same kept in the browser, so that the next visit plays with it.
  const kKept = 'brawlomatic-fighters';
  let fightersLink = null;
  function store(action) {
    try {
      return action(localStorage);
    } catch (error) {
      return null;  // no storage here (a file, a private window): nothing kept
    }
  }
  window.BrawlShare = {
    fightersInUse: (path) => {
      fightersLink = fragment('fighters', FS.readFile(path));
      fightersLink.then((link) => store((kept) => kept.setItem(kKept, link))).catch(() => {});
      for (const id of ['share-fighters', 'shipped']) {
        const button = document.getElementById(id);
        if (button) button.hidden = false;
      }
    },
    kept: () => store((kept) => kept.getItem(kKept)) || '',
    dropKept: () => store((kept) => kept.removeItem(kKept)),
  };

  async function share(field, said, made) {
    let link;
    try {
      link = location.origin + location.pathname + await made();
    } catch (error) {
      field.hidden = true;
      said.textContent = 'No session to share yet';
      return;
    }
    field.value = link;
    field.hidden = false;
    said.hidden = false;
    if (navigator.share) {
      try {
        await navigator.share({title: 'Brawlomatic', url: link});
        said.textContent = 'Link shared';
        return;
      } catch (error) {
        // Refused or cancelled: the clipboard, as where there is no sharing.
      }
    }
    try {
      await navigator.clipboard.writeText(link);
      said.textContent = 'Link copied';
    } catch (error) {
      said.textContent = 'The link could not be copied (' + (error && error.name ? error.name : 'refused') +
          '): select it and copy it';
      field.select();
    }
  }

  document.addEventListener('DOMContentLoaded', function () {
    const controls = document.getElementById('controls');
    if (controls === null || !window.CompressionStream || !window.crypto || !crypto.subtle) return;
    const button = document.createElement('button');
    button.id = 'share';
    button.type = 'button';
    button.textContent = 'Share';
    button.title = 'A link that replays this session';
    const field = document.createElement('input');
    field.id = 'share-link';
    field.readOnly = true;
    field.hidden = true;
    field.setAttribute('aria-label', 'The link to this session');
    const said = document.createElement('span');
    said.id = 'share-said';
    said.setAttribute('role', 'status');
    // After "Load fighters": their link, and a way back to the shipped ones
    // (the page again without its link, the kept file dropped).
    const shareFighters = button.cloneNode();
    shareFighters.id = 'share-fighters';
    shareFighters.textContent = 'Share fighters';
    shareFighters.title = 'A link that plays with these fighters';
    const shipped = button.cloneNode();
    shipped.id = 'shipped';
    shipped.textContent = 'Shipped fighters';
    shipped.title = 'Play with the game\'s own fighters again';
    shareFighters.hidden = shipped.hidden = fightersLink === null;
    controls.append(button, shareFighters, shipped, field, said);
    button.addEventListener('click', () => share(field, said, makeLink));
    shareFighters.addEventListener('click', () => share(field, said, () => fightersLink));
    shipped.addEventListener('click', () => {
      BrawlShare.dropKept();
      location.replace(location.pathname + location.search);
    });
  });
})();
