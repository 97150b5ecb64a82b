// The field above the phone's keyboard, in Chromium as a phone of 390 x 844
// CSS px with a status bar of 59 px and a home indicator of 34 px: the
// keyboard leaves the page's visual viewport the part of the screen above
// it. Headless Chromium has no on-screen keyboard, so the visual viewport is
// given the keyboard's height in the page and tells of its resize, as a
// phone's browser does. With the save-name field focused by a real touch:
// a keyboard whose top crosses the field moves the game up until the field
// (and the text box over it) lies above the keyboard, below the status bar;
// what is typed then lands in the field; a keyboard that leaves less room
// than the field moves it no higher than the status bar; a browser that
// scrolled the view to the field itself is not followed twice; and once the
// keyboard goes, the game is back where it was and a touch lands where
// things are drawn.
//
//   node tests/web/keyboard_viewport_test.mjs DIST
import { json, launchChromium, layoutOnScreen, middleOf, openReady, phoneContext, pointOnScreen } from './chromium_phone.mjs';
import { check, finish, serveACopy, until } from './test_kit.mjs';

const dist = process.argv[2];
if (!dist) {
  console.error('usage: node tests/web/keyboard_viewport_test.mjs DIST');
  process.exit(2);
}
const shape = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const insets = { top: 59, bottom: 34, left: 0, right: 0 };

// The visual viewport as a phone's browser leaves it with its keyboard up:
// `height` CSS px of the page in sight from `offsetTop` down; nothing given
// puts the keyboard away.
function setTheVisualViewport(page, view) {
  return page.evaluate((given) => {
    const viewport = window.visualViewport;
    for (const side of ['height', 'offsetTop']) {
      if (given) Object.defineProperty(viewport, side, { configurable: true, get: () => given[side] });
      else delete viewport[side];
    }
    viewport.dispatchEvent(new Event('resize'));
  }, view);
}

// Where the game draws the field now, and where the page's text box is, in CSS px.
async function whereTheFieldIs(page) {
  const field = await json(page, 'get NameInputField');
  const layout = await layoutOnScreen(page);
  const top = pointOnScreen(layout, field.position[0], field.position[1]);
  const foot = pointOnScreen(layout, field.position[0] + field.size[0], field.position[1] + field.size[1]);
  const box = await page.evaluate(() => {
    const r = document.getElementById('keyboard').getBoundingClientRect();
    return { top: r.top, bottom: r.bottom, focused: document.activeElement && document.activeElement.id === 'keyboard' };
  });
  return { top: top.y, bottom: foot.y, canvasTop: layout.box.top, box };
}

const px = (n) => n.toFixed(1);
const inSight = (rect, top, bottom) => rect.top >= top - 0.5 && rect.bottom <= bottom + 0.5;

async function aKeyboardOverTheField(page, before) {
  // Its top crosses the field's middle.
  const view = { height: (before.top + before.bottom) / 2, offsetTop: 0 };
  const covered = before.bottom > view.height;
  await setTheVisualViewport(page, view);
  const after = await whereTheFieldIs(page);
  const visible = { top: view.offsetTop + insets.top, bottom: view.offsetTop + view.height };
  check('a keyboard over the save-name field moves the game up until the field is above it, below the status bar',
    covered && after.canvasTop < 0 && inSight(after, visible.top, visible.bottom),
    `field ${px(before.top)}-${px(before.bottom)} -> ${px(after.top)}-${px(after.bottom)} CSS px, ` +
    `in sight ${px(visible.top)}-${px(visible.bottom)}, the game moved by ${px(-after.canvasTop)}`);
  check('the page\'s text box moves with the field and keeps the keyboard',
    after.box.focused && Math.abs(after.box.top - after.top) < 1 && Math.abs(after.box.bottom - after.bottom) < 1,
    `box ${px(after.box.top)}-${px(after.box.bottom)}, focused: ${after.box.focused}`);
  await page.keyboard.press('End');
  await page.keyboard.type('Ada');
  const typed = await until(async () => (await json(page, 'get NameInputText')).label.endsWith('Ada'), 5000);
  check('what is typed with the keyboard up lands in the field', typed, (await json(page, 'get NameInputText')).label);
}

async function aKeyboardThatLeavesLessThanTheField(page, before) {
  const view = { height: insets.top + (before.bottom - before.top) / 2, offsetTop: 0 };
  await setTheVisualViewport(page, view);
  const after = await whereTheFieldIs(page);
  check('a keyboard that leaves less room than the field moves its top no higher than the status bar\'s foot',
    Math.abs(after.top - insets.top) < 0.5 && Math.abs(after.box.top - after.top) < 1,
    `field ${px(after.top)}-${px(after.bottom)} CSS px, in sight 0-${px(view.height)}`);
}

async function aBrowserThatScrolledToTheFieldItself(page, before) {
  // The view scrolled so that the field's foot is 40 px above the keyboard.
  const height = 200;
  const view = { height, offsetTop: before.bottom + 40 - height };
  await setTheVisualViewport(page, view);
  const after = await whereTheFieldIs(page);
  check('a view the browser scrolled to the field itself is not followed twice',
    after.canvasTop === 0 && Math.abs(after.top - before.top) < 0.5,
    `the game moved by ${px(-after.canvasTop)}; in sight ${px(view.offsetTop)}-${px(view.offsetTop + view.height)}`);
}

async function theKeyboardGoes(page, before) {
  await setTheVisualViewport(page, null);
  const after = await whereTheFieldIs(page);
  check('once the keyboard goes, the game is back where it was',
    after.canvasTop === 0 && Math.abs(after.top - before.top) < 0.5, `canvas top ${px(after.canvasTop)}`);
  await page.keyboard.press('Enter');
  const at = await middleOf(page, 'CloseNewGamePanelButton');
  await page.touchscreen.tap(at.x, at.y);
  const closed = await until(async () => !(await json(page, 'get NewGamePanel')).activeInHierarchy, 5000);
  check('a touch then lands where things are drawn', closed, `Close at ${px(at.x)},${px(at.y)} CSS px`);
}

console.log('the field above the keyboard, in Chromium as a phone of 390 x 844');
const host = await serveACopy(dist);
const browser = await launchChromium();
const { context, errors } = await phoneContext(browser, shape);
const page = await context.newPage();
try {
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets });
  await openReady(page, host.url);
  await json(page, 'tap OpenNewGamePanelButton');
  const at = await middleOf(page, 'NameInputField');
  await page.touchscreen.tap(at.x, at.y);
  const focused = await until(async () => (await whereTheFieldIs(page)).box.focused, 5000);
  check('a touch on the save-name field gives the page\'s text box the keyboard', focused);
  const before = await whereTheFieldIs(page);
  await aKeyboardOverTheField(page, before);
  await aKeyboardThatLeavesLessThanTheField(page, before);
  await aBrowserThatScrolledToTheFieldItself(page, before);
  await theKeyboardGoes(page, before);
} catch (error) {
  check('the keyboard\'s viewport tests ran to their end', false, String(error));
}
check('no page errors', errors.length === 0, errors.join(' | '));
await browser.close();
await host.close();
finish('keyboard viewport tests');
