// The web build in Debian's Firefox ESR as a phone (412 x 915 CSS px at a
// device scale of 2.625), in a window of the display (headless Firefox has
// no WebGL here), driven over WebDriver BiDi by puppeteer-core: the checks
// of phone_checks.mjs, a click standing in for the touch.
//
//   node tests/web/firefox_test.mjs DIST
//
// FIREFOX names another binary than /usr/bin/firefox-esr.
import puppeteer from 'puppeteer-core';
import { playAPhone } from './phone_checks.mjs';
import { check, finish, serveACopy, withinTime } from './test_kit.mjs';

const dist = process.argv[2];
if (!dist) {
  console.error('usage: node tests/web/firefox_test.mjs DIST');
  process.exit(2);
}
const binary = process.env.FIREFOX || '/usr/bin/firefox-esr';

function firefoxTab(page) {
  const errors = [];
  page.on('pageerror', (error) => errors.push(String(error)));
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
  });
  return {
    goto: (url) => page.goto(url),
    reload: () => page.reload(),
    evaluate: (fn, arg) => page.evaluate(fn, arg),
    tap: (x, y) => page.mouse.click(x, y),
    screenshot: async () => Buffer.from(await page.screenshot({ type: 'png' })),
    pageErrors: () => errors,
  };
}

console.log('Firefox ESR as a phone');
const host = await serveACopy(dist);
let browser = null;
try {
  browser = await puppeteer.launch({ browser: 'firefox', executablePath: binary, headless: false });
} catch (error) {
  check(`Firefox starts (${binary})`, false, String(error).split('\n')[0]);
}
if (browser) {
  const page = await browser.newPage();
  await page.setViewport({ width: 412, height: 915, deviceScaleFactor: 2.625 });
  await playAPhone(firefoxTab(page), host);
  await withinTime(browser.close(), 20000, 'closing Firefox').catch(() => browser.process()?.kill('SIGKILL'));
}
await host.close();
finish('browser tests in Firefox');
