// The page's Simulate control, off the page's thread: the game's own program
// (brawlomatic.js and its wasm) run as `--simulate N --seed S --svg` on the
// fighter file the page sends, which posts the picture's text back.
'use strict';
self.onmessage = (event) => {
  const {name, bytes, matches, seed} = event.data;
  self.brawlSimulation = {name, matches, seed};
  self.Module = {
    preRun: [() => {
      FS.mkdir('/fighters');
      FS.writeFile('/fighters/' + name, new Uint8Array(bytes));
      FS.chdir('/fighters');
    }],
    print: () => {},
    printErr: () => {},
    onAbort: (what) => postMessage({svg: '', error: 'brawlomatic: stopped: ' + what + '\n'}),
  };
  importScripts('brawlomatic.js');
};
