// The web build in Debian's Chromium as a phone (412 x 915 CSS px at a
// device scale of 2.625, touch): the page becomes ready, a real touch on a
// control at its place on the canvas works, a week is played, a save
// survives a reload, the game starts offline after its first visit, a second
// tab does not start beside the first, a new build published over it
// reaches a returning player, and the page reports no errors.
//
//   node tests/web/browser_test.mjs DIST [--screenshot FILE]
//
// --screenshot keeps a picture of the phone's screen: the room after the game's first week.
// Serves a copy of DIST itself on a free port of 127.0.0.1 (a secure context, so the
// service worker runs). Prints one line per check; exits 1 when one fails.
import { cp, mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium } from 'playwright-core';
import { serve } from './static_files.mjs';
import { phone, openReady, json } from './chromium_phone.mjs';
import { check, finish, until, weeksSinceYearZero, calendarText } from './test_kit.mjs';

// The game's layout canvas: 1080 wide and as tall as the screen's shape makes
// it, between 16:9 and 21:9, fitted into the screen with bars beyond that.
const canvasWidth = 1080;
const shortestCanvas = 1920;
const tallestCanvas = 2520;

const args = process.argv.slice(2);
const dist = args[0];
const screenshotAt = args.indexOf('--screenshot');
const screenshotFile = screenshotAt >= 0 ? args[screenshotAt + 1] : null;
if (!dist) {
  console.error('usage: node tests/web/browser_test.mjs DIST [--screenshot FILE]');
  process.exit(2);
}

async function command(page, line) {
  return page.evaluate((l) => window.beigebox.command(l), line);
}

// The files of the data folder that the page has put in the browser's IndexedDB.
function storedFiles(page) {
  return page.evaluate(() => new Promise((resolve) => {
    const open = indexedDB.open('beigebox');
    open.onerror = () => resolve([]);
    open.onsuccess = () => {
      const db = open.result;
      try {
        const keys = db.transaction('files').objectStore('files').getAllKeys();
        keys.onsuccess = () => { db.close(); resolve(keys.result.map(String)); };
        keys.onerror = () => { db.close(); resolve([]); };
      } catch {
        db.close();
        resolve([]);
      }
    };
  }));
}

// Where a point of the layout canvas is on the screen, in CSS pixels.
function onScreen(screen, x, y) {
  const { width, height } = phone.viewport;
  const canvasHeight = Math.min(Math.max(Math.round(canvasWidth * screen.h / screen.w), shortestCanvas), tallestCanvas);
  const scale = Math.min(width / canvasWidth, height / canvasHeight);
  return { x: (width - canvasWidth * scale) / 2 + x * scale, y: (height - canvasHeight * scale) / 2 + y * scale };
}

// A slow network brings the fonts long before the game's module: the page
// must keep them until the module's memory can hold them. The notice tells
// the player of any trouble at the start.
async function aSlowModuleStillFindsItsFiles(page, url) {
  const slowModule = async (route) => {
    await new Promise((resolve) => setTimeout(resolve, 700));
    await route.continue();
  };
  await page.route('**/beigebox.wasm', slowModule);
  await openReady(page, url);
  await page.unroute('**/beigebox.wasm', slowModule);
  const notice = await page.evaluate(() => document.getElementById('notice').hidden ? '' :
    document.getElementById('notice-text').textContent);
  check('the fonts are in place though the module came late', notice === '' && startTrouble.length === 0,
    [notice, ...startTrouble].join(' | '));
}

// A page that lacks one of the hooks the game calls does not start the
// game: it tells which hook, and window.beigebox.ready fails.
async function aPageWithoutAHookSaysWhich(browser, url) {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  await page.route('**/beigebox_page.js', async (route) => {
    const response = await route.fetch();
    const script = (await response.text()).replace('beigeboxStoreChange:', 'beigeboxStore:');
    await route.fulfill({ response, body: script });
  });
  const refused = await openReady(page, url).then(() => false, () => true);
  const notice = await page.evaluate(() => document.getElementById('notice-text').textContent);
  check('a page without a hook of the game says which', refused &&
    notice === 'The game stopped: the page does not give the game its hook Module.beigeboxStoreChange', notice);
  await context.close();
}

async function theCanvasFillsThePhone(page) {
  const size = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    const r = c.getBoundingClientRect();
    return { w: c.width, h: c.height, cssW: r.width, cssH: r.height };
  });
  const expectW = Math.floor(phone.viewport.width * phone.deviceScaleFactor);
  const expectH = Math.floor(phone.viewport.height * phone.deviceScaleFactor);
  check('the canvas fills the screen at the device pixel ratio',
    size.cssW === phone.viewport.width && size.cssH === phone.viewport.height &&
      Math.abs(size.w - expectW) <= 1 && Math.abs(size.h - expectH) <= 1,
    `${size.cssW}x${size.cssH} CSS px, ${size.w}x${size.h} pixels`);
  return size;
}

async function aTouchOpensTheNewGamePanel(page, screen) {
  const button = await json(page, 'get OpenNewGamePanelButton');
  const before = await json(page, 'get NewGamePanel');
  // The button's middle, from its top left corner and size.
  const at = onScreen(screen, button.position[0] + button.size[0] / 2, button.position[1] + button.size[1] / 2);
  await page.touchscreen.tap(at.x, at.y);
  await until(async () => (await json(page, 'get NewGamePanel')).activeInHierarchy, 5000);
  const after = await json(page, 'get NewGamePanel');
  check('a touch on New game opens its panel', !before.activeInHierarchy && after.activeInHierarchy,
    `tapped at ${at.x.toFixed(0)},${at.y.toFixed(0)} CSS px`);
}

// A finger kept on Up keeps the paddle going, and it stops when lifted:
// the page hands a held touch to the game as a held press.
async function aHeldPaddleButtonHolds(page, screen) {
  await json(page, 'tap CloseInfoPanelButton');
  await json(page, 'tap CloseGameMenuPanelButton');
  await json(page, 'tap OpenComputerPanelButton');
  await json(page, 'tap OpenGameBrowserButton');
  await json(page, 'tap OpenGame0Button');
  const button = await json(page, 'get PlayerMoveUpButton');
  const at = onScreen(screen, button.position[0] + button.size[0] / 2, button.position[1] + button.size[1] / 2);
  const height = async () => (await json(page, 'get Player')).position[1];
  const touch = await page.context().newCDPSession(page);
  const start = await height();
  await touch.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: at.x, y: at.y }] });
  const moving = await until(async () => (await height()) > start, 5000);
  const early = await height();
  await page.waitForTimeout(300);
  const later = await height();
  await touch.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await page.waitForTimeout(300);
  const lifted = await height();
  await page.waitForTimeout(300);
  const rested = await height();
  check('a held paddle button holds', moving && later > early && rested === lifted,
    `paddle at ${start} -> ${early} -> ${later} held, ${lifted} -> ${rested} lifted`);
  await json(page, 'tap CloseComputerPanelButton');
}

// Turned on its side, the phone asks to be held upright, and the game is
// back as it was when it is.
async function aPhoneOnItsSideIsAskedToTurn(page) {
  const turnShown = () => page.evaluate(() => getComputedStyle(document.getElementById('turn')).display !== 'none');
  const upright = await turnShown();
  await page.setViewportSize({ width: phone.viewport.height, height: phone.viewport.width });
  const sideways = await turnShown();
  await page.setViewportSize(phone.viewport);
  const again = await turnShown();
  check('a phone on its side is asked to turn upright', !upright && sideways && !again,
    `upright ${upright}, on its side ${sideways}, upright again ${again}`);
}

async function quitIsHidden(page) {
  const quit = await json(page, 'get QuitGameButton');
  check('the menu has no Quit in the browser', quit.active === false);
}

async function aWeekIsPlayedAndSaved(page) {
  await json(page, 'set-menu loadAction=0 saveName=web difficulty=2 startingYear=1998 sbm=0');
  await json(page, 'open-scene 1');
  const first = await json(page, 'state');
  await json(page, 'advance 60');
  await json(page, 'tap NextWeekButton');
  await json(page, 'advance 1');
  const next = await json(page, 'state');
  check('a week is played', weeksSinceYearZero(next) === weeksSinceYearZero(first) + 1,
    `${calendarText(first)} -> ${calendarText(next)}`);
  if (screenshotFile) {
    // The first game's welcome card would cover the room.
    await command(page, 'tap CloseHintCardButton');
    await page.waitForTimeout(500);
    await page.screenshot({ path: screenshotFile });
  }
  await json(page, 'tap OpenGameMenuPanelButton');
  await json(page, 'tap SaveButton');
  // Said once the browser's storage has the save, a few frames later.
  let info = null;
  await until(async () => {
    await json(page, 'advance 0.05');
    info = await json(page, 'get InfoText').catch(() => null);
    return info !== null && info.activeInHierarchy && info.label === 'Game saved';
  }, 5000);
  check('the save says so', info !== null && info.activeInHierarchy && info.label === 'Game saved',
    info ? info.label : 'no InfoText');
  return next;
}

async function theSaveSurvivesAReload(page, url, saved) {
  // The write-through to the browser's storage finishes on its own time.
  const stored = await until(async () => (await storedFiles(page)).some((f) => f === 'web.kvts'), 10000);
  check('the save is in the browser\'s storage', stored, (await storedFiles(page)).join(' '));
  await page.reload();
  await openReady(page);
  await json(page, 'tap RefreshSavesButton');
  const entries = await json(page, 'find SaveEntry0');
  check('the save is listed after a reload', entries.length === 1);
  await json(page, 'set-menu loadAction=1 saveName=web');
  await json(page, 'open-scene 1');
  const loaded = await json(page, 'state');
  check('the loaded save is the week saved, with its money',
    calendarText(loaded) === calendarText(saved) && loaded.money === saved.money,
    `${calendarText(loaded)}, money ${loaded.money}`);
}

async function theGameStartsOffline(context, page, url) {
  await page.evaluate(() => navigator.serviceWorker.ready);
  const controlled = await until(() => page.evaluate(() => navigator.serviceWorker.controller !== null), 10000);
  check('the service worker keeps the page', controlled);
  await context.setOffline(true);
  let started = true;
  try {
    await page.reload();
    await openReady(page);
  } catch (error) {
    started = false;
  }
  // Only the worker's cache can have answered: the network is gone.
  const fromCache = started && await page.evaluate(() => navigator.serviceWorker.controller !== null && !navigator.onLine);
  const menu = started ? await json(page, 'get OpenNewGamePanelButton').catch(() => null) : null;
  check('the game starts offline after the first visit', fromCache && menu !== null && menu.activeInHierarchy);
  await context.setOffline(false);
}

// A second tab of the game would write its own copy of the data folder over
// the first one's: it says so and does not start, and the first plays on.
// Over plain http the browser has no locks; the tabs then ask each other.
async function aSecondTabDoesNotStart(browser, context, page, url) {
  const withoutLocks = await browser.newContext(phone);
  await withoutLocks.addInitScript(() => Object.defineProperty(Navigator.prototype, 'locks', { get: () => undefined }));
  const firstWithoutLocks = await withoutLocks.newPage();
  await openReady(firstWithoutLocks, url);
  for (const [how, first, tabs] of [['with the browser\'s locks', page, context],
    ['without locks', firstWithoutLocks, withoutLocks]]) {
    const second = await tabs.newPage();
    const refused = await openReady(second, url).then(() => false, () => true);
    const notice = await second.evaluate(() => document.getElementById('notice-text').textContent);
    await second.close();
    const firstPlays = (await command(first, 'scene')).startsWith('error: ') === false;
    check(`a second tab does not start (${how})`,
      refused && notice.startsWith('Beigebox is already open in another tab') && firstPlays, notice);
  }
  await withoutLocks.close();
}

// A new build changes its files and so its service worker's cache name. The
// next visit still runs the files it keeps and fetches the new ones; the
// visit after runs those.
async function aNewBuildReachesAReturningPlayer(page) {
  const marker = '<meta name="build" content="next">';
  const worker = (await readFile(join(served, 'service_worker.js'), 'utf8'))
    .replace(/const cacheName = '([^']*)'/, "const cacheName = '$1-next'");
  await writeFile(join(served, 'index.html'),
    (await readFile(join(served, 'index.html'), 'utf8')).replace('</head>', marker + '</head>'));
  await writeFile(join(served, 'service_worker.js'), worker);
  await page.reload();
  await openReady(page);
  const hasTheNewPage = () => page.evaluate(() => document.querySelector('meta[name="build"]') !== null);
  const keptTheOld = !(await hasTheNewPage());
  // The new worker has filled its cache and, once in charge, dropped the old one.
  const onlyTheNewCache = async () => {
    const names = await page.evaluate(() => caches.keys());
    return names.length === 1 && names[0].endsWith('-next');
  };
  const replaced = await until(onlyTheNewCache, 10000);
  await page.reload();
  await openReady(page);
  const shown = await hasTheNewPage();
  check('a new build reaches a returning player at the visit after next', keptTheOld && replaced && shown,
    `old page kept at the next visit: ${keptTheOld}, old cache dropped: ${replaced}, new page after: ${shown}`);
}

// A copy, so that a new build can be published over it.
const served = await mkdtemp(join(tmpdir(), 'beigebox-web-'));
await cp(dist, served, { recursive: true, preserveTimestamps: true });
const server = await serve(served);
const url = `http://127.0.0.1:${server.address().port}/`;
const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  args: ['--no-sandbox', '--autoplay-policy=user-gesture-required'],
});
const context = await browser.newContext(phone);
const page = await context.newPage();
// Uncaught errors and the errors a page writes to its console, on every page.
const pageErrors = [];
context.on('weberror', (error) => pageErrors.push(String(error.error())));
// What the game itself logs of a start that went wrong.
const startTrouble = [];
context.on('console', (message) => {
  // Chromium's note that a touch it sent while it judged the page busy could
  // not be cancelled is about the browser's own input, not the game: the page
  // takes every touch for itself (touch-action: none), so nothing scrolls.
  const browsersTouchNote = message.text().startsWith('Ignored attempt to cancel a touch');
  if (message.type() === 'error' && !browsersTouchNote) pageErrors.push(message.text());
  if (/cannot open the font|could not be/i.test(message.text())) startTrouble.push(message.text());
});

try {
  await aSlowModuleStillFindsItsFiles(page, url);
  check('the page becomes ready', true);
  await aPageWithoutAHookSaysWhich(browser, url);
  const screen = await theCanvasFillsThePhone(page);
  await quitIsHidden(page);
  await aPhoneOnItsSideIsAskedToTurn(page);
  await aTouchOpensTheNewGamePanel(page, screen);
  const saved = await aWeekIsPlayedAndSaved(page);
  await aHeldPaddleButtonHolds(page, screen);
  await theSaveSurvivesAReload(page, url, saved);
  await theGameStartsOffline(context, page, url);
  await aSecondTabDoesNotStart(browser, context, page, url);
  await aNewBuildReachesAReturningPlayer(page);
} catch (error) {
  check('the browser tests ran to their end', false, String(error));
}
check('no page errors', pageErrors.length === 0, pageErrors.join(' | '));

await browser.close();
server.close();
await rm(served, { recursive: true, force: true });
finish('browser tests');
