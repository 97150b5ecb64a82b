// The four shapes of phones, in Chromium: 360 x 800, 390 x 844, 412 x 915 and
// 430 x 932 CSS px, each with a status bar of 59 px and a home indicator of
// 34 px (Emulation.setSafeAreaInsetsOverride). At every picture of the tour
// of every place and window (docs/screenshots/tour.txt, with its seed),
// every shown control is on the screen and inside the safe area.
//
//   node tests/web/phone_shapes_test.mjs DIST [--pictures FOLDER]
//
// With --pictures, each picture is kept as the phone shows it, the strips
// under its status bar and home indicator too: FOLDER/WxH/NAME.
import { mkdir, readFile, writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { launchChromium, openReady, outsideTheSafeArea, phoneContext } from './chromium_phone.mjs';
import { check, finish, serveACopy } from './test_kit.mjs';

const dist = process.argv[2];
if (!dist) {
  console.error('usage: node tests/web/phone_shapes_test.mjs DIST [--pictures FOLDER]');
  process.exit(2);
}
const picturesAt = process.argv.indexOf('--pictures');
const picturesFolder = picturesAt > 0 ? process.argv[picturesAt + 1] : null;
const shapes = [
  { width: 360, height: 800, scale: 3 },
  { width: 390, height: 844, scale: 3 },
  { width: 412, height: 915, scale: 2.625 },
  { width: 430, height: 932, scale: 3 },
];
const insets = { top: 59, bottom: 34, left: 0, right: 0 };
const tour = new URL('../../docs/screenshots/tour.txt', import.meta.url);

// The tour's world: the page's game is given the tour's seed where the page
// gives its arguments.
function seedTheGame() {
  let module;
  Object.defineProperty(window, 'Module', {
    configurable: true,
    get: () => module,
    set: (given) => {
      if (given && Array.isArray(given.arguments)) given.arguments.push('--seed', '3');
      module = given;
    },
  });
}

async function tourOf(browser, shape, steps) {
  const { context, errors } = await phoneContext(browser, {
    viewport: { width: shape.width, height: shape.height }, deviceScaleFactor: shape.scale, isMobile: true, hasTouch: true,
  });
  await context.addInitScript(seedTheGame);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets });
  await openReady(page, host.url);
  const outside = [];
  const refused = [];
  let pictures = 0;
  for (const line of steps) {
    if (line.startsWith('screenshot ')) {
      // Two of the browser's animation frames: what the command before woke
      // (a save's word, once the browser's storage has it) is drawn by then.
      await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
      pictures += 1;
      if (picturesFolder) {
        const folder = join(picturesFolder, `${shape.width}x${shape.height}`);
        await mkdir(folder, { recursive: true });
        await writeFile(join(folder, line.slice(11)), await page.screenshot());
      }
      const where = await outsideTheSafeArea(page, { width: shape.width, height: shape.height }, insets);
      if (where.outside.length > 0) outside.push(`${line.slice(11)}: ${where.outside.join(' ')}`);
      continue;
    }
    const answer = await page.evaluate((l) => window.beigebox.command(l), line);
    if (answer.startsWith('error: ')) refused.push(`${line} -> ${answer}`);
  }
  check(`${shape.width} x ${shape.height}: every control of ${pictures} places and windows is inside the safe area`,
    pictures >= 20 && outside.length === 0 && refused.length === 0 && errors.length === 0,
    [...outside, ...refused, ...errors].join(' | '));
  await context.close();
}

console.log('the four shapes of phones, in Chromium');
const host = await serveACopy(dist);
const browser = await launchChromium();
try {
  const steps = (await readFile(tour, 'utf8')).split('\n').map((l) => l.trim())
    .filter((l) => l !== '' && !l.startsWith('#') && l !== 'quit');
  for (const shape of shapes) await tourOf(browser, shape, steps);
} catch (error) {
  check('the phone shapes tests ran to their end', false, String(error));
}
await browser.close();
await host.close();
finish('phone shapes tests');
