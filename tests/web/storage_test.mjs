// The saves in the browser, in Debian's Chromium as a phone: a storage full
// to its quota fails a save as a full disk does, and the next save once
// room is back is stored; site data cleared while the game runs does not
// lose the next save; a game hidden with no autosave due is saved; closing
// the tab with progress not saved asks first; a backup restored into a cleared site
// brings every save back, and a damaged one is refused by name.
//
//   node tests/web/storage_test.mjs DIST
//
// Prints one line per check; exits 1 when one fails.
import { cp, mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium } from 'playwright-core';
import { serve } from './static_files.mjs';
import { phone, openReady, json } from './chromium_phone.mjs';
import { check, finish, until } from './test_kit.mjs';

const dist = process.argv[2];
if (!dist) {
  console.error('usage: node tests/web/storage_test.mjs DIST');
  process.exit(2);
}

async function command(page, line) {
  return page.evaluate((l) => window.beigebox.command(l), line);
}

// The game's frames run until the object's label reads `text` while shown.
async function untilShown(page, name, text) {
  let seen = null;
  await until(async () => {
    await json(page, 'advance 0.05');
    seen = await json(page, 'get ' + name).catch(() => null);
    return seen !== null && seen.activeInHierarchy && seen.label === text;
  }, 8000);
  return seen !== null && seen.activeInHierarchy && seen.label === text;
}

function labelOf(page, name) {
  return json(page, 'get ' + name).then((o) => (o.activeInHierarchy ? o.label : '(hidden)'), () => '(none)');
}

// The top bar's save warning: its text while shown.
async function warningOf(page) {
  const [path] = await json(page, 'find SaveWarning');
  return labelOf(page, path + '/Text');
}

async function newGame(page, name) {
  await json(page, `set-menu loadAction=0 saveName=${name} difficulty=2`);
  await json(page, 'open-scene 1');
  await json(page, 'advance 1');
}

async function playAWeek(page) {
  // The next week's button shows after the month's wait.
  await json(page, 'advance 60');
  await json(page, 'tap NextWeekButton');
  await json(page, 'advance 0.5');
}

async function pressSave(page) {
  await json(page, 'tap OpenGameMenuPanelButton');
  await json(page, 'tap SaveButton');
}

async function closeInfo(page) {
  await command(page, 'tap CloseInfoPanelButton');
  await command(page, 'tap CloseGameMenuPanelButton');
}

function dateOf(state) {
  return `${state.year}-${state.month} week ${state.week}, money ${state.money}`;
}

// The state of a save loaded from the menu, after a reload of the page.
async function stateAfterReload(page, name) {
  await page.reload();
  await openReady(page);
  await json(page, 'tap RefreshSavesButton');
  const names = await page.evaluate(() => window.beigebox.command('tree LoadButtonWindow')).then((t) =>
    JSON.parse(t).children.map((entry) => entry.children.find((c) => c.name === 'SaveNameText').label));
  if (!names.includes(name)) return null;
  await json(page, `set-menu loadAction=1 saveName=${name}`);
  await json(page, 'open-scene 1');
  await json(page, 'advance 0.1');
  return json(page, 'state');
}

// Fills the site's storage with a database of its own, to the quota.
function fillStorage(page) {
  return page.evaluate(() => new Promise((resolve) => {
    const open = indexedDB.open('filler', 1);
    open.onupgradeneeded = () => open.result.createObjectStore('f');
    open.onsuccess = () => {
      const db = open.result;
      let n = 0;
      const more = () => {
        const t = db.transaction('f', 'readwrite');
        t.objectStore('f').put(new Uint8Array(64 * 1024).map(() => Math.random() * 255), n++);
        t.oncomplete = more;
        t.onabort = () => { db.close(); resolve(n); };
      };
      more();
    };
  }));
}

function emptyFiller(page) {
  return page.evaluate(() => new Promise((resolve) => {
    const r = indexedDB.deleteDatabase('filler');
    r.onsuccess = resolve;
    r.onerror = resolve;
  }));
}

async function aFullStorageFailsTheSaveAndRoomBackSavesIt(context, page, url) {
  const cdp = await context.newCDPSession(page);
  await cdp.send('Storage.overrideQuotaForOrigin', { origin: new URL(url).origin, quotaSize: 3 * 1024 * 1024 });
  await openReady(page, url);
  await newGame(page, 'full');
  await fillStorage(page);
  const failed = 'The game could not be saved: the file full.kvts could not be written.';
  // The autosave at the minute goes into the full storage.
  await playAWeek(page);
  const autosaveTold = await untilShown(page, 'InfoText', failed);
  const warned = await warningOf(page);
  check('an autosave into a full storage says it failed', autosaveTold && warned === '! Not saved',
    `${await labelOf(page, 'InfoText')} / ${warned}`);
  await closeInfo(page);
  await pressSave(page);
  const told = await untilShown(page, 'InfoText', failed);
  check('... and so does a save pressed', told && (await warningOf(page)) === '! Not saved',
    await labelOf(page, 'InfoText'));
  await closeInfo(page);
  await emptyFiller(page);
  await playAWeek(page);
  const saved = await json(page, 'state');
  await pressSave(page);
  const ok = await untilShown(page, 'InfoText', 'Game saved');
  const cleared = await warningOf(page);
  check('once room is back the next save is stored', ok && cleared === '(hidden)', `${await labelOf(page, 'InfoText')} / ${cleared}`);
  const loaded = await stateAfterReload(page, 'full');
  check('... and survives a reload', loaded && dateOf(loaded) === dateOf(saved),
    `${loaded ? dateOf(loaded) : 'not listed'} (saved ${dateOf(saved)})`);
  await cdp.send('Storage.overrideQuotaForOrigin', { origin: new URL(url).origin });
}

async function siteDataClearedWhilePlayingThenASaveIsKept(context, page, url) {
  const cdp = await context.newCDPSession(page);
  await openReady(page, url);
  await newGame(page, 'cleared');
  await pressSave(page);
  await untilShown(page, 'InfoText', 'Game saved');
  await closeInfo(page);
  await cdp.send('Storage.clearDataForOrigin', { origin: new URL(url).origin, storageTypes: 'indexeddb' });
  await playAWeek(page);
  const saved = await json(page, 'state');
  await pressSave(page);
  const ok = await untilShown(page, 'InfoText', 'Game saved');
  check('a save after the site\'s data was cleared says it is saved', ok, await labelOf(page, 'InfoText'));
  const loaded = await stateAfterReload(page, 'cleared');
  check('... and survives a reload', loaded && dateOf(loaded) === dateOf(saved),
    `${loaded ? dateOf(loaded) : 'not listed'} (saved ${dateOf(saved)})`);
}

// The tab sent to the background, as the browser tells a page.
function hide(page) {
  return page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
}

async function aGameHiddenIsSaved(page, url) {
  await openReady(page, url);
  await newGame(page, 'hidden');
  // The autosave comes at the minute; the week after it is not saved yet.
  await playAWeek(page);
  const played = await json(page, 'state');
  await hide(page);
  // A phone keeps a tab in the background a while before it discards it:
  // the reload waits for the browser to have the save.
  const stored = await until(async () => {
    const text = await storedRecord(page, 'hidden.kvts');
    return text !== null && JSON.parse(text).week === played.week;
  }, 5000);
  check('the browser stores the save of a hidden game', stored);
  const loaded = await stateAfterReload(page, 'hidden');
  check('a game hidden with no autosave due is saved', loaded && dateOf(loaded) === dateOf(played),
    `${loaded ? dateOf(loaded) : 'not listed'} (played ${dateOf(played)})`);
}

// Closes the tab as a player would; whether the browser asked first.
async function closeAsked(page) {
  let asked = false;
  page.once('dialog', (dialog) => {
    asked = dialog.type() === 'beforeunload';
    // Staying on the page: the game is still there to save.
    dialog.dismiss().catch(() => {});
  });
  await page.close({ runBeforeUnload: true });
  await until(async () => asked || page.isClosed(), 3000);
  return asked;
}

async function leavingWithProgressNotSavedAsks(page, url) {
  await openReady(page, url);
  await newGame(page, 'leaving');
  await playAWeek(page);
  // The browser asks only a page the player has touched.
  await page.touchscreen.tap(206, 40);
  check('leaving with progress not saved asks first', await closeAsked(page));
  await closeInfo(page);
  await pressSave(page);
  await untilShown(page, 'InfoText', 'Game saved');
  const askedAgain = await closeAsked(page);
  check('... and once it is saved, the tab closes without asking', !askedAgain && page.isClosed());
}

async function storedRecord(page, name) {
  return page.evaluate((file) => new Promise((resolve) => {
    const open = indexedDB.open('beigebox');
    open.onsuccess = () => {
      const r = open.result.transaction('files').objectStore('files').get(file);
      r.onsuccess = () => { open.result.close(); resolve(r.result ? new TextDecoder().decode(r.result.bytes) : null); };
      r.onerror = () => resolve(null);
    };
    open.onerror = () => resolve(null);
  }), name);
}

async function aBackupRestoredIntoAClearedSiteBringsEverythingBack(context, page, url, scratch) {
  const cdp = await context.newCDPSession(page);
  await openReady(page, url);
  const saved = {};
  for (const name of ['alpha', 'beta']) {
    await newGame(page, name);
    await playAWeek(page);
    await json(page, 'tap OpenGameMenuPanelButton');
    await json(page, 'tap SaveScreenshotButton');
    await json(page, 'advance 0.2');
    await json(page, 'tap SaveButton');
    await untilShown(page, 'InfoText', 'Game saved');
    saved[name] = await json(page, 'state');
    await closeInfo(page);
    await json(page, 'open-scene 0');
    await json(page, 'advance 0.1');
  }
  const timePlayed = await labelOf(page, 'TimePlayedText');
  const achievements = await storedRecord(page, 'games_service.json');
  const download = page.waitForEvent('download');
  await json(page, 'tap BackUpSavesButton');
  const file = await download;
  const archive = join(scratch, file.suggestedFilename());
  await file.saveAs(archive);
  const told = await labelOf(page, 'BackupMessageText');
  check('a backup is handed over as a download named with the date',
    /^beigebox-saves-\d{4}-\d\d-\d\d\.zip$/.test(file.suggestedFilename()) &&
      told === `Backed up 2 saves into ${file.suggestedFilename()}.`, `${file.suggestedFilename()}: ${told}`);
  const line = await labelOf(page, 'BackupText');
  check('the menu says when the last backup was made', line.startsWith('Last backup: ') && !line.startsWith('Last backup: never'), line);

  await cdp.send('Storage.clearDataForOrigin', { origin: new URL(url).origin, storageTypes: 'indexeddb' });
  await page.reload();
  await openReady(page);
  const empty = await labelOf(page, 'BackupText');
  check('a cleared site starts as a first visit', empty.startsWith('Last backup: never'), empty);

  // A damaged archive first: refused by name, nothing changed.
  const good = await readFile(archive);
  const damaged = join(scratch, 'damaged.zip');
  await writeFile(damaged, good.subarray(0, Math.floor(good.length / 2)));
  let chooser = page.waitForEvent('filechooser');
  await json(page, 'tap RestoreSavesButton');
  await (await chooser).setFiles(damaged);
  const refused = await untilShown(page, 'BackupMessageText',
    'The backup damaged.zip could not be restored: it is not a zip archive. Nothing was changed.');
  const refusal = await labelOf(page, 'BackupMessageText');
  await json(page, 'tap CloseBackupMessageWindowButton');
  await json(page, 'tap RefreshSavesButton');
  const none = await json(page, 'find SaveEntry0');
  check('a damaged backup is refused by name and nothing changes', refused && none.length === 0, refusal);
  await json(page, 'tap CloseLoadPanelButton');

  chooser = page.waitForEvent('filechooser');
  await json(page, 'tap RestoreSavesButton');
  await (await chooser).setFiles(archive);
  const restored = await untilShown(page, 'BackupMessageText',
    'Restored 2 saves: alpha, beta.\nAlso restored: the settings, the play time and the achievements.');
  check('the restore lists what came back', restored, await labelOf(page, 'BackupMessageText'));
  await json(page, 'tap CloseBackupMessageWindowButton').catch(() => null);
  check('the play time came back', (await labelOf(page, 'TimePlayedText')) === timePlayed, timePlayed);
  await until(async () => (await storedRecord(page, 'beta.kvts')) !== null, 5000);
  check('the achievements came back', achievements !== null && (await storedRecord(page, 'games_service.json')) === achievements);
  for (const name of ['alpha', 'beta']) {
    const picture = await storedRecord(page, name + '.png');
    const loaded = await stateAfterReload(page, name);
    check(`${name} came back with its week, its money and its picture`,
      loaded && dateOf(loaded) === dateOf(saved[name]) && picture !== null && picture.startsWith('\ufffdPNG'),
      `${loaded ? dateOf(loaded) : 'not listed'} (saved ${dateOf(saved[name])}), picture ${picture ? 'stored' : 'missing'}`);
  }

  // beta, loaded last, played on after the backup: restoring it again asks, and keeping both keeps this one.
  await playAWeek(page);
  await pressSave(page);
  await untilShown(page, 'InfoText', 'Game saved');
  await closeInfo(page);
  await json(page, 'open-scene 0');
  await json(page, 'advance 0.1');
  chooser = page.waitForEvent('filechooser');
  await json(page, 'tap RestoreSavesButton');
  await (await chooser).setFiles(archive);
  const asked = await untilShown(page, 'RestoreQuestionText',
    'A save here has the name "beta". Keep both, the restored one under a new name, or replace it?');
  check('a restored save whose name is taken asks first', asked, await labelOf(page, 'RestoreQuestionText'));
  await json(page, 'tap RestoreKeepingBothButton');
  const kept = await untilShown(page, 'BackupMessageText',
    'Restored 2 saves: alpha (already there), beta (kept as "beta (2)").\nAlso restored: the settings, the play time and the achievements.');
  check('... and keeping both keeps the one here', kept, await labelOf(page, 'BackupMessageText'));
}

async function aRestoreIntoAFullStorageSaysSo(context, page, url, scratch) {
  const cdp = await context.newCDPSession(page);
  await openReady(page, url);
  await newGame(page, 'gamma');
  await pressSave(page);
  await untilShown(page, 'InfoText', 'Game saved');
  await closeInfo(page);
  await json(page, 'open-scene 0');
  await json(page, 'advance 0.1');
  const download = page.waitForEvent('download');
  await json(page, 'tap BackUpSavesButton');
  const file = await download;
  const archive = join(scratch, 'full-' + file.suggestedFilename());
  await file.saveAs(archive);
  await json(page, 'tap CloseBackupMessageWindowButton');
  await cdp.send('Storage.clearDataForOrigin', { origin: new URL(url).origin, storageTypes: 'indexeddb' });
  await cdp.send('Storage.overrideQuotaForOrigin', { origin: new URL(url).origin, quotaSize: 3 * 1024 * 1024 });
  await page.reload();
  await openReady(page);
  await fillStorage(page);
  const chooser = page.waitForEvent('filechooser');
  await json(page, 'tap RestoreSavesButton');
  await (await chooser).setFiles(archive);
  const told = await untilShown(page, 'BackupMessageText', `The backup full-${file.suggestedFilename()} was restored ` +
    'only in part: the file gamma.kvts could not be written.');
  check('a restore the browser cannot store says so', told, await labelOf(page, 'BackupMessageText'));
  await cdp.send('Storage.overrideQuotaForOrigin', { origin: new URL(url).origin });
}

// The saves of the page before this storage (emscripten's IDBFS, a database
// named after the folder) are taken over at the first start.
async function theSavesOfTheEarlierPageAreKept(context, page, url) {
  await openReady(page, url);
  await newGame(page, 'earlier');
  await playAWeek(page);
  await pressSave(page);
  await untilShown(page, 'InfoText', 'Game saved');
  const saved = await json(page, 'state');
  const text = await storedRecord(page, 'earlier.kvts');
  await page.evaluate((save) => new Promise((resolve, reject) => {
    const gone = indexedDB.deleteDatabase('beigebox');
    gone.onerror = () => reject(gone.error);
    gone.onsuccess = () => {
      const open = indexedDB.open('/data', 21);
      open.onupgradeneeded = () => open.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp');
      open.onsuccess = () => {
        const t = open.result.transaction('FILE_DATA', 'readwrite');
        t.objectStore('FILE_DATA').put({ timestamp: new Date(), mode: 33206, contents: new TextEncoder().encode(save) },
          '/data/earlier.kvts');
        t.oncomplete = () => { open.result.close(); resolve(); };
        t.onabort = () => reject(t.error);
      };
    };
  }), text);
  const loaded = await stateAfterReload(page, 'earlier');
  check('the saves of the earlier page are kept', loaded && dateOf(loaded) === dateOf(saved),
    `${loaded ? dateOf(loaded) : 'not listed'} (saved ${dateOf(saved)})`);
  check('... in the page\'s own storage from then on', (await storedRecord(page, 'earlier.kvts')) === text);
}

const served = await mkdtemp(join(tmpdir(), 'beigebox-web-'));
const scratch = await mkdtemp(join(tmpdir(), 'beigebox-backup-'));
await cp(dist, served, { recursive: true });
const server = await serve(served);
const url = `http://127.0.0.1:${server.address().port}/`;
const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  args: ['--no-sandbox', '--autoplay-policy=user-gesture-required'],
});
const pageErrors = [];
// Each story in a context of its own: its own storage, nothing left from another.
async function story(run) {
  const context = await browser.newContext({ ...phone, acceptDownloads: true });
  context.on('weberror', (error) => pageErrors.push(String(error.error())));
  const page = await context.newPage();
  try {
    await run(context, page);
  } catch (error) {
    check('the story ran to its end', false, String(error));
  }
  await context.close();
}

await story((context, page) => aFullStorageFailsTheSaveAndRoomBackSavesIt(context, page, url));
await story((context, page) => siteDataClearedWhilePlayingThenASaveIsKept(context, page, url));
await story((context, page) => aGameHiddenIsSaved(page, url));
await story((context, page) => leavingWithProgressNotSavedAsks(page, url));
await story((context, page) => aBackupRestoredIntoAClearedSiteBringsEverythingBack(context, page, url, scratch));
await story((context, page) => aRestoreIntoAFullStorageSaysSo(context, page, url, scratch));
await story((context, page) => theSavesOfTheEarlierPageAreKept(context, page, url));
check('no page errors', pageErrors.length === 0, pageErrors.join(' | '));

await browser.close();
server.close();
await rm(served, { recursive: true, force: true });
await rm(scratch, { recursive: true, force: true });
finish('storage tests');
