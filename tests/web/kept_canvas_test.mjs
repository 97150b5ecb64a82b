// The page's canvas keeps its drawing, so the idle room's countdown draws
// only its digits each second: in Chromium as a phone, the room after some
// seconds drawn in place is, pixel for pixel, the room drawn whole at the
// same second (the canvas's size changed and back), and the idle room asks
// the browser for an animation frame only when a second comes, not at every
// frame in between.
//
//   node tests/web/kept_canvas_test.mjs DIST
import { json, launchChromium, openReady, phone, phoneContext } from './chromium_phone.mjs';
import { check, finish, pngPixels, serveACopy } from './test_kit.mjs';

const dist = process.argv[2];
if (!dist) {
  console.error('usage: node tests/web/kept_canvas_test.mjs DIST');
  process.exit(2);
}

const countdown = async (page) => (await json(page, 'get NextWeekCountdownText')).label;
const frames = (page, n) => page.evaluate((count) => new Promise((resolve) => {
  const next = (left) => (left === 0 ? resolve() : requestAnimationFrame(() => next(left - 1)));
  next(count);
}), n);

// Pixels that differ between two screenshots of the same size, and the first of them.
function differences(a, b) {
  if (a.width !== b.width || a.height !== b.height) return { count: -1, first: `${a.width}x${a.height} against ${b.width}x${b.height}` };
  let count = 0;
  let first = '';
  for (let i = 0; i < a.rgba.length; i += 4) {
    if (a.rgba[i] === b.rgba[i] && a.rgba[i + 1] === b.rgba[i + 1] && a.rgba[i + 2] === b.rgba[i + 2]) continue;
    if (count === 0) first = `at ${(i / 4) % a.width},${Math.floor(i / 4 / a.width)}`;
    count += 1;
  }
  return { count, first };
}

// The room drawn in place, then whole at the same countdown second: the
// canvas one CSS pixel taller and back makes the next frame whole.
async function inPlaceAndWhole(page) {
  for (let attempt = 0; attempt < 4; attempt += 1) {
    const second = await countdown(page);
    const inPlace = pngPixels(await page.screenshot());
    await page.setViewportSize({ width: phone.viewport.width, height: phone.viewport.height + 1 });
    await frames(page, 3);
    await page.setViewportSize(phone.viewport);
    await frames(page, 3);
    const whole = pngPixels(await page.screenshot());
    if ((await countdown(page)) === second) return { second, inPlace, whole };
  }
  return null;
}

// What a countdown second asks for: one wake, two calls.
const oneSecondsAsking = 2;
const restLimitMs = 30000;

// A whole second that asks for no more animation frames than one countdown
// second does.
async function roomAtRest(page) {
  const end = Date.now() + restLimitMs;
  while (Date.now() < end) {
    const before = await page.evaluate(() => window.animationFramesAsked);
    await page.waitForTimeout(1000);
    if ((await page.evaluate(() => window.animationFramesAsked)) - before <= oneSecondsAsking) return true;
  }
  return false;
}

console.log('the kept canvas, in Chromium as a phone');
const host = await serveACopy(dist);
const browser = await launchChromium();
const { context, errors } = await phoneContext(browser);
await context.addInitScript(() => {
  window.animationFramesAsked = 0;
  const ask = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => {
    window.animationFramesAsked += 1;
    return ask(callback);
  };
});
const page = await context.newPage();
try {
  await openReady(page, host.url);
  await json(page, 'set-menu loadAction=0 saveName=kept difficulty=2 startingYear=1998 sbm=0');
  await json(page, 'open-scene 1');
  await json(page, 'tap CloseHintCardButton');
  // Once what moves as the game opens has come to rest: about 6 s on a quiet
  // machine, longer on a loaded one.
  await page.waitForTimeout(6000);
  const rested = await roomAtRest(page);
  check('the room comes to rest', rested, rested ? '' : `no whole second with at most ${oneSecondsAsking} asked in ${restLimitMs / 1000} s`);
  const firstSecond = await countdown(page);
  const askedBefore = await page.evaluate(() => window.animationFramesAsked);
  await page.waitForTimeout(3000);
  const asked = (await page.evaluate(() => window.animationFramesAsked)) - askedBefore;
  const lastSecond = await countdown(page);
  check('the countdown counts while the room idles', firstSecond !== lastSecond, `"${firstSecond}", then "${lastSecond}"`);
  // Each second wakes the page once, which asks for its frame in two calls;
  // a loop of frames would ask about 180 times.
  check('the idle room asks for animation frames only as a second comes', asked >= 2 && asked <= 9,
    `${asked} in 3 s`);
  const seen = await inPlaceAndWhole(page);
  check('a countdown second stood still while the room was drawn whole', seen !== null);
  if (seen) {
    const diff = differences(seen.inPlace, seen.whole);
    check(`the room drawn in place over its seconds is the room drawn whole ("${seen.second}")`, diff.count === 0,
      `${diff.count} pixels differ, the first ${diff.first}`);
  }
} catch (error) {
  check('the kept canvas tests ran to their end', false, String(error));
}
check('no page errors', errors.length === 0, errors.join(' | '));
await browser.close();
await host.close();
finish('kept canvas tests');
