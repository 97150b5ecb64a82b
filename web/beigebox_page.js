'use strict';
// The page around the game: the data folder kept in the browser's storage
// (beigebox_storage.js), backups handed over and picked, saving when the tab
// goes, the fonts, the console for tests (window.beigebox), and the service worker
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

  const notTheOnlyTab = 'Beigebox is already open in another tab or window of this browser. ' +
    'Close it there, then reload this page to play here.';

  function tell(text) {
    document.getElementById('notice-text').textContent = text;
    document.getElementById('notice').hidden = false;
  }
  document.getElementById('notice-ok').addEventListener('click', () => {
    document.getElementById('notice').hidden = true;
  });

  // One tab at a time plays: each tab writes its own whole copy of the data
  // folder back to the browser's storage, so a second tab would undo the
  // saves of the first. Where the browser has no locks (a page over plain
  // http), the tabs ask each other over a channel. Resolves with whether
  // this tab may play.
  function claimTheDataFolder() {
    if (navigator.locks) {
      return new Promise((resolve) => {
        navigator.locks.request('beigebox-data-folder', { ifAvailable: true }, (lock) => {
          resolve(Boolean(lock));
          // Held for as long as the page lives.
          return lock ? new Promise(() => {}) : undefined;
        });
      });
    }
    return new Promise((resolve) => {
      const channel = new BroadcastChannel('beigebox-data-folder');
      let playing = false;
      let another = false;
      channel.onmessage = (event) => {
        if (event.data === 'who plays?' && playing) channel.postMessage('I play');
        if (event.data === 'I play') another = true;
      };
      channel.postMessage('who plays?');
      setTimeout(() => {
        playing = !another;
        resolve(playing);
      }, 150);
    });
  }

  // Each is asked for as soon as this script is read, while the module
  // still downloads and compiles: the browser answers in its own time, and
  // the game waits for the answers only once its module is made. The saves
  // come from the browser's storage (beigebox_storage.js); each change goes
  // back there as it is made.
  const mayPlay = claimTheDataFolder();
  const storedFolder = beigeboxStorage.read();
  storedFolder.catch(() => {});

  function waitForTheDataFolder() {
    addRunDependency('beigebox-one-tab');
    mayPlay.then((yes) => {
      if (yes) return removeRunDependency('beigebox-one-tab');
      tell(notTheOnlyTab);
      rejectReady(new Error('open in another tab'));
    });
  }

  function loadDataFolder() {
    addRunDependency('beigebox-data-folder');
    storedFolder.catch((error) => {
      console.warn('Beigebox: the storage could not be read: ' + error);
      tell('Your saved games could not be read from this browser\'s storage. Reload the page to try again.');
      return { files: new Map(), fromOlderPage: false };
    }).then((stored) => beigeboxStorage.place(FS, dataFolder, stored))
      .finally(() => removeRunDependency('beigebox-data-folder'));
  }

  // Whether the browser keeps the site's storage, for the menu's line: the
  // storage manager's word where there is one; without one (WebKit), a game
  // on the home screen is kept and a page in the browser may be cleared.
  function installed() {
    return window.matchMedia('(display-mode: standalone)').matches || navigator.standalone === true;
  }
  let savesKept = -1;
  function learnWhetherKept(kept) {
    savesKept = kept ? 1 : 0;
    if (window.beigebox.started) Module._beigebox_wake();
  }
  function checkWhetherKept() {
    if (navigator.storage && navigator.storage.persisted) {
      navigator.storage.persisted().then(learnWhetherKept, () => learnWhetherKept(false));
    } else {
      learnWhetherKept(installed());
    }
  }
  function askToKeep() {
    if (!navigator.storage || !navigator.storage.persist) return;
    navigator.storage.persist().then(learnWhetherKept, () => {});
  }
  beigeboxStorage.whenFirstSaveStored(askToKeep);

  // A backup handed to the player: a phone's share sheet where the browser
  // has one, else a download.
  function offerFile(name, bytes) {
    const file = new File([bytes], name, { type: 'application/zip' });
    const download = () => {
      const link = document.createElement('a');
      link.href = URL.createObjectURL(file);
      link.download = name;
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(() => URL.revokeObjectURL(link.href), 60000);
    };
    const phone = window.matchMedia('(pointer: coarse)').matches;
    if (phone && navigator.canShare && navigator.canShare({ files: [file] })) {
      navigator.share({ files: [file], title: name }).catch((error) => {
        if (error.name !== 'AbortError') download();
      });
    } else {
      download();
    }
  }

  // The file picker; the game gets the picked file's name and bytes.
  function pickFile() {
    const input = document.createElement('input');
    input.type = 'file';
    input.accept = '.zip,application/zip';
    input.addEventListener('change', () => {
      const file = input.files && input.files[0];
      if (!file) return;
      file.arrayBuffer().then((buffer) => {
        const bytes = new Uint8Array(buffer);
        const at = Module._malloc(Math.max(1, bytes.length));
        Module.HEAPU8.set(bytes, at);
        Module.ccall('beigebox_file_picked', null, ['string', 'number', 'number'], [file.name, at, bytes.length]);
        Module._free(at);
      });
    });
    input.click();
  }

  // Leaving: the game saves when the tab is hidden or goes, and asks first
  // when leaving would lose progress.
  function leaving() {
    if (window.beigebox.started) Module._beigebox_leaving();
  }
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') leaving();
  });
  window.addEventListener('pagehide', leaving);
  window.addEventListener('beforeunload', (event) => {
    if (!window.beigebox.started || !Module._beigebox_has_unsaved_progress()) return;
    event.preventDefault();
    event.returnValue = '';
  });

  // The module is fetched and compiled as soon as the page's scripts are
  // read, on a thread of its own (module_compiler.js): the game's script,
  // which brings what the module is made with, is read and run meanwhile.
  // A browser without workers compiles it here.
  function compileElsewhere() {
    return new Promise((resolve, reject) => {
      const compiler = new Worker('module_compiler.js');
      compiler.onmessage = ({ data }) => {
        if (data.module) {
          compiler.terminate();
          resolve(data.module);
        } else if (data.failed) {
          reject(new Error(data.failed));
        } else {
          beigeboxLoading.told('beigebox.wasm', data.received, data.expected);
        }
      };
      compiler.onerror = (event) => reject(new Error(event.message || 'the module\'s compiler did not start'));
    });
  }
  const compiledModule = typeof Worker === 'function' ? compileElsewhere()
    : beigeboxLoading.response('beigebox.wasm').then((response) => WebAssembly.compileStreaming(response));
  compiledModule.catch((error) => beigeboxLoading.fail('beigebox.wasm', error));

  // Fetched while the game's module still downloads and compiles; put in
  // place as they come, before the game starts.
  const fontBytes = fonts.map((font) => beigeboxLoading.bytes(font));
  // A font that cannot be fetched is told on the loading screen.
  fontBytes.forEach((bytes) => bytes.catch(() => {}));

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
    // Without its fonts the game does not start: the loading screen says
    // which could not be fetched and offers to try again.
    Promise.all(fontBytes).then((all) => {
      all.forEach((bytes, i) => FS.writeFile(fontFolder + '/' + fonts[i], new Uint8Array(bytes)));
      removeRunDependency('beigebox-fonts');
    }, () => {});
  }

  window.Module = {
    canvas: document.getElementById('canvas'),
    arguments: ['--data-dir', dataFolder, '--font', fontFolder + '/' + fonts[0]],
    // The files go in once the module's memory exists, which holds them.
    preRun: [waitForTheDataFolder, loadDataFolder, placeFonts],
    // The module compiled as it arrives (above), its bytes counted on the
    // loading screen; made once the game's script gives it what it imports.
    instantiateWasm: (imports, done) => {
      compiledModule
        .then((module) => WebAssembly.instantiate(module, imports).then((instance) => done(instance, module)))
        .catch((error) => beigeboxLoading.fail('beigebox.wasm', error));
      return {};
    },
    // The hooks the game calls, every one listed in src/platform/web/page_hooks.cpp;
    // the game does not start on a page that lacks one.
    beigeboxReady: () => {
      // When the menu's first frame was drawn, from the start of the page's load.
      window.beigebox.firstFrameAt = performance.now();
      document.getElementById('loading').hidden = true;
      window.beigebox.started = true;
      if (installed()) askToKeep();
      resolveReady();
    },
    beigeboxStoreChange: (name) => beigeboxStorage.changed(name),
    beigeboxStoredOutcome: (name) => beigeboxStorage.outcome(name),
    beigeboxOfferFile: offerFile,
    beigeboxPickFile: pickFile,
    // 1 the browser keeps the saves, 0 it may clear them, -1 not known yet.
    beigeboxSavesKept: () => savesKept,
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

  // Asked while the module loads: the menu's first picture then has its
  // line on the saves kept, rather than a second picture drawn whole for it.
  checkWhetherKept();

  // A long press would open the browser's menu over the game.
  document.addEventListener('contextmenu', (event) => event.preventDefault());
  document.addEventListener('gesturestart', (event) => event.preventDefault());

  if ('serviceWorker' in navigator && window.isSecureContext) {
    window.addEventListener('load', () => {
      navigator.serviceWorker.register('service_worker.js').catch((error) => console.warn('no offline start: ' + error));
    });
  }
})();
