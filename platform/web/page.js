// The page's side of the game (the game's side is web_page.cpp): the VGA
// text mode painted on the canvas from the glyph atlas, the keyboard, Web
// Audio's square waves, the controls, and the waits the game yields in.
'use strict';

const BrawlPage = (() => {
  const kColumns = 80;
  const kRows = 25;
  const kGlyphWidth = 9;
  const kGlyphHeight = 16;
  const kWidth = kColumns * kGlyphWidth;  // 720
  const kHeight = kRows * kGlyphHeight;   // 400
  const kCellBytes = 3;                   // code, colour as set, colour shown
  const kFileLimit = 1024 * 1024;         // what the game reads of a fighter file at most
  const kAnotherGame = 'another game';
  // A square wave at the terminal's level, faded in and out over 2 ms so that no edge clicks.
  const kLevel = 0.2;
  const kRamp = 0.002;

  // The address's parameters, in order, as the command line's options.
  // "record" is the tests' own: the page then keeps every screen it showed.
  const parameters = location.search.replace(/^\?/, '').split('&').filter((p) => p !== '');
  const decode = (text) => {
    try {
      return decodeURIComponent(text.replace(/\+/g, ' '));
    } catch (error) {
      return text;
    }
  };
  const record = parameters.includes('record');
  const gameArguments = parameters.filter((p) => p !== 'record').map((p) => {
    const at = p.indexOf('=');
    return at < 0 ? '--' + decode(p) : '--' + decode(p.slice(0, at)) + '=' + decode(p.slice(at + 1));
  });

  let glyphs = null;  // 16 rows of 9 bits per code
  let palette = [];
  let keyLimit = 4096;
  let canvas = null;
  let context = null;
  let image = null;
  let shown = null;  // the cells painted last
  let current = new Uint8Array(kColumns * kRows * kCellBytes);
  const keys = [];
  let request = null;
  let wake = null;
  let audio = null;
  let muted = parameters.includes('mute');
  let loads = 0;

  // What the tests read: the screen's cells, the screens shown (with
  // ?record), the notes the game asked for, and whether the game waits.
  const test = {
    frames: [],
    frameTimes: [],  // when each of them was shown, in performance.now() milliseconds
    firstScreenAt: null,  // when the first whole screen was shown, from the navigation's start
    notes: [],
    waiting: null,  // null while the game runs; 'key' or 'timed' while it waits
    presents: 0,
    waits: 0,  // the times the game yielded to the page
    screen: () => hex(current),
    type: (events) => {
      for (const event of events) queueKey(Object.assign({key: '', code: '', alt: false, ctrl: false, shift: false, meta: false}, event));
    },
  };

  function hex(cells) {
    let text = '';
    for (let at = 0; at < cells.length; at += kCellBytes) {
      text += cells[at].toString(16).padStart(2, '0') + cells[at + 1].toString(16).padStart(2, '0');
    }
    return text;
  }

  function wakeUp() {
    if (wake !== null) wake();
  }

  function queueKey(event) {
    if (keys.length < keyLimit) keys.push(event);
    wakeUp();
  }

  function paint(cells) {
    if (context === null || glyphs === null) return;
    const pixels = image.data;
    let top = kRows;
    let bottom = -1;
    for (let row = 0; row < kRows; ++row) {
      for (let column = 0; column < kColumns; ++column) {
        const at = (row * kColumns + column) * kCellBytes;
        if (shown !== null && shown[at] === cells[at] && shown[at + 2] === cells[at + 2]) continue;
        top = Math.min(top, row);
        bottom = Math.max(bottom, row);
        const ink = palette[cells[at + 2] & 15];
        const glyph = cells[at] * kGlyphHeight;
        for (let y = 0; y < kGlyphHeight; ++y) {
          const bits = glyphs[glyph + y];
          let out = ((row * kGlyphHeight + y) * kWidth + column * kGlyphWidth) * 4;
          for (let x = 0; x < kGlyphWidth; ++x, out += 4) {
            const lit = ((bits >> (kGlyphWidth - 1 - x)) & 1) !== 0;
            pixels[out] = lit ? ink[0] : 0;
            pixels[out + 1] = lit ? ink[1] : 0;
            pixels[out + 2] = lit ? ink[2] : 0;
            pixels[out + 3] = 255;
          }
        }
      }
    }
    if (bottom < 0) return;
    shown = cells.slice();
    context.putImageData(image, 0, 0, 0, top * kGlyphHeight, kWidth, (bottom - top + 1) * kGlyphHeight);
  }

  function startAudio() {
    if (audio !== null) return;
    const AudioContextType = window.AudioContext || window.webkitAudioContext;
    if (AudioContextType === undefined) return;
    audio = new AudioContextType();
    if (document.hidden) audio.suspend();
  }

  function sound(frequency, seconds) {
    if (audio === null || muted || frequency <= 0 || seconds <= 0) return;
    const start = audio.currentTime;
    const ramp = Math.min(kRamp, seconds / 2);
    const gain = audio.createGain();
    gain.gain.setValueAtTime(0, start);
    gain.gain.linearRampToValueAtTime(kLevel, start + ramp);
    gain.gain.setValueAtTime(kLevel, start + seconds - ramp);
    gain.gain.linearRampToValueAtTime(0, start + seconds);
    const wave = audio.createOscillator();
    wave.type = 'square';
    wave.frequency.value = frequency;
    wave.connect(gain).connect(audio.destination);
    wave.start(start);
    wave.stop(start + seconds);
  }

  function toggleFullScreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else {
      document.getElementById('stage').requestFullscreen().catch(() => {});
    }
  }

  // The keys the page leaves to the browser: its own with Ctrl or the system
  // key (reload, new tab), plain F5 and the developer tools.
  function leftToBrowser(event) {
    if (event.ctrlKey && !event.altKey) return true;
    if (event.metaKey) return true;
    return (event.key === 'F5' && !event.altKey) || event.key === 'F12';
  }

  function onKeyDown(event) {
    if (event.target instanceof HTMLInputElement) return;
    startAudio();
    if (event.key === 'F11' || (event.altKey && event.key === 'Enter')) {
      event.preventDefault();
      if (!event.repeat) toggleFullScreen();
      return;
    }
    if (leftToBrowser(event)) return;
    event.preventDefault();
    queueKey({key: event.key, code: event.code, alt: event.altKey, ctrl: event.ctrlKey,
              shift: event.shiftKey, meta: event.metaKey});
  }

  function loadFighters(file) {
    if (!file) return;
    file.slice(0, kFileLimit + 1).arrayBuffer().then((bytes) => {
      loads += 1;
      const folder = '/loaded/' + loads;
      if (loads === 1) FS.mkdir('/loaded');
      FS.mkdir(folder);
      const name = file.name.replace(/[\/\0]/g, '_') || 'gameplay.dat';
      FS.writeFile(folder + '/' + name, new Uint8Array(bytes));
      request = folder + '/' + name;
      wakeUp();
    }).catch((error) => showMessage('brawlomatic: ' + file.name + ': ' + error.message));
  }

  function showMessage(text) {
    const message = document.getElementById('message');
    message.textContent = text;
    message.hidden = text === '';
  }

  let noticeTimer = null;
  let replayPaused = false;
  // A notice shows for two seconds, then goes.
  function notice(text) {
    const shown = document.getElementById('notice');
    shown.textContent = text;
    shown.hidden = false;
    if (noticeTimer !== null) clearTimeout(noticeTimer);
    noticeTimer = setTimeout(() => {
      shown.hidden = true;
      noticeTimer = null;
    }, 2000);
  }

  function showReplayControls(shown) {
    for (const button of document.querySelectorAll('#controls button.replay')) {
      button.hidden = !shown;
      if (button.dataset.key === ' ') button.textContent = replayPaused ? 'Resume' : 'Pause';
    }
  }

  function fit() {
    const stage = document.getElementById('stage');
    const width = stage.clientWidth;
    const height = stage.clientHeight;
    // The largest 4:3 picture that fits, its pixels kept sharp by the canvas' style.
    const scale = Math.min(width / kWidth, height / (kWidth * 3 / 4));
    canvas.style.width = Math.floor(kWidth * scale) + 'px';
    canvas.style.height = Math.floor(kWidth * 3 / 4 * scale) + 'px';
  }

  function setUp() {
    canvas = document.getElementById('screen');
    canvas.width = kWidth;
    canvas.height = kHeight;
    // Desynchronized: the canvas' changes reach the screen without a commit of the
    // whole page, which halves what the browser's main thread spends on them.
    context = canvas.getContext('2d', {alpha: false, desynchronized: true});
    image = context.createImageData(kWidth, kHeight);
    document.addEventListener('keydown', onKeyDown);
    document.addEventListener('pointerdown', startAudio);
    document.addEventListener('visibilitychange', () => {
      if (audio !== null) document.hidden ? audio.suspend() : audio.resume();
      wakeUp();
    });
    const file = document.getElementById('fighters');
    document.getElementById('load').addEventListener('click', () => file.click());
    file.addEventListener('change', () => {
      loadFighters(file.files[0]);
      file.value = '';
      // The keys go to the game again, not to the control.
      file.blur();
      document.getElementById('load').blur();
    });
    document.addEventListener('dragover', (event) => event.preventDefault());
    document.addEventListener('drop', (event) => {
      event.preventDefault();
      loadFighters(event.dataTransfer.files[0]);
    });
    const mute = document.getElementById('mute');
    const showMute = () => {
      mute.textContent = muted ? 'Sound off' : 'Sound on';
      mute.setAttribute('aria-pressed', String(muted));
    };
    showMute();
    mute.addEventListener('click', () => {
      muted = !muted;
      showMute();
      mute.blur();
    });
    document.getElementById('full').addEventListener('click', (event) => {
      toggleFullScreen();
      event.target.blur();
    });
    // The replay's controls type the replay's keys, by click or by touch.
    for (const button of document.querySelectorAll('#controls button.replay')) {
      button.addEventListener('click', (event) => {
        queueKey({key: button.dataset.key, code: button.dataset.code, alt: false, ctrl: false,
                  shift: false, meta: false});
        if (button.dataset.key === ' ') replayPaused = !replayPaused;
        showReplayControls(true);
        // The keys go to the game again, not to the control.
        event.target.blur();
      });
    }
    document.getElementById('again').addEventListener('click', (event) => {
      event.target.hidden = true;
      request = kAnotherGame;
      wakeUp();
    });
    window.addEventListener('resize', fit);
    document.addEventListener('fullscreenchange', fit);
    // The stage may change size without a resize of the window (going full
    // screen does so in some browsers), and the picture follows it then too.
    new ResizeObserver(fit).observe(document.getElementById('stage'));
    fit();
  }

  return {
    test,
    arguments: () => gameArguments,
    // ?replay=URL: the recording's address as given, or null.
    replayAddress: () => {
      const given = parameters.find((p) => p.startsWith('replay='));
      return given === undefined ? null : decode(given.slice('replay='.length));
    },
    setUp,
    setGlyphs: (atlas) => {
      glyphs = atlas;
    },
    setPalette: (rgb, limit) => {
      palette = [];
      for (let color = 0; color < 16; ++color) palette.push(rgb.slice(3 * color, 3 * color + 3));
      keyLimit = limit;
    },
    present: (cells) => {
      current = cells.slice();
      test.presents += 1;
      if (test.presents === 1) test.firstScreenAt = performance.now();
      if (record) {
        const screen = hex(current);
        if (test.frames.length === 0 || test.frames[test.frames.length - 1] !== screen) {
          test.frames.push(screen);
          test.frameTimes.push(performance.now());
        }
      }
      paint(current);
    },
    // Resolves at the deadline (performance.now() milliseconds; below 0: none),
    // or at once when a key or a request comes, or the page is hidden or shown.
    wait: (deadline) => new Promise((resolve) => {
      test.waits += 1;
      let timer = null;
      const done = () => {
        if (timer !== null) clearTimeout(timer);
        wake = null;
        test.waiting = null;
        resolve();
      };
      if (keys.length > 0 || request !== null) {
        resolve();
        return;
      }
      wake = done;
      test.waiting = deadline < 0 ? 'key' : 'timed';
      // Timers count whole milliseconds: rounded up, so that the wait does not end before its deadline.
      if (deadline >= 0) timer = setTimeout(done, Math.max(0, Math.ceil(deadline - performance.now())));
    }),
    takeKey: () => (keys.length > 0 ? keys.shift() : null),
    takeRequest: () => {
      const taken = request;
      request = null;
      return taken;
    },
    hidden: () => document.hidden,
    play: (frequency, soundingNs, silentNs) => {
      test.notes.push([frequency, soundingNs, silentNs]);
      sound(frequency, soundingNs / 1e9);
    },
    offerAnotherGame: () => {
      document.getElementById('again').hidden = false;
    },
    showMessage,
    notice,
    replayControls: (shown) => {
      replayPaused = false;
      showReplayControls(shown);
    },
  };
})();

// The fighters and the glyphs are fetched while the game's code loads.
const brawlFiles = Promise.all(['gameplay.dat', 'vga-glyphs.bin'].map((name) =>
  fetch(name).then((response) => {
    if (!response.ok) throw new Error(name + ': ' + response.status + ' ' + response.statusText);
    return response.arrayBuffer();
  })));

// ?replay=URL: a recording next to the page (on its own site only), fetched
// while the game's code loads too, read no further than the game reads it.
// A fetch that fails gives null, and the page says why; the game then plays
// with its own fighters.
const brawlReplay = (() => {
  const address = BrawlPage.replayAddress();
  if (address === null) return Promise.resolve(null);
  const fail = (reason) => {
    BrawlPage.showMessage('brawlomatic: ' + address + ': ' + reason + '\n');
    return null;
  };
  let url = null;
  try {
    url = new URL(address, location.href);
  } catch (error) {
    return Promise.resolve(fail('not an address'));
  }
  if (url.origin !== location.origin) return Promise.resolve(fail('not on this page\'s site'));
  return fetch(url, {credentials: 'same-origin', redirect: 'error'}).then((response) => {
    if (!response.ok) return fail(response.status + ' ' + response.statusText);
    return response.blob().then((whole) => whole.slice(0, 1024 * 1024 + 1).arrayBuffer());
  }).catch((error) => fail(error.message));
})();

var Module = {
  preRun: [() => {
    addRunDependency('brawl-files');
    Promise.all([brawlFiles, brawlReplay]).then(([[fighters, atlas], recording]) => {
      FS.writeFile('/gameplay.dat', new Uint8Array(fighters));
      if (recording !== null) {
        FS.mkdir('/fetched');
        FS.writeFile('/fetched/recording', new Uint8Array(recording));
      }
      BrawlPage.setGlyphs(new Uint16Array(atlas));
      removeRunDependency('brawl-files');
    }).catch((error) => BrawlPage.showMessage('brawlomatic: ' + error.message));
  }],
  print: (text) => console.log(text),
  printErr: (text) => console.warn(text),
  onAbort: (what) => BrawlPage.showMessage('brawlomatic: stopped: ' + what),
};

BrawlPage.setUp();
window.brawlTest = BrawlPage.test;
