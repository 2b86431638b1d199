// The page's Simulate control: the win matrix of the fighters in use as a
// heat map beside the game, as `brawlomatic --simulate N --seed S --svg FILE`
// draws it. It runs in a Web Worker (simulate_worker.js), so that the game
// plays on meanwhile. The picture is shown as an image of its own (an SVG
// image runs no script), so no fighter's name is ever read as the page's HTML.
(function () {
  'use strict';
  const kMatches = 1000;  // per pairing
  let worker = null;
  let shownUrl = null;

  function seedOf() {
    const given = location.search.replace(/^\?/, '').split('&').find((p) => p.startsWith('seed='));
    const seed = given === undefined ? NaN : Number(given.slice('seed='.length));
    return Number.isSafeInteger(seed) && seed >= 0 ? seed : Math.floor(Math.random() * 1e12);
  }

  function show(box, svg, caption) {
    if (shownUrl !== null) URL.revokeObjectURL(shownUrl);
    shownUrl = svg === '' ? null : URL.createObjectURL(new Blob([svg], {type: 'image/svg+xml'}));
    const image = box.querySelector('img');
    image.hidden = shownUrl === null;
    if (shownUrl !== null) image.src = shownUrl;
    box.querySelector('p').textContent = caption;
    box.hidden = false;
  }

  function simulate(button, box) {
    if (worker !== null) return;
    const path = self.brawlFightersInUse || '/gameplay.dat';
    let bytes = null;
    try {
      bytes = FS.readFile(path);
    } catch (error) {
      show(box, '', 'brawlomatic: the fighters in use cannot be read');
      return;
    }
    const seed = seedOf();
    button.disabled = true;
    show(box, '', 'Simulating ' + kMatches + ' matches of every pairing\u2026');
    worker = new Worker('simulate_worker.js');
    const done = (svg, error) => {
      worker.terminate();
      worker = null;
      button.disabled = false;
      show(box, svg, svg === '' ? error : kMatches + ' matches a pairing, seed ' + seed +
           ' (brawlomatic --simulate ' + kMatches + ' --seed ' + seed + ' --svg FILE)');
    };
    worker.onmessage = (event) => done(event.data.svg, event.data.error);
    worker.onerror = (event) => {
      event.preventDefault();
      done('', 'brawlomatic: the simulation stopped: ' + (event.message || 'an error'));
    };
    worker.postMessage({name: path.slice(path.lastIndexOf('/') + 1), bytes, matches: kMatches, seed});
  }

  function setUp() {
    const button = document.createElement('button');
    button.id = 'simulate';
    button.type = 'button';
    button.textContent = 'Simulate';
    button.title = 'The win matrix of the fighters in use, as a heat map';
    const box = document.createElement('section');
    box.id = 'heat';
    box.hidden = true;
    box.setAttribute('aria-label', 'The win matrix as a heat map');
    box.innerHTML = '<button type="button" aria-label="Close the heat map">\u2715</button>' +
                    '<p role="status"></p><img alt="The win matrix as a heat map">';
    const [close, caption, image] = box.children;
    close.className = 'close-heat';
    image.hidden = true;
    caption.className = 'heat-caption';
    const picture = document.getElementById('picture');
    // Clicked or tapped, the game's keys go back to the picture; worked by
    // Enter or Space, the focus stays for the next Tab.
    const back = (event) => {
      if (event.detail > 0) picture.focus({preventScroll: true});
    };
    button.addEventListener('click', (event) => {
      simulate(button, box);
      back(event);
    });
    close.addEventListener('click', (event) => {
      box.hidden = true;
      if (event.detail === 0) picture.focus({preventScroll: true});
      back(event);
    });
    const controls = document.getElementById('controls');
    controls.appendChild(button);
    controls.after(box);
    const style = document.createElement('style');
    style.textContent =
        '#heat { display: flex; flex-direction: column; align-items: flex-end; gap: 4px; }' +
        '#heat img { width: 100%; height: auto; max-height: 70vh; object-fit: contain; background: #000; }' +
        '#heat p { margin: 0; font-size: 11px; align-self: stretch; }' +
        '#heat .close-heat { min-width: 44px; min-height: 44px; }';
    document.head.appendChild(style);
  }

  if (document.readyState === 'loading') {
    document.addEventListener('DOMContentLoaded', setUp);
  } else {
    setUp();
  }
})();
