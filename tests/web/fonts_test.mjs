// The page's fonts, in Debian's Chromium as a phone: they are cut down to the
// game's own texts and what a player types, and the whole fonts come only
// for a text that needs them.
// - A tour of every place and window of the game (docs/screenshots/tour.txt,
//   each of its pictures drawn by the page) draws every text with the page's
//   fonts: no character without a glyph, and the whole fonts never fetched.
// - A name typed with characters outside them (Armenian, Georgian) brings
//   the whole fonts and is drawn with its own letters: each differs from the
//   same number of characters no font has (CJK, drawn as boxes), while two
//   such box texts are drawn alike.
//
//   node tests/web/fonts_test.mjs DIST
//
// Prints one line per check; exits 1 when one fails.
import { readFile } from 'node:fs/promises';
import { chromium } from 'playwright-core';
import { serve } from './static_files.mjs';
import { phone, json } from './chromium_phone.mjs';
import { check, finish, readyTimeoutMs } from './test_kit.mjs';

const tour = new URL('../../docs/screenshots/tour.txt', import.meta.url);

const dist = process.argv[2];
if (!dist) {
  console.error('usage: node tests/web/fonts_test.mjs DIST');
  process.exit(2);
}

async function command(page, line) {
  return page.evaluate((l) => window.beigebox.command(l), line);
}

// Two of the browser's animation frames: the game's frame loop, woken by the
// command before, has drawn its picture in the first.
function drawn(page) {
  return page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
}

// The tour's commands as a player's steps; each of its pictures is the page's
// own drawing instead of a file.
async function takeTheTour(page) {
  const lines = (await readFile(tour, 'utf8')).split('\n').map((l) => l.trim())
    .filter((l) => l !== '' && !l.startsWith('#') && l !== 'quit');
  const refused = [];
  let pictures = 0;
  for (const line of lines) {
    if (line.startsWith('screenshot ')) {
      await drawn(page);
      pictures += 1;
      continue;
    }
    const answer = await command(page, line);
    if (answer.startsWith('error: ')) refused.push(`${line} -> ${answer}`);
  }
  return { pictures, refused };
}

// Where a rectangle of the layout canvas is on the screen, in CSS pixels: the
// canvas is 1080 wide and as tall as the screen's shape makes it, between
// 16:9 and 21:9, fitted into the screen.
async function onScreen(page, [x, y], [w, h]) {
  const screen = await page.evaluate(() => ({ w: document.getElementById('canvas').width, h: document.getElementById('canvas').height }));
  const canvasHeight = Math.min(Math.max(Math.round(1080 * screen.h / screen.w), 1920), 2520);
  const { width, height } = phone.viewport;
  const scale = Math.min(width / 1080, height / canvasHeight);
  return { x: (width - 1080 * scale) / 2 + x * scale, y: (height - canvasHeight * scale) / 2 + y * scale, width: w * scale, height: h * scale };
}

async function fieldPictureOf(page, text, field, settled) {
  await json(page, `type ${field.name} ${text}`);
  await settled();
  await drawn(page);
  return page.screenshot({ clip: await onScreen(page, field.position, field.size) });
}

const server = await serve(dist);
const url = `http://127.0.0.1:${server.address().port}/`;
const browser = await chromium.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', args: ['--no-sandbox'] });
const fullFonts = [];
const logged = [];
const pageErrors = [];
try {
  const context = await browser.newContext(phone);
  context.on('request', (request) => { if (/-Full\.ttf$/.test(request.url())) fullFonts.push(request); });
  context.on('console', (message) => {
    logged.push(message.text());
    if (message.type() === 'error' && !message.text().startsWith('Ignored attempt to cancel a touch')) pageErrors.push(message.text());
  });
  context.on('weberror', (error) => pageErrors.push(String(error.error())));
  // The tour's world, as in its pictures of the desktop game: the page's
  // game is given the tour's seed where the page gives its arguments.
  await context.addInitScript(() => {
    let module;
    Object.defineProperty(window, 'Module', {
      configurable: true,
      get: () => module,
      set: (given) => {
        if (given && Array.isArray(given.arguments)) given.arguments.push('--seed', '3');
        module = given;
      },
    });
  });
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => window.beigebox !== undefined);
  await page.evaluate((ms) => Promise.race([window.beigebox.ready,
    new Promise((_, reject) => setTimeout(() => reject(new Error('not ready in time')), ms))]), readyTimeoutMs);

  const { pictures, refused } = await takeTheTour(page);
  const noGlyph = logged.filter((line) => line.startsWith('no glyph for'));
  check(`the tour goes through every place and window (${pictures} pictures)`, pictures >= 20 && refused.length === 0,
    refused.join(' | '));
  check('every text of the tour is drawn with the page\'s fonts', noGlyph.length === 0 && fullFonts.length === 0,
    [...noGlyph, ...fullFonts.map((r) => 'fetched ' + r.url())].join(' | '));

  // The menu's new-game panel, whose name field shows what is typed.
  await json(page, 'tap CloseDeleteSaveConfirmWindowButton').catch(() => null);
  await json(page, 'open-scene 0');
  await json(page, 'tap OpenNewGamePanelButton');
  const field = await json(page, 'get NameInputField');
  const fullFontsIn = async () => {
    const end = Date.now() + 20000;
    while (fullFonts.length < 2 && Date.now() < end) await page.waitForTimeout(50);
    await Promise.all(fullFonts.map((request) => request.response()));
    await page.waitForTimeout(300);
  };
  const armenian = await fieldPictureOf(page, '\u0531\u0532\u0533', field, fullFontsIn);
  // The page's fetch, and the service worker's behind it.
  const fetched = [...new Set(fullFonts.map((r) => r.url().split('/').pop()))].sort();
  const georgian = await fieldPictureOf(page, '\u10A0\u10A1\u10A2', field, async () => {});
  const boxes = await fieldPictureOf(page, '\u4E00\u4E01\u4E03', field, async () => {});
  const otherBoxes = await fieldPictureOf(page, '\u4E07\u4E08\u4E09', field, async () => {});
  check('a name with characters outside the page\'s fonts brings the whole fonts',
    fetched.join(' ') === 'DejaVuSans-Bold-Full.ttf DejaVuSans-Full.ttf', fetched.join(' '));
  check('characters no font has are drawn as the same boxes', boxes.equals(otherBoxes));
  check('the typed names are drawn with their own letters', !armenian.equals(boxes) && !georgian.equals(boxes) &&
    !armenian.equals(georgian));
  const missing = logged.filter((line) => line.startsWith('no glyph for'));
  check('only the characters no font has are told as missing',
    missing.join(' | ') === ['4E00', '4E01', '4E03', '4E07', '4E08', '4E09']
      .map((code) => `no glyph for U+${code} in the font: it is drawn as a box`).join(' | '), missing.join(' | '));
} catch (error) {
  check('the font tests ran to their end', false, String(error));
}
check('no page errors', pageErrors.length === 0, pageErrors.join(' | '));
await browser.close();
server.close();
finish('font tests');
