// A phone's safe area in Chromium as a phone of 390 x 844 CSS px: with a
// status bar and a camera cut-out of 59 px at the top and a home indicator of
// 34 px at the bottom (Emulation.setSafeAreaInsetsOverride), the canvas
// covers the whole screen, every control of the menu, the room and an open
// window is inside the safe area, a touch lands where New game is drawn, and
// the strips under the status bar and the home indicator show the game's
// picture (the bars' backgrounds, dimmed under an open window), not the
// page's background, also after the safe area changes while the screen
// keeps its size; with WebGL and without it.
//
//   node tests/web/safe_area_test.mjs DIST [--pictures FOLDER]
import { join } from 'node:path';
import { writeFile } from 'node:fs/promises';
import { json, launchChromium, layoutOnScreen, middleOf, openReady, outsideTheSafeArea, phoneContext,
  pointOnScreen } from './chromium_phone.mjs';
import { check, finish, pixelAt, pngPixels, serveACopy, until } from './test_kit.mjs';

const dist = process.argv[2];
if (!dist) {
  console.error('usage: node tests/web/safe_area_test.mjs DIST [--pictures FOLDER]');
  process.exit(2);
}
const picturesAt = process.argv.indexOf('--pictures');
const picturesFolder = picturesAt > 0 ? process.argv[picturesAt + 1] : null;
const shape = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const firstInsets = { top: 59, bottom: 34, left: 0, right: 0 };
let insets = firstInsets;
// For a safe area that changes while the screen keeps its size: a status
// bar and a navigation bar of buttons, under which the place bar would lie
// if the game were not fitted into the new safe area.
const otherInsets = { top: 24, bottom: 48, left: 0, right: 0 };
// The page's background while the strips are looked at: a colour the game
// never draws, so that a strip the canvas leaves uncovered shows it.
const pageColour = 0xff00ff;

const hex = (colour) => `#${colour.toString(16).padStart(6, '0')}`;
// The same colour but for a blend's rounding (a translucent background over
// its own shadow, which starts a few pixels below the background's top).
const nearly = (a, b) => [16, 8, 0].every((shift) => Math.abs(((a >> shift) & 0xff) - ((b >> shift) & 0xff)) <= 3);

// Each strip's pixels, at a quarter, half and three quarters of its width and
// at its top, middle and foot, against the game's picture at the same x just
// inside the safe area (the bar's background at the canvas's edge).
async function stripsShowThePicture(page, what) {
  const layout = await layoutOnScreen(page);
  const png = await page.screenshot();
  if (picturesFolder) await writeFile(join(picturesFolder, `safe_area_${what.replace(/[^a-z]+/gi, '_')}.png`), png);
  const picture = pngPixels(png);
  const px = picture.width / shape.viewport.width;
  const height = shape.viewport.height;
  const strips = [
    { name: 'status bar', from: 0, to: insets.top, inside: pointOnScreen(layout, 0, 3).y },
    { name: 'home indicator', from: height - insets.bottom, to: height, inside: pointOnScreen(layout, 0, layout.canvasHeight - 3).y },
  ];
  const wrong = [];
  for (const strip of strips) {
    for (const share of [0.25, 0.5, 0.75]) {
      const x = shape.viewport.width * share * px;
      const expected = pixelAt(picture, x, strip.inside * px);
      if (expected === pageColour) wrong.push(`the picture inside the ${strip.name}'s strip is the page's`);
      for (const y of [strip.from * px + 1, (strip.from + strip.to) / 2 * px, strip.to * px - 2]) {
        const seen = pixelAt(picture, x, y);
        if (!nearly(seen, expected)) wrong.push(`${strip.name} at ${Math.round(x)},${Math.round(y)}: ${hex(seen)}, not ${hex(expected)}`);
      }
    }
  }
  check(`${what}: the strips under the status bar and the home indicator show the game's picture`,
    wrong.length === 0, wrong.slice(0, 4).join('; '));
}

async function everyControlInside(page, what) {
  const where = await outsideTheSafeArea(page, shape.viewport, insets);
  check(`${what}: every control is inside the safe area`, where.count > 0 && where.outside.length === 0,
    `${where.count} controls; outside: ${where.outside.join(' ')}`);
  return where;
}

// The whole walk, in a browser with WebGL and in one without, where the
// game draws the frame itself and puts it on the canvas.
async function walkThrough(renderer) {
  insets = firstInsets;
  const browser = await launchChromium(renderer.args);
  const { context, errors } = await phoneContext(browser, shape);
  const page = await context.newPage();
  const what = (words) => `${renderer.name}, ${words}`;
  try {
    const cdp = await context.newCDPSession(page);
    await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets });
    await openReady(page, host.url);
    await page.addStyleTag({ content: `html, body { background: ${hex(pageColour)} !important; }` });
    const menu = await everyControlInside(page, what('the menu'));
    check(what('the canvas covers the whole screen'), menu.canvas.left === 0 && menu.canvas.top === 0 &&
      menu.canvas.width === shape.viewport.width && menu.canvas.height === shape.viewport.height,
      `${menu.canvas.width} x ${menu.canvas.height} CSS px at ${menu.canvas.left},${menu.canvas.top}`);
    await stripsShowThePicture(page, what('the menu'));
    const at = await middleOf(page, 'OpenNewGamePanelButton');
    await page.touchscreen.tap(at.x, at.y);
    const opened = await until(async () => (await json(page, 'get NewGamePanel')).activeInHierarchy, 5000);
    check(what('a touch on New game where it is drawn opens its panel'), opened,
      `at ${at.x.toFixed(0)},${at.y.toFixed(0)} CSS px`);
    await json(page, 'set-menu loadAction=0 saveName=safe difficulty=2 startingYear=1998 sbm=0');
    await json(page, 'open-scene 1');
    await json(page, 'advance 1');
    await everyControlInside(page, what('the room, its top bar and its place bar'));
    await stripsShowThePicture(page, what('the room'));
    const menuButton = await middleOf(page, 'OpenGameMenuPanelButton');
    await page.touchscreen.tap(menuButton.x, menuButton.y);
    const cardOpen = await until(async () => (await json(page, 'get GameMenuPanel')).activeInHierarchy, 5000);
    check(what('a touch on Menu under the status bar\'s strip opens the game\'s menu'), cardOpen,
      `at ${menuButton.x.toFixed(0)},${menuButton.y.toFixed(0)} CSS px`);
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    await everyControlInside(page, what('the game\'s menu'));
    await stripsShowThePicture(page, what('the game\'s menu'));
    insets = otherInsets;
    await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets });
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    await everyControlInside(page, what('a safe area changed while the screen kept its size'));
    await stripsShowThePicture(page, what('a safe area changed while the screen kept its size'));
    // Just inside the Shed button's top edge, which a game still fitted into
    // the old safe area would draw 24 CSS px lower.
    await json(page, 'tap CloseGameMenuPanelButton');
    const button = await json(page, 'get EnableShedButton');
    const shed = pointOnScreen(await layoutOnScreen(page), button.position[0] + button.size[0] / 2, button.position[1] + 16);
    await page.touchscreen.tap(shed.x, shed.y);
    const shown = await until(async () => (await json(page, 'get ShedPanel')).activeInHierarchy, 5000);
    check(what('a touch lands where the Shed button is drawn in the changed safe area'), shown,
      `at ${shed.x.toFixed(0)},${shed.y.toFixed(0)} CSS px`);
  } catch (error) {
    check(what('the safe area tests ran to their end'), false, String(error));
  }
  check(what('no page errors'), errors.length === 0, errors.join(' | '));
  await browser.close();
}

console.log('the safe area, in Chromium as a phone of 390 x 844');
const host = await serveACopy(dist);
for (const renderer of [{ name: 'with WebGL', args: [] }, { name: 'without WebGL', args: ['--disable-webgl', '--disable-webgl2'] }]) {
  await walkThrough(renderer);
}
await host.close();
finish('safe area tests');
