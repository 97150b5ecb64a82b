// The loading screen in Chromium as a phone: while the module is on its way
// the bar tells the bytes of the module and the fonts fetched so far; a font
// or the module that cannot be fetched is named, with a button to try again,
// and the game does not start without it; the button loads the game once the
// file can be had.
//
//   node tests/web/loading_test.mjs DIST
import { launchChromium, openReady, phoneContext } from './chromium_phone.mjs';
import { check, finish, serveACopy, until } from './test_kit.mjs';

const dist = process.argv[2];
if (!dist) {
  console.error('usage: node tests/web/loading_test.mjs DIST');
  process.exit(2);
}

const loadingText = (page) => page.evaluate(() => document.getElementById('loading-text').textContent);

async function theBarTellsTheBytes(browser, url) {
  const { context, errors } = await phoneContext(browser);
  const page = await context.newPage();
  // The module held back a while: the fonts' bytes are told meanwhile.
  await page.route('**/beigebox.wasm', async (route) => {
    await new Promise((resolve) => setTimeout(resolve, 1500));
    await route.continue();
  });
  await page.goto(url);
  const early = await until(async () => /[1-9]|0\.[1-9]/.test(await loadingText(page)), 5000);
  const whileWaiting = await loadingText(page);
  await openReady(page);
  const last = await loadingText(page);
  const megabytes = (line) => Number((line.match(/… ([\d.]+)/) || [])[1] || 0);
  const hidden = await page.evaluate(() => document.getElementById('loading').hidden);
  check('the loading screen tells the bytes fetched of the fonts and the module',
    early && megabytes(whileWaiting) > 0 && megabytes(last) > megabytes(whileWaiting) + 1 && hidden,
    `"${whileWaiting}" while the module was held back, "${last}" at the end`);
  check('no page errors while loading', errors.length === 0, errors.join(' | '));
  await context.close();
}

// A font, fetched by the page, and the module, fetched by its compiler's worker.
async function aFileThatCannotBeFetchedIsNamed(browser, url, file) {
  const { context } = await phoneContext(browser);
  const page = await context.newPage();
  const refuse = (route) => route.abort('connectionfailed');
  await page.route(`**/${file}`, refuse);
  await page.goto(url);
  const told = await until(() => page.evaluate(() => !document.getElementById('loading-failed').hidden), 10000);
  const why = await page.evaluate(() => document.getElementById('loading-why').textContent);
  await page.waitForTimeout(500);
  const started = await page.evaluate(() => window.beigebox.started === true);
  check(`${file} that cannot be fetched is named, with a button to try again, and the game waits`,
    told && why.startsWith(`The file ${file} could not be fetched`) && !started, why);
  await page.unroute(`**/${file}`, refuse);
  await page.click('#loading-retry');
  const ready = await openReady(page).then(() => true, () => false);
  check(`trying again loads the game once ${file} can be had`, ready);
  await context.close();
}

console.log('the loading screen, in Chromium as a phone');
const host = await serveACopy(dist);
const browser = await launchChromium();
try {
  await theBarTellsTheBytes(browser, host.url);
  for (const file of ['DejaVuSans-Bold.ttf', 'beigebox.wasm']) await aFileThatCannotBeFetchedIsNamed(browser, host.url, file);
} catch (error) {
  check('the loading tests ran to their end', false, String(error));
}
await browser.close();
await host.close();
finish('loading tests');
