// Chromium as a phone with WebGL off, as some browsers are: the picture
// still fills the canvas at the device pixel ratio (New game's green where
// the button is, the version's line at the bottom drawn), and a real touch on
// New game where it is drawn opens its panel.
//
//   node tests/web/no_webgl_test.mjs DIST
import { json, launchChromium, middleOf, openReady, phone, phoneContext } from './chromium_phone.mjs';
import { check, finish, pixelAt, pngPixels, serveACopy, until } from './test_kit.mjs';

const dist = process.argv[2];
if (!dist) {
  console.error('usage: node tests/web/no_webgl_test.mjs DIST');
  process.exit(2);
}

function rgb(colour) {
  return [colour >> 16, (colour >> 8) & 0xff, colour & 0xff];
}

console.log('without WebGL, in Chromium as a phone');
const host = await serveACopy(dist);
const browser = await launchChromium(['--disable-webgl', '--disable-webgl2']);
const { context, errors } = await phoneContext(browser);
const page = await context.newPage();
try {
  await openReady(page, host.url);
  const facts = await page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const probe = document.createElement('canvas');
    return { webgl: probe.getContext('webgl') !== null || probe.getContext('webgl2') !== null, w: canvas.width, h: canvas.height };
  });
  const expectW = Math.floor(phone.viewport.width * phone.deviceScaleFactor);
  const expectH = Math.floor(phone.viewport.height * phone.deviceScaleFactor);
  check('the browser gives no WebGL, and the canvas has the screen\'s pixels',
    !facts.webgl && Math.abs(facts.w - expectW) <= 1 && Math.abs(facts.h - expectH) <= 1, JSON.stringify(facts));
  const picture = pngPixels(await page.screenshot());
  const scale = picture.width / phone.viewport.width;
  const button = await middleOf(page, 'OpenNewGamePanelButton');
  const beside = { x: button.x - 120, y: button.y };
  const [r, g, b] = rgb(pixelAt(picture, beside.x * scale, beside.y * scale));
  // The menu's lowest text (its version line), well below the corner a small picture would fill.
  let lowest = 0;
  for (let y = picture.height - 1; y >= 0 && !lowest; y -= 1) {
    for (let x = 0; x < picture.width; x += 2) {
      const [pr, pg, pb] = rgb(pixelAt(picture, x, y));
      if (pr + pg + pb > 300) {
        lowest = y;
        break;
      }
    }
  }
  check('the picture fills the canvas', g > r + 40 && g > b + 30 && lowest > picture.height * 0.85,
    `New game's button rgb(${r}, ${g}, ${b}) at ${beside.x.toFixed(0)},${beside.y.toFixed(0)} CSS px; ` +
    `light pixels down to row ${lowest} of ${picture.height}`);
  await page.touchscreen.tap(button.x, button.y);
  const opened = await until(async () => (await json(page, 'get NewGamePanel')).activeInHierarchy, 5000);
  check('a touch on New game where it is drawn opens its panel', opened, `at ${button.x.toFixed(0)},${button.y.toFixed(0)} CSS px`);
} catch (error) {
  check('the tests without WebGL ran to their end', false, String(error));
}
check('no page errors', errors.length === 0, errors.join(' | '));
await browser.close();
await host.close();
finish('tests without WebGL');
