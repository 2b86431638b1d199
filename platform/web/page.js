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
  // A wait this long (milliseconds) or longer is the screen holding still: its text is written then.
  const kStillMs = 250;
  // A square wave at the terminal's level, faded in and out over 2 ms so that no edge clicks.
  const kLevel = 0.2;
  const kRamp = 0.002;

  // The address's parameters, in order, as the command line's options.
  // "record" is the tests' own: the page then keeps every screen it showed. It
  // is heeded only on this machine's own address, so that no link to a public
  // page can make it keep screens without end.
  const parameters = location.search.replace(/^\?/, '').split('&').filter((p) => p !== '');
  const onThisMachine = ['127.0.0.1', 'localhost', '[::1]'].includes(location.hostname);
  const decode = (text) => {
    try {
      return decodeURIComponent(text.replace(/\+/g, ' '));
    } catch (error) {
      return text;
    }
  };
  const record = onThisMachine && parameters.includes('record');
  const gameArguments = parameters.filter((p) => p !== 'record').map((p) => {
    const at = p.indexOf('=');
    return at < 0 ? '--' + decode(p) : '--' + decode(p.slice(0, at)) + '=' + decode(p.slice(at + 1));
  });

  let glyphs = null;  // 16 rows of 9 bits per code
  let palette = [];
  let unicode = null;  // the Unicode character of each code's glyph
  let keyLimit = null;  // the most keys that wait, as the game tells it
  let canvas = null;  // the game's screen at 720x400
  let context = null;
  let picture = null;  // what is shown: the screen enlarged by whole numbers
  let pictureContext = null;
  let enlarged = [1, 1];  // the picture's whole-number enlargement across and down
  let textStale = true;  // the screen changed since #screen-text was written
  let image = null;
  let shown = null;  // the cells painted last
  let current = new Uint8Array(kColumns * kRows * kCellBytes);
  const keys = [];
  let request = null;
  let wake = null;
  let audio = null;
  // The mute choice is kept in the browser for the next visit; ?mute wins over
  // it. Where the browser keeps nothing (a file, a private window), nothing is.
  const keepMute = (value) => {
    try {
      if (value === undefined) return localStorage.getItem('brawlomatic-mute');
      localStorage.setItem('brawlomatic-mute', value);
    } catch (error) {
      return null;
    }
    return value;
  };
  let muted = parameters.includes('mute') || keepMute() === '1';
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
    audio: () => (audio === null ? 'none' : audio.state),  // the sound's context: none, suspended or running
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
    if (keyLimit === null || keys.length < keyLimit) keys.push(event);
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
    textStale = true;
    context.putImageData(image, 0, 0, 0, top * kGlyphHeight, kWidth, (bottom - top + 1) * kGlyphHeight);
    enlarge(top, bottom);
  }

  // Copies rows top to bottom of the screen into the picture, each pixel a
  // whole number of the picture's pixels across and down.
  function enlarge(top, bottom) {
    if (pictureContext === null) return;
    const [across, down] = enlarged;
    const y = top * kGlyphHeight;
    const height = (bottom - top + 1) * kGlyphHeight;
    pictureContext.imageSmoothingEnabled = false;
    pictureContext.drawImage(canvas, 0, y, kWidth, height, 0, y * down, kWidth * across, height * down);
  }

  // The screen as 25 lines of Unicode text, for screen readers (and the tests).
  function writeScreenText() {
    if (!textStale || unicode === null) return;
    textStale = false;
    const lines = [];
    for (let row = 0; row < kRows; ++row) {
      let line = '';
      for (let column = 0; column < kColumns; ++column) {
        const code = current[(row * kColumns + column) * kCellBytes];
        line += code === 0 ? ' ' : String.fromCodePoint(unicode[code]);
      }
      lines.push(line);
    }
    const target = document.getElementById('screen-text');
    if (target !== null) target.textContent = lines.join('\n');
  }

  // Browsers let a page sound only after a key, a click or a tap: the first of
  // them makes the sound's context, and any later one wakes it if the browser
  // held it back (a touch gives the page that right only when it ends).
  function startAudio() {
    if (audio === null) {
      const AudioContextType = window.AudioContext || window.webkitAudioContext;
      if (AudioContextType === undefined) return;
      audio = new AudioContextType();
    }
    if (document.hidden) {
      audio.suspend();
    } else if (audio.state === 'suspended') {
      audio.resume().catch(() => {});
    }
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

  function focusPicture() {
    picture.focus({preventScroll: true});
  }

  // The game's keys go to the game while the picture (or nothing) has the
  // focus; Tab and Shift+Tab move the focus between the picture and the page's
  // controls, which answer Enter and Space themselves; Esc on a control (or on
  // a message) goes back to the picture.
  function onKeyDown(event) {
    startAudio();
    // The picture shows its focus once the keyboard moves the focus about.
    if (event.key === 'Tab') document.body.classList.add('tabbing');
    if (event.key === 'F11' || (event.altKey && event.key === 'Enter')) {
      event.preventDefault();
      if (!event.repeat) toggleFullScreen();
      return;
    }
    const target = event.target;
    const toGame = target === picture || target === document || target === document.body ||
                   target === document.documentElement;
    if (!toGame) {
      if (target === typing) return;
      if (event.key === 'Escape') {
        event.preventDefault();
        if (document.getElementById('notice').contains(target)) showMessage('');
        focusPicture();
      }
      return;
    }
    if (event.key === 'Tab' || leftToBrowser(event)) return;
    event.preventDefault();
    queueKey({key: event.key, code: event.code, alt: event.altKey, ctrl: event.ctrlKey,
              shift: event.shiftKey, meta: event.metaKey});
  }

  // The on-screen keys, by the names the key table gives them, as the browser names the keys.
  const kScreenKeys = {
    '1': {key: '1', code: 'Digit1'}, '2': {key: '2', code: 'Digit2'}, '3': {key: '3', code: 'Digit3'},
    Up: {key: 'ArrowUp', code: 'ArrowUp'}, Down: {key: 'ArrowDown', code: 'ArrowDown'},
    Left: {key: 'ArrowLeft', code: 'ArrowLeft'}, Right: {key: 'ArrowRight', code: 'ArrowRight'},
    Space: {key: ' ', code: 'Space'}, Enter: {key: 'Enter', code: 'Enter'}, F1: {key: 'F1', code: 'F1'},
    Esc: {key: 'Escape', code: 'Escape'},
  };
  // The on-screen keys in groups: the speed screen's, each player's, the
  // selection screen's own (Esc also leaves help and ends a match).
  const kKeyGroups = [
    ['Speed', [['1', '1) 286'], ['2', '2) 486'], ['3', '3) 32bis']]],
    ['Left player', [['Up', '\u25B2 Next'], ['Down', '\u25BC Previous']]],
    ['Right player', [['Left', '\u25C4 Previous'], ['Right', 'Next \u25BA']]],
    ['Game', [['Space', 'Random'], ['Enter', 'Fight'], ['F1', 'Help'], ['Esc', 'Back / Quit']]],
  ];
  let typing = null;

  function typeKey(event) {
    queueKey(Object.assign({alt: false, ctrl: false, shift: false, meta: false}, event));
  }

  function makeKeys() {
    const box = document.getElementById('keys');
    for (const [name, group] of kKeyGroups) {
      const part = document.createElement('div');
      part.className = 'group';
      part.setAttribute('role', 'group');
      part.setAttribute('aria-label', name);
      for (const [key, label] of group) {
        const button = document.createElement('button');
        button.type = 'button';
        button.dataset.key = key;
        button.textContent = label;
        // A touch or a click is the key pressed the moment the finger or the
        // button comes down, and leaves the focus (and the game's keys) with
        // the picture; Enter or Space on the focused button presses it too.
        button.addEventListener('pointerdown', (event) => {
          if (event.button !== 0) return;
          event.preventDefault();
          typeKey(kScreenKeys[key]);
        });
        button.addEventListener('click', (event) => {
          if (event.detail === 0) typeKey(kScreenKeys[key]);
        });
        part.appendChild(button);
      }
      box.appendChild(part);
    }
    // The phone's own keyboard, for what the help screen waits for: what is typed goes to the game as keys.
    typing = document.createElement('input');
    typing.id = 'type';
    typing.type = 'text';
    typing.autocomplete = 'off';
    typing.setAttribute('autocapitalize', 'off');
    typing.spellcheck = false;
    typing.placeholder = 'Type\u2026';
    typing.setAttribute('aria-label', 'Type keys for the game');
    typing.addEventListener('input', () => {
      for (const character of typing.value) typeKey({key: character, code: ''});
      typing.value = '';
    });
    typing.addEventListener('keydown', (event) => {
      if (event.key === 'Enter' || event.key === 'Escape') {
        event.preventDefault();
        typeKey(kScreenKeys[event.key === 'Enter' ? 'Enter' : 'Esc']);
        focusPicture();
      }
    });
    box.lastChild.appendChild(typing);
  }

  // The on-screen keys appear for a coarse pointer, or at the first touch.
  function showKeys() {
    if (!document.getElementById('keys').hidden) return;
    document.getElementById('keys').hidden = false;
    document.body.classList.add('touch');
  }

  // The name of a file the player gave the page, or null when it is not a plain file name.
  function plainName(name) {
    if (name === '' || name === '.' || name === '..' || name.length > 255) return null;
    return /[\/\\\0-\x1f\x7f]/.test(name) ? null : name;
  }

  function loadFighters(file) {
    if (!file) return;
    const name = plainName(file.name);
    if (name === null) {
      showMessage('brawlomatic: the file\'s name is not a plain file name; give it one such as gameplay.dat\n');
      return;
    }
    file.slice(0, kFileLimit + 1).arrayBuffer().then((bytes) => {
      loads += 1;
      const folder = '/loaded/' + loads;
      if (loads === 1) FS.mkdir('/loaded');
      FS.mkdir(folder);
      FS.writeFile(folder + '/' + name, new Uint8Array(bytes));
      request = folder + '/' + name;
      wakeUp();
    }).catch((error) => showMessage('brawlomatic: ' + name + ': ' + (error.message || 'cannot be read') + '\n'));
  }

  let paceTimer = null;
  let replayPaused = false;
  // The replay's pace shows for two seconds over the picture, then goes.
  function showPace(text) {
    const shown = document.getElementById('pace');
    shown.textContent = text;
    shown.hidden = false;
    if (paceTimer !== null) clearTimeout(paceTimer);
    paceTimer = setTimeout(() => {
      shown.hidden = true;
      paceTimer = null;
    }, 2000);
  }

  function showReplayControls(shown) {
    for (const button of document.querySelectorAll('#controls button.replay')) {
      button.hidden = !shown;
      if (button.dataset.key === ' ') button.textContent = replayPaused ? 'Resume' : 'Pause';
    }
  }

  // Shows the text beside the picture, or hides it for the empty text; the game plays on.
  function showMessage(text) {
    const message = document.getElementById('message');
    message.textContent = text;
    message.hidden = false;
    document.getElementById('notice').hidden = text === '';
  }

  // The picture fills the stage at 4:3, drawn so that every pixel of the
  // screen is shown alike: the screen is enlarged by whole numbers across and
  // down (the next ones above the size shown) with sharp pixels, and the
  // browser reduces that smoothly to the size shown, or shows it as it is
  // where the size shown is those whole numbers. Below the screen's own size
  // it is only reduced smoothly. Only a change of the stage's size redraws it.
  function fit() {
    const stage = document.getElementById('stage');
    const ratio = window.devicePixelRatio || 1;
    const width = Math.floor(stage.clientWidth * ratio);
    const height = Math.floor(stage.clientHeight * ratio);
    let scale = Math.min(width / kWidth, height / (kWidth * 3 / 4));
    // Within a pixel of a whole scale the whole scale is taken.
    if (scale >= 1 && (scale - Math.floor(scale)) * kWidth <= 1) scale = Math.floor(scale);
    const shownWidth = Math.max(1, Math.round(kWidth * scale));
    const shownHeight = Math.max(1, Math.round(kWidth * 3 / 4 * scale));
    const across = Math.max(1, Math.ceil(shownWidth / kWidth));
    const down = Math.max(1, Math.ceil(shownHeight / kHeight));
    picture.style.width = shownWidth / ratio + 'px';
    picture.style.height = shownHeight / ratio + 'px';
    picture.classList.toggle('whole', shownWidth === kWidth * across && shownHeight === kHeight * down);
    if (picture.width === kWidth * across && picture.height === kHeight * down) return;
    enlarged = [across, down];
    picture.width = kWidth * across;
    picture.height = kHeight * down;
    enlarge(0, kRows - 1);
  }

  // Opened from a file, the browser refuses the page its own files.
  function fromFile() {
    showMessage('brawlomatic: the page must be served by a web server, not opened as a file.\n' +
                'In the game\'s source run: bash scripts/web.sh serve\n' +
                'and open http://127.0.0.1:8000/, or serve this folder with any static web server\n' +
                '(such as: python3 -m http.server --directory FOLDER).\n');
  }

  function setUp() {
    canvas = document.getElementById('screen');
    canvas.width = kWidth;
    canvas.height = kHeight;
    context = canvas.getContext('2d', {alpha: false});
    image = context.createImageData(kWidth, kHeight);
    picture = document.getElementById('picture');
    pictureContext = picture.getContext('2d', {alpha: false, desynchronized: true});
    makeKeys();
    if (window.matchMedia && matchMedia('(pointer: coarse)').matches) showKeys();
    document.addEventListener('keydown', onKeyDown);
    document.addEventListener('pointerdown', (event) => {
      document.body.classList.remove('tabbing');
      if (event.pointerType === 'touch') showKeys();
      startAudio();
    });
    document.addEventListener('touchstart', showKeys, {passive: true});
    document.addEventListener('pointerup', startAudio);
    document.addEventListener('touchend', startAudio);
    document.addEventListener('visibilitychange', () => {
      if (audio !== null) document.hidden ? audio.suspend() : audio.resume();
      wakeUp();
    });
    // A click on the page's back leaves the game's keys with the picture.
    document.getElementById('stage').addEventListener('click', focusPicture);
    const file = document.getElementById('fighters');
    // A control clicked or tapped gives the game's keys back to the picture; one
    // worked with Enter or Space keeps the focus, for the next Tab.
    const control = (id, action) => document.getElementById(id).addEventListener('click', (event) => {
      action(event);
      if (event.detail > 0) focusPicture();
    });
    control('load', () => file.click());
    file.addEventListener('change', () => {
      loadFighters(file.files[0]);
      file.value = '';
      focusPicture();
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
    control('mute', () => {
      muted = !muted;
      showMute();
      keepMute(muted ? '1' : '0');
    });
    control('full', toggleFullScreen);
    control('again', (event) => {
      event.target.hidden = true;
      document.getElementById('seed').hidden = true;
      if (event.detail === 0) focusPicture();
      request = kAnotherGame;
      wakeUp();
    });
    // The replay's controls type the replay's keys, by click or by touch.
    for (const button of document.querySelectorAll('#controls button.replay')) {
      button.addEventListener('click', (event) => {
        queueKey({key: button.dataset.key, code: button.dataset.code, alt: false, ctrl: false,
                  shift: false, meta: false});
        if (button.dataset.key === ' ') replayPaused = !replayPaused;
        showReplayControls(true);
        if (event.detail > 0) focusPicture();
      });
    }
    control('close', () => {
      showMessage('');
      focusPicture();
    });
    window.addEventListener('resize', fit);
    document.addEventListener('fullscreenchange', fit);
    // The stage may change size without a resize of the window (going full
    // screen, the keys appearing), and the picture follows it then too.
    new ResizeObserver(fit).observe(document.getElementById('stage'));
    fit();
    focusPicture();
    if (location.protocol === 'file:') fromFile();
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
    // The game's colours, the Unicode character of each code's glyph, and the most keys that wait.
    setScreen: (rgb, characters, limit) => {
      palette = [];
      for (let color = 0; color < 16; ++color) palette.push(rgb.slice(3 * color, 3 * color + 3));
      unicode = characters;
      keyLimit = limit;
      if (keys.length > keyLimit) keys.length = keyLimit;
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
    // The screen's text is written when the game waits for a key or holds the
    // screen still for a while, never between a match's frames.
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
      if (deadline < 0 || deadline - performance.now() >= kStillMs) writeScreenText();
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
    // After the closing line: "Play again", and with a seed the link that plays the same session.
    offerAnotherGame: (seedLine, seedQuery) => {
      document.getElementById('again').hidden = false;
      const seed = document.getElementById('seed');
      if (seedLine !== '') {
        seed.textContent = seedLine;
        seed.href = seedQuery;
        seed.hidden = false;
      }
      writeScreenText();
    },
    showMessage,
    notice: showPace,
    replayControls: (shown) => {
      replayPaused = false;
      showReplayControls(shown);
    },
    fromFile: location.protocol === 'file:',
  };
})();

// The fighters and the glyphs are fetched while the game's code loads.
const brawlFiles = BrawlPage.fromFile ? null : Promise.all(['gameplay.dat', 'vga-glyphs.bin'].map((name) =>
  fetch(name).then((response) => {
    if (!response.ok) throw new Error(name + ': ' + response.status + ' ' + response.statusText);
    return response.arrayBuffer();
  })));

// Reads a response's body no further than `limit` bytes, then stops the download.
async function brawlReadAtMost(response, limit) {
  const reader = response.body.getReader();
  const parts = [];
  let length = 0;
  while (length < limit) {
    const {done, value} = await reader.read();
    if (done) break;
    parts.push(value.subarray(0, limit - length));
    length += Math.min(value.length, limit - length);
  }
  reader.cancel().catch(() => {});
  const whole = new Uint8Array(length);
  let at = 0;
  for (const part of parts) {
    whole.set(part, at);
    at += part.length;
  }
  return whole;
}

// ?replay=URL: a recording next to the page (on its own site only), fetched
// while the game's code loads too, read no further than the game reads it
// (1 MiB and a byte, which tells a file too large). A fetch that fails gives
// null, and the page says why; the game then plays with its own fighters.
const brawlReplay = (() => {
  const address = BrawlPage.replayAddress();
  if (address === null || BrawlPage.fromFile) return Promise.resolve(null);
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
  return fetch(url, {credentials: 'same-origin', redirect: 'manual'}).then((response) => {
    if (response.type === 'opaqueredirect' || (response.status >= 300 && response.status < 400)) {
      return fail('the site sends it elsewhere (a redirect), and the page follows none');
    }
    const status = (response.status + ' ' + response.statusText).trim();
    if (response.status === 404) return fail(status + ' (no such file on this page\'s site)');
    if (!response.ok) return fail(status + ' (the site did not give the file)');
    return brawlReadAtMost(response, 1024 * 1024 + 1);
  }, () => fail('could not be fetched: the network or the site did not answer'));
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
    }).catch((error) => {
      if (!BrawlPage.fromFile) BrawlPage.showMessage('brawlomatic: ' + error.message + '\n');
    });
  }],
  print: (text) => console.log(text),
  printErr: (text) => console.warn(text),
  onAbort: (what) => {
    if (!BrawlPage.fromFile) BrawlPage.showMessage('brawlomatic: stopped: ' + what + '\n');
  },
};

BrawlPage.setUp();
window.brawlTest = BrawlPage.test;
// The game's code, unless the page was opened as a file, where the browser would refuse it its wasm.
if (!BrawlPage.fromFile) {
  const game = document.createElement('script');
  game.src = 'brawlomatic.js';
  document.body.appendChild(game);
}
