'use strict';
// The page around the game: the data folder kept in the browser's storage,
// the fonts, the console for tests (window.beigebox), and the service worker
// that lets the game start offline.
(function () {
  const dataFolder = '/data';
  // Where the game looks for its font natively; the page puts it there.
  const fontFolder = '/usr/share/fonts/truetype/dejavu';
  const fonts = ['DejaVuSans.ttf', 'DejaVuSans-Bold.ttf'];

  let resolveReady, rejectReady;
  const ready = new Promise((resolve, reject) => { resolveReady = resolve; rejectReady = reject; });

  function tell(text) {
    document.getElementById('notice-text').textContent = text;
    document.getElementById('notice').hidden = false;
  }
  document.getElementById('notice-ok').addEventListener('click', () => {
    document.getElementById('notice').hidden = true;
  });

  // One write-through at a time; changes made meanwhile go in the next one.
  let persisting = false;
  let persistAgain = false;
  function persist() {
    if (persisting) {
      persistAgain = true;
      return;
    }
    persisting = true;
    FS.syncfs(false, (error) => {
      persisting = false;
      if (error) {
        tell('Your game could not be stored in this browser (' + error + '). ' +
             'The last changes may be lost when the tab closes; check the browser\'s storage settings.');
      }
      if (persistAgain) {
        persistAgain = false;
        persist();
      }
    });
  }

  function mountDataFolder() {
    FS.mkdirTree(dataFolder);
    FS.mount(IDBFS, {}, dataFolder);
    addRunDependency('beigebox-data-folder');
    FS.syncfs(true, (error) => {
      if (error) tell('Your saved games could not be read from this browser\'s storage (' + error + ').');
      removeRunDependency('beigebox-data-folder');
    });
  }

  // Fetched while the game's module still downloads and compiles; put in
  // place before the game starts.
  const fontBytes = fonts.map((font) => fetch(font).then((response) => {
    if (!response.ok) throw new Error(font + ': ' + response.status);
    return response.arrayBuffer();
  }));

  function placeFonts() {
    FS.mkdirTree(fontFolder);
    addRunDependency('beigebox-fonts');
    Promise.all(fontBytes).then((all) => {
      all.forEach((bytes, i) => FS.writeFile(fontFolder + '/' + fonts[i], new Uint8Array(bytes)));
    }).catch((error) => {
      tell('The game\'s fonts could not be loaded (' + error + '); reload the page to try again.');
    }).finally(() => removeRunDependency('beigebox-fonts'));
  }

  window.Module = {
    canvas: document.getElementById('canvas'),
    arguments: ['--data-dir', dataFolder],
    preRun: [mountDataFolder, placeFonts],
    beigeboxReady: () => {
      // When the menu's first frame was drawn, from the start of the page's load.
      window.beigebox.firstFrameAt = performance.now();
      document.getElementById('loading').hidden = true;
      resolveReady();
    },
    beigeboxPersist: persist,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    onAbort: (what) => {
      tell('The game stopped: ' + what);
      rejectReady(new Error('the game stopped: ' + what));
    },
  };

  // The headless console's commands, answered by the running game.
  window.beigebox = {
    ready,
    command: (line) => ready.then(() => Module.ccall('beigebox_command', 'string', ['string'], [String(line)])),
  };

  // A long press would open the browser's menu over the game.
  document.addEventListener('contextmenu', (event) => event.preventDefault());
  document.addEventListener('gesturestart', (event) => event.preventDefault());

  if ('serviceWorker' in navigator && window.isSecureContext) {
    window.addEventListener('load', () => {
      navigator.serviceWorker.register('service_worker.js').catch((error) => console.warn('no offline start: ' + error));
    });
  }
})();
