'use strict';
// The page around the game: the data folder kept in the browser's storage,
// the fonts, the console for tests (window.beigebox), and the service worker
// that lets the game start offline.
(function () {
  const dataFolder = '/data';
  // The game is told where its font is (the bold face beside it).
  const fontFolder = '/fonts';
  const fonts = ['DejaVuSans.ttf', 'DejaVuSans-Bold.ttf'];

  let resolveReady, rejectReady;
  const ready = new Promise((resolve, reject) => { resolveReady = resolve; rejectReady = reject; });
  // A game that does not start tells the player in the page; the promise's
  // rejection is for those who wait on it.
  ready.catch(() => {});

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

  // One tab at a time plays: each tab writes its own whole copy of the data
  // folder back to the browser's storage, so a second tab would undo the
  // saves of the first. Where the browser has no locks (a page over plain
  // http), the tabs ask each other over a channel.
  const notTheOnlyTab = 'Beigebox is already open in another tab or window of this browser. ' +
    'Close it there, then reload this page to play here.';
  function claimTheDataFolder() {
    addRunDependency('beigebox-one-tab');
    const refuse = () => {
      tell(notTheOnlyTab);
      rejectReady(new Error('open in another tab'));
    };
    if (navigator.locks) {
      navigator.locks.request('beigebox-data-folder', { ifAvailable: true }, (lock) => {
        if (!lock) return refuse();
        removeRunDependency('beigebox-one-tab');
        // Held for as long as the page lives.
        return new Promise(() => {});
      });
      return;
    }
    const channel = new BroadcastChannel('beigebox-data-folder');
    let playing = false;
    let another = false;
    channel.onmessage = (event) => {
      if (event.data === 'who plays?' && playing) channel.postMessage('I play');
      if (event.data === 'I play') another = true;
    };
    channel.postMessage('who plays?');
    setTimeout(() => {
      if (another) return refuse();
      playing = true;
      removeRunDependency('beigebox-one-tab');
    }, 150);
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
  // place as they come, before the game starts.
  const fontBytes = fonts.map((font) => fetch(font).then((response) => {
    if (!response.ok) throw new Error(font + ': ' + response.status);
    return response.arrayBuffer();
  }));

  // The whole fonts, for a text with a character the page's cut-down fonts
  // lack: fetched the first time the game meets one, which then draws with
  // them. Without them (no network) such characters stay boxes.
  const fullerFontFolder = fontFolder + '/full';
  function fetchFullerFont() {
    Promise.all(fonts.map((font) => fetch(font.replace('.ttf', '-Full.ttf')).then((response) => {
      if (!response.ok) throw new Error(font + ': ' + response.status);
      return response.arrayBuffer();
    }))).then((all) => {
      FS.mkdirTree(fullerFontFolder);
      all.forEach((bytes, i) => FS.writeFile(fullerFontFolder + '/' + fonts[i], new Uint8Array(bytes)));
      Module.ccall('beigebox_fuller_font_placed', null, ['string'], [fullerFontFolder + '/' + fonts[0]]);
    }).catch((error) => console.warn('the whole fonts could not be loaded (' + error + '): some characters are drawn as boxes'));
  }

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
    arguments: ['--data-dir', dataFolder, '--font', fontFolder + '/' + fonts[0]],
    // The lock is asked for as soon as the script is read, while the module
    // still downloads and compiles: the browser answers in its own time. The
    // files go in once the module's memory exists, which holds them.
    preInit: [claimTheDataFolder],
    preRun: [mountDataFolder, placeFonts],
    // The hooks the game calls, every one listed in src/platform/web/page_hooks.cpp;
    // the game does not start on a page that lacks one.
    beigeboxReady: () => {
      // When the menu's first frame was drawn, from the start of the page's load.
      window.beigebox.firstFrameAt = performance.now();
      document.getElementById('loading').hidden = true;
      resolveReady();
    },
    beigeboxPersist: persist,
    beigeboxFetchFullerFont: fetchFullerFont,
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
