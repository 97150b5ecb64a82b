// The web build in Debian's Chromium as a phone (412 x 915 CSS px at a
// device scale of 2.625, touch): the page becomes ready, a real touch on a
// control at its place on the canvas works, a week is played, a save
// survives a reload, the game starts offline after its first visit, and the
// page reports no errors.
//
//   node tests/web/browser_test.mjs DIST [--screenshot FILE]
//
// Serves DIST itself on a free port of 127.0.0.1 (a secure context, so the
// service worker runs). Prints one line per check; exits 1 when one fails.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize } from 'node:path';
import { chromium } from 'playwright-core';

const phone = { viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true };
// The game's layout canvas, fitted into the screen with bars where the shape differs.
const canvasWidth = 1080;
const canvasHeight = 2340;
const readyTimeoutMs = 60000;

const args = process.argv.slice(2);
const dist = args[0];
const screenshotAt = args.indexOf('--screenshot');
const screenshotFile = screenshotAt >= 0 ? args[screenshotAt + 1] : null;
if (!dist) {
  console.error('usage: node tests/web/browser_test.mjs DIST [--screenshot FILE]');
  process.exit(2);
}

const types = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.ttf': 'font/ttf',
  '.png': 'image/png', '.webmanifest': 'application/manifest+json', '.json': 'application/json',
};

// Plain static files, as any host would serve them; nothing outside DIST.
function serve(root) {
  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = normalize(join(root, path.endsWith('/') ? path + 'index.html' : path));
    if (!file.startsWith(normalize(root))) {
      response.writeHead(403).end();
      return;
    }
    try {
      const body = await readFile(file);
      response.writeHead(200, { 'Content-Type': types[extname(file)] || 'application/octet-stream' }).end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

let failures = 0;
function check(what, ok, detail = '') {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? ': ' + detail : ''}`);
  if (!ok) failures += 1;
}

async function command(page, line) {
  return page.evaluate((l) => window.beigebox.command(l), line);
}

async function json(page, line) {
  const answer = await command(page, line);
  if (answer.startsWith('error: ')) throw new Error(`${line} -> ${answer}`);
  return JSON.parse(answer);
}

async function openReady(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => window.beigebox !== undefined);
  await page.evaluate((ms) => Promise.race([window.beigebox.ready,
    new Promise((_, reject) => setTimeout(() => reject(new Error('not ready in time')), ms))]), readyTimeoutMs);
}

// Where a point of the layout canvas is on the screen, in CSS pixels.
function onScreen(x, y) {
  const { width, height } = phone.viewport;
  const scale = Math.min(width / canvasWidth, height / canvasHeight);
  return { x: (width - canvasWidth * scale) / 2 + x * scale, y: (height - canvasHeight * scale) / 2 + y * scale };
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
}

async function aTouchOpensTheNewGamePanel(page) {
  const button = await json(page, 'get OpenNewGamePanelButton');
  const before = await json(page, 'get NewGamePanel');
  // A point well inside the button, from its top left corner.
  const at = onScreen(button.position[0] + 60, button.position[1] + 60);
  await page.touchscreen.tap(at.x, at.y);
  await page.waitForFunction(async () => JSON.parse(await window.beigebox.command('get NewGamePanel')).activeInHierarchy,
    null, { timeout: 5000 }).catch(() => {});
  const after = await json(page, 'get NewGamePanel');
  check('a touch on New game opens its panel', !before.activeInHierarchy && after.activeInHierarchy,
    `tapped at ${at.x.toFixed(0)},${at.y.toFixed(0)} CSS px`);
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
  check('a week is played', next.week === first.week + 1, `week ${first.week} -> ${next.week}`);
  await json(page, 'tap OpenGameMenuPanelButton');
  await json(page, 'tap SaveButton');
  const info = await json(page, 'get InfoText').catch(() => null);
  check('the save says so', info !== null && info.label === 'Game saved', info ? info.label : 'no InfoText');
  return next.week;
}

async function theSaveSurvivesAReload(page, url, week) {
  // The write-through to the browser's storage finishes on its own time.
  await page.waitForTimeout(1000);
  await openReady(page, url);
  await json(page, 'tap RefreshSavesButton');
  const entries = await json(page, 'find SaveEntry0');
  check('the save is listed after a reload', entries.length === 1);
  await json(page, 'set-menu loadAction=1 saveName=web');
  await json(page, 'open-scene 1');
  const loaded = await json(page, 'state');
  check('the loaded save is the week saved', loaded.week === week, `week ${loaded.week}`);
}

async function theGameStartsOffline(context, page, url) {
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 10000 })
    .catch(() => {});
  await context.setOffline(true);
  const offline = await context.newPage();
  let started = true;
  try {
    await openReady(offline, url);
  } catch (error) {
    started = false;
  }
  check('the game starts offline after the first visit', started);
  await context.setOffline(false);
  await offline.close();
}

const server = await serve(dist);
const url = `http://127.0.0.1:${server.address().port}/`;
const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  args: ['--no-sandbox', '--autoplay-policy=user-gesture-required'],
});
const context = await browser.newContext(phone);
const page = await context.newPage();
const pageErrors = [];
page.on('pageerror', (error) => pageErrors.push(String(error)));
context.on('weberror', (error) => pageErrors.push(String(error.error())));

try {
  await openReady(page, url);
  check('the page becomes ready', true);
  await theCanvasFillsThePhone(page);
  await quitIsHidden(page);
  await aTouchOpensTheNewGamePanel(page);
  if (screenshotFile) {
    await json(page, 'tap CloseNewGamePanelButton').catch(() => {});
    await page.waitForTimeout(300);
    await page.screenshot({ path: screenshotFile });
  }
  const week = await aWeekIsPlayedAndSaved(page);
  await theSaveSurvivesAReload(page, url, week);
  await theGameStartsOffline(context, page, url);
} catch (error) {
  check('the browser tests ran to their end', false, String(error));
}
check('no page errors', pageErrors.length === 0, pageErrors.join(' | '));

await browser.close();
server.close();
console.log(failures === 0 ? 'browser tests: all passed' : `browser tests: ${failures} failed`);
process.exit(failures === 0 ? 0 : 1);
