// A phone's safe area in Chromium as a phone: with a status bar and a camera
// cut-out of 59 CSS px at the top and a home indicator of 34 px at the
// bottom (Emulation.setSafeAreaInsetsOverride), the game is drawn inside the
// rest, every control of the menu and of the room is inside it, and a touch
// lands where New game is drawn.
//
//   node tests/web/safe_area_test.mjs DIST
import { json, launchChromium, middleOf, openReady, outsideTheSafeArea, phone, phoneContext } from './chromium_phone.mjs';
import { check, finish, serveACopy, until } from './test_kit.mjs';

const dist = process.argv[2];
if (!dist) {
  console.error('usage: node tests/web/safe_area_test.mjs DIST');
  process.exit(2);
}
const insets = { top: 59, bottom: 34, left: 0, right: 0 };

console.log('the safe area, in Chromium as a phone');
const host = await serveACopy(dist);
const browser = await launchChromium();
const { context, errors } = await phoneContext(browser);
const page = await context.newPage();
try {
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets });
  await openReady(page, host.url);
  const menu = await outsideTheSafeArea(page, phone.viewport, insets);
  check('the game is drawn inside the safe area', menu.canvasTop === insets.top &&
    menu.canvasBottom === phone.viewport.height - insets.bottom, `from ${menu.canvasTop} to ${menu.canvasBottom} CSS px`);
  check('every control of the menu is inside the safe area', menu.count > 0 && menu.outside.length === 0,
    `${menu.count} controls; outside: ${menu.outside.join(' ')}`);
  const at = await middleOf(page, 'OpenNewGamePanelButton');
  await page.touchscreen.tap(at.x, at.y);
  const opened = await until(async () => (await json(page, 'get NewGamePanel')).activeInHierarchy, 5000);
  check('a touch on New game where it is drawn opens its panel', opened, `at ${at.x.toFixed(0)},${at.y.toFixed(0)} CSS px`);
  await json(page, 'set-menu loadAction=0 saveName=safe difficulty=2 startingYear=1998 sbm=0');
  await json(page, 'open-scene 1');
  await json(page, 'advance 1');
  const room = await outsideTheSafeArea(page, phone.viewport, insets);
  check('every control of the room, its top bar and its place bar, is inside the safe area',
    room.count > 0 && room.outside.length === 0, `${room.count} controls; outside: ${room.outside.join(' ')}`);
} catch (error) {
  check('the safe area tests ran to their end', false, String(error));
}
check('no page errors', errors.length === 0, errors.join(' | '));
await browser.close();
await host.close();
finish('safe area tests');
