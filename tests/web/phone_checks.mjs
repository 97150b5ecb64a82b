// The checks every engine's driver can make, on a tab of any of them: the
// page becomes ready, the menu is drawn, a touch (or a click) on New game
// where it is drawn opens its panel, a week is played, a save survives a
// reload, the service worker keeps the page and the game starts without a
// network, and the page reports no errors.
//
// A tab is { goto(url), reload(), evaluate(fn, arg), tap(x, y), screenshot(),
// pageErrors() }: evaluate runs fn(arg) in the page and gives its value (or
// the value of the Promise it returns), tap touches the screen at CSS pixels,
// screenshot gives a PNG of the screen.
import { calendarText, check, distinctColours, onScreen, pixelAt, pngPixels, readyTimeoutMs, until,
  weeksSinceYearZero, withinTime } from './test_kit.mjs';

export async function command(tab, line) {
  return tab.evaluate((l) => window.beigebox.command(l), line);
}

export async function json(tab, line) {
  const answer = await command(tab, line);
  if (answer.startsWith('error: ')) throw new Error(`${line} -> ${answer}`);
  return JSON.parse(answer);
}

export async function waitUntilReady(tab) {
  const arrived = await until(() => tab.evaluate(() => window.beigebox !== undefined), readyTimeoutMs);
  if (!arrived) throw new Error('the page has no window.beigebox');
  await tab.evaluate((ms) => Promise.race([window.beigebox.ready,
    new Promise((_, reject) => setTimeout(() => reject(new Error('not ready in time')), ms))]), readyTimeoutMs);
}

// The screen's size in CSS pixels and the canvas's in pixels, which has its shape.
async function screenShape(tab) {
  return tab.evaluate(() => {
    const canvas = document.getElementById('canvas');
    return { width: window.innerWidth, height: window.innerHeight, pixels: { w: canvas.width, h: canvas.height } };
  });
}

async function middleOf(tab, shape, name) {
  const control = await json(tab, `get ${name}`);
  return onScreen(shape.width, shape.height, shape.pixels,
    control.position[0] + control.size[0] / 2, control.position[1] + control.size[1] / 2);
}

// Drawn, not a blank canvas: the menu's colours, and New game's green where
// the button is (to the left of its caption).
async function theMenuIsDrawn(tab, shape) {
  const picture = pngPixels(await tab.screenshot());
  const button = await json(tab, 'get OpenNewGamePanelButton');
  const beside = onScreen(shape.width, shape.height, shape.pixels,
    button.position[0] + button.size[0] * 0.1, button.position[1] + button.size[1] / 2);
  const scale = picture.width / shape.width;
  const colour = pixelAt(picture, beside.x * scale, beside.y * scale);
  const [r, g, b] = [colour >> 16, (colour >> 8) & 0xff, colour & 0xff];
  const colours = distinctColours(picture);
  check('the menu is drawn', colours >= 16 && g > r + 40 && g > b + 30,
    `${colours} colours, New game's button rgb(${r}, ${g}, ${b})`);
}

async function aTapOpensTheNewGamePanel(tab, shape) {
  const before = await json(tab, 'get NewGamePanel');
  const at = await middleOf(tab, shape, 'OpenNewGamePanelButton');
  await tab.tap(at.x, at.y);
  await until(async () => (await json(tab, 'get NewGamePanel')).activeInHierarchy, 5000);
  const after = await json(tab, 'get NewGamePanel');
  check('a touch on New game opens its panel', !before.activeInHierarchy && after.activeInHierarchy,
    `at ${at.x.toFixed(0)},${at.y.toFixed(0)} CSS px`);
}

async function aWeekIsPlayedAndSaved(tab) {
  await json(tab, 'set-menu loadAction=0 saveName=web difficulty=2 startingYear=1998 sbm=0');
  await json(tab, 'open-scene 1');
  const first = await json(tab, 'state');
  await json(tab, 'advance 60');
  await json(tab, 'tap NextWeekButton');
  await json(tab, 'advance 1');
  const next = await json(tab, 'state');
  check('a week is played', weeksSinceYearZero(next) === weeksSinceYearZero(first) + 1,
    `${calendarText(first)} -> ${calendarText(next)}`);
  await json(tab, 'tap OpenGameMenuPanelButton');
  await json(tab, 'tap SaveButton');
  // Said once the browser's storage has the save, a few frames later.
  let info = null;
  await until(async () => {
    await json(tab, 'advance 0.05');
    info = await json(tab, 'get InfoText').catch(() => null);
    return info !== null && info.activeInHierarchy && info.label === 'Game saved';
  }, 5000);
  check('the save says so', info !== null && info.activeInHierarchy && info.label === 'Game saved',
    info ? info.label : 'no InfoText');
  return next;
}

// The files of the data folder that the page has put in the browser's IndexedDB.
function storedFiles(tab) {
  return tab.evaluate(() => new Promise((resolve) => {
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

async function theSaveSurvivesAReload(tab, saved) {
  const stored = await until(async () => (await storedFiles(tab)).includes('web.kvts'), 10000);
  check('the save is in the browser\'s storage', stored);
  await tab.reload();
  await waitUntilReady(tab);
  await json(tab, 'tap RefreshSavesButton');
  const entries = await json(tab, 'find SaveEntry0');
  await json(tab, 'set-menu loadAction=1 saveName=web');
  await json(tab, 'open-scene 1');
  const loaded = await json(tab, 'state');
  check('the save survives a reload', entries.length === 1 &&
    calendarText(loaded) === calendarText(saved) && loaded.money === saved.money,
    `${entries.length} listed, ${calendarText(loaded)}, money ${loaded.money}`);
}

// With the host gone, only the service worker's cache can start the game.
async function theGameStartsOffline(tab, host) {
  const controlled = await until(() => tab.evaluate(() => navigator.serviceWorker.controller !== null), 15000);
  check('the service worker keeps the page', controlled);
  await host.goOffline();
  let menu = null;
  try {
    await tab.reload();
    await waitUntilReady(tab);
    menu = await json(tab, 'get OpenNewGamePanelButton');
  } catch (error) {
    menu = { activeInHierarchy: false, why: String(error) };
  } finally {
    await host.goOnline();
  }
  check('the game starts offline after the first visit', menu.activeInHierarchy === true, menu.why || '');
}

// A whole run's time; one takes about ten seconds.
const playTimeoutMs = 180000;

export async function playAPhone(tab, host) {
  try {
    await withinTime(playThrough(tab, host), playTimeoutMs, 'the browser');
  } catch (error) {
    check('the checks ran to their end', false, String(error));
  }
  const errors = await withinTime(Promise.resolve(tab.pageErrors()), 10000, 'the page\'s errors').catch((error) => [String(error)]);
  check('no page errors', errors.length === 0, errors.join(' | '));
}

async function playThrough(tab, host) {
  await tab.goto(host.url);
  await waitUntilReady(tab);
  check('the page becomes ready', true);
  const shape = await screenShape(tab);
  await theMenuIsDrawn(tab, shape);
  await aTapOpensTheNewGamePanel(tab, shape);
  const saved = await aWeekIsPlayedAndSaved(tab);
  await theSaveSurvivesAReload(tab, saved);
  await theGameStartsOffline(tab, host);
}
