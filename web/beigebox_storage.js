'use strict';
// The game's data folder kept in the browser's storage: one IndexedDB record
// a file, each write a transaction of its own whose end the game waits for.
// A save is saved only once its transaction has completed; one that aborts
// (a full storage), fails, or does not end within a few seconds is a failed
// save, and the game says so as it would of a full disk. Nothing waits
// behind a write for ever, a file whose write failed goes again with the
// next one, and a connection the browser closed (site data cleared while the
// game runs) is opened again and the whole folder written back from the
// tab's copy.
window.beigeboxStorage = (function () {
  const databaseName = 'beigebox';
  const storeName = 'files';
  // Beyond this a write is taken for lost: the game tells the player, and
  // the file goes again with the next write.
  const writeTimeoutMs = 4000;
  // The folder as an earlier version of the page kept it (emscripten's IDBFS).
  const olderDatabase = '/data';
  const olderStore = 'FILE_DATA';

  let folder = '/data';
  let fs = null;  // emscripten's file system, which holds the tab's folder
  let connection = null;
  // Every file the tab changed and the browser has not yet taken, with the
  // number of its newest change.
  const unstored = new Map();
  let changes = 0;
  // Per file: 'pending', 'stored' or 'failed', for the game to take.
  const outcomes = new Map();
  let writing = false;
  let writeAgain = false;
  let wholeFolder = false;
  let onFirstStoredSave = null;

  function request(r) {
    return new Promise((resolve, reject) => {
      r.onsuccess = () => resolve(r.result);
      r.onerror = () => reject(r.error);
    });
  }

  function open() {
    const r = indexedDB.open(databaseName, 1);
    r.onupgradeneeded = () => r.result.createObjectStore(storeName);
    return request(r).then((db) => {
      // Closed by the browser (site data cleared, storage evicted): the
      // next write opens it again and writes the whole folder back.
      db.onclose = () => {
        if (connection === db) connection = null;
        wholeFolder = true;
      };
      db.onversionchange = () => db.close();
      connection = db;
      return db;
    });
  }

  function readAll(db) {
    return new Promise((resolve, reject) => {
      const files = new Map();
      const t = db.transaction(storeName, 'readonly');
      const cursor = t.objectStore(storeName).openCursor();
      cursor.onsuccess = () => {
        const c = cursor.result;
        if (!c) return;
        files.set(String(c.key), c.value.bytes);
        c.continue();
      };
      t.oncomplete = () => resolve(files);
      t.onerror = () => reject(t.error);
      t.onabort = () => reject(t.error);
    });
  }

  // The saves of a page from before this storage, read once.
  function readOlderFolder() {
    return new Promise((resolve) => {
      const files = new Map();
      let r;
      try {
        r = indexedDB.open(olderDatabase);
      } catch (e) {
        return resolve(files);
      }
      r.onupgradeneeded = () => r.transaction.abort();
      r.onerror = () => resolve(files);
      r.onsuccess = () => {
        const db = r.result;
        if (!db.objectStoreNames.contains(olderStore)) {
          db.close();
          return resolve(files);
        }
        const t = db.transaction(olderStore, 'readonly');
        const cursor = t.objectStore(olderStore).openCursor();
        cursor.onsuccess = () => {
          const c = cursor.result;
          if (!c) return;
          const path = String(c.key);
          if (c.value && c.value.contents && path.startsWith(olderDatabase + '/')) {
            files.set(path.slice(olderDatabase.length + 1), new Uint8Array(c.value.contents));
          }
          c.continue();
        };
        t.oncomplete = () => { db.close(); resolve(files); };
        t.onerror = () => { db.close(); resolve(files); };
      };
    });
  }

  // The folder's own hidden files (a running game's holds) stay in the tab.
  function plainName(name) {
    return name && name.indexOf('/') < 0 && !name.startsWith('.');
  }

  // The folder's files as the browser keeps them, read as soon as the page's
  // script runs, while the game's module still downloads and compiles.
  function read() {
    return open().then(readAll).then((files) => {
      if (files.size > 0) return { files, fromOlderPage: false };
      return readOlderFolder().then((older) => ({ files: older, fromOlderPage: true }));
    });
  }

  // Fills the tab's folder with what read() found, before the game starts.
  function place(fileSystem, path, { files, fromOlderPage }) {
    fs = fileSystem;
    folder = path;
    fs.mkdirTree(folder);
    files.forEach((bytes, name) => {
      if (plainName(name)) fs.writeFile(folder + '/' + name, bytes);
    });
    // Kept from now on in this storage, whole.
    if (fromOlderPage) files.forEach((bytes, name) => changed(name));
  }

  function tabFiles() {
    return fs.readdir(folder).filter((name) => {
      if (!plainName(name)) return false;
      return fs.isFile(fs.stat(folder + '/' + name).mode);
    });
  }

  function contentOf(name) {
    try {
      return fs.readFile(folder + '/' + name);
    } catch (e) {
      return null;  // removed
    }
  }

  // A file of the folder changed (written, removed, renamed).
  function changed(name) {
    if (!plainName(name)) return;
    unstored.set(name, ++changes);
    outcomes.set(name, 'pending');
    if (writing) {
      writeAgain = true;
      return;
    }
    // The rest of the game's frame may change more files: one transaction for all.
    Promise.resolve().then(write);
  }

  function settle(batch, stored) {
    batch.forEach((change, name) => {
      // A newer change of the file waits for its own write.
      if (unstored.get(name) !== change) return;
      if (stored) unstored.delete(name);
      outcomes.set(name, stored ? 'stored' : 'failed');
    });
  }

  function connected() {
    if (connection) return Promise.resolve(connection);
    wholeFolder = true;
    return open();
  }

  function startTransaction(db, batch) {
    const t = db.transaction(storeName, 'readwrite');
    const store = t.objectStore(storeName);
    batch.forEach((change, name) => {
      const bytes = contentOf(name);
      if (bytes) store.put({ bytes, modified: Date.now() }, name);
      else store.delete(name);
    });
    return t;
  }

  function write() {
    if (writing || unstored.size === 0) return;
    writing = true;
    writeAgain = false;
    connected().then((db) => {
      if (wholeFolder) {
        wholeFolder = false;
        tabFiles().forEach((name) => { if (!unstored.has(name)) unstored.set(name, ++changes); });
      }
      const batch = new Map(unstored);
      let t;
      try {
        t = startTransaction(db, batch);
      } catch (e) {
        // A connection that is closing: open it again, and write everything.
        if (connection === db) connection = null;
        wholeFolder = true;
        throw e;
      }
      return new Promise((resolve) => {
        let done = false;
        const end = (stored, why) => {
          if (done) return;
          done = true;
          clearTimeout(timer);
          if (!stored) console.warn('Beigebox: the browser did not store the game\'s files: ' + why);
          settle(batch, stored);
          if (stored && onFirstStoredSave && [...batch.keys()].some((n) => n.endsWith('.kvts'))) {
            onFirstStoredSave();
            onFirstStoredSave = null;
          }
          resolve();
        };
        const timer = setTimeout(() => end(false, 'no answer'), writeTimeoutMs);
        t.oncomplete = () => end(true);
        t.onabort = () => end(false, t.error || 'aborted');
        t.onerror = () => end(false, t.error || 'failed');
      });
    }).catch((error) => {
      console.warn('Beigebox: the browser\'s storage could not be written: ' + error);
      settle(new Map(unstored), false);
    }).finally(() => {
      writing = false;
      if (writeAgain) write();
    });
  }

  // What became of the newest change of a file: 1 stored, 0 failed, -1 on
  // its way, 2 nothing asked. A final answer is given once.
  function outcome(name) {
    const o = outcomes.get(name);
    if (o === 'pending') return -1;
    if (!o) return 2;
    outcomes.delete(name);
    return o === 'stored' ? 1 : 0;
  }

  return {
    read,
    place,
    changed,
    outcome,
    whenFirstSaveStored: (then) => { onFirstStoredSave = then; },
  };
})();
