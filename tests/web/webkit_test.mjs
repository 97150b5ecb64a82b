// The web build in WebKitGTK's MiniBrowser (Debian's libwebkit2gtk-4.1-0,
// the engine of every browser on an iPhone), driven over W3C WebDriver by
// Debian's WebKitWebDriver and selenium-webdriver: the checks of
// phone_checks.mjs, with real touch events on the canvas. WebDriver here has
// no way to hear the page's errors, so the page served to it carries a
// script of the test's own that keeps them.
//
//   node tests/web/webkit_test.mjs DIST
//
// MINIBROWSER and WEBKIT_WEBDRIVER name other binaries.
import { spawn } from 'node:child_process';
import { readFile, writeFile } from 'node:fs/promises';
import { createServer } from 'node:net';
import { join } from 'node:path';
import { Builder } from 'selenium-webdriver';
import { playAPhone } from './phone_checks.mjs';
import { check, finish, serveACopy, until, withinTime } from './test_kit.mjs';

const dist = process.argv[2];
if (!dist) {
  console.error('usage: node tests/web/webkit_test.mjs DIST');
  process.exit(2);
}
const miniBrowser = process.env.MINIBROWSER || '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
const webDriver = process.env.WEBKIT_WEBDRIVER || '/usr/bin/WebKitWebDriver';

// Debian 12's WebKitGTK (2.50.6) runs the module wrongly once its compiling
// tiers take over: now and then the page traps with "Out of bounds memory
// access" (with bounds checked in code rather than by the memory's guard
// pages too), or a reload never comes back while the page spins at full CPU.
// Three runs at a time on this machine, this test failed 3 times in 12 runs,
// and 2 in 12 with bounds checked in code; with the module left to
// JavaScriptCore's interpreter, 0 times in 36. Chromium and Firefox run the
// same module through every browser test without a trap. The interpreter
// runs the same code and the same checks, only slower.
const engineTiersOff = { JSC_useBBQJIT: 'false', JSC_useOMGJIT: 'false' };

// Kept in the tab's session storage, so that errors before a reload are
// still there after it.
const errorKeeper = `<script>
(function () {
  const keep = (text) => {
    const all = JSON.parse(sessionStorage.getItem('test-page-errors') || '[]');
    all.push(String(text));
    sessionStorage.setItem('test-page-errors', JSON.stringify(all));
  };
  // With the stack where the page has one, which names the module's functions
  // in a build linked with their names.
  window.addEventListener('error', (event) => keep(event.error && event.error.stack
    ? event.message + ' at ' + event.error.stack.split('\\n').slice(0, 8).join(' < ') : event.message));
  window.addEventListener('unhandledrejection', (event) => keep(event.reason));
  const error = console.error;
  console.error = (...args) => { keep(args.join(' ')); error.apply(console, args); };
})();
</script>`;

async function keepThePagesErrors(served) {
  const page = join(served, 'index.html');
  await writeFile(page, (await readFile(page, 'utf8')).replace('<head>', '<head>' + errorKeeper));
}

function freePort() {
  return new Promise((resolve) => {
    const probe = createServer();
    probe.listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

// A touch where the finger is, as the page's own touch events: WebKitGTK
// refuses `new Touch()` and arrays for the lists, but makes both with
// document.createTouch and document.createTouchList.
function touchAt(point) {
  const target = document.elementFromPoint(point.x, point.y);
  const touch = document.createTouch(window, target, 1, point.x, point.y, point.x, point.y);
  for (const type of ['touchstart', 'touchend']) {
    const touches = type === 'touchstart' ? document.createTouchList(touch) : document.createTouchList();
    target.dispatchEvent(new TouchEvent(type, { bubbles: true, cancelable: true, touches,
      targetTouches: touches, changedTouches: document.createTouchList(touch) }));
  }
}

function webkitTab(driver) {
  return {
    goto: (url) => driver.get(url),
    reload: () => driver.navigate().refresh(),
    // Every answer through the script's callback, so that a Promise's value comes back.
    evaluate: (fn, arg) => driver.executeAsyncScript(`const done = arguments[arguments.length - 1];
      Promise.resolve().then(() => (${fn})(arguments[0])).then((value) => done({ value }),
        (error) => done({ error: String(error) + (error && error.stack ? ' at ' + error.stack.split('\\n').slice(0, 8).join(' < ') : '') }));`, arg).then((answer) => {
      if ('error' in answer) throw new Error(answer.error);
      return answer.value;
    }),
    tap: (x, y) => driver.executeScript(`(${touchAt})(arguments[0])`, { x, y }),
    screenshot: async () => Buffer.from(await driver.takeScreenshot(), 'base64'),
    pageErrors: () => driver.executeScript(() => JSON.parse(sessionStorage.getItem('test-page-errors') || '[]')),
  };
}

// At the display's own scale, and at three device pixels to the CSS pixel as
// an iPhone's screen has (GTK's scale, which WebKitGTK gives the page as its
// pixel ratio): the canvas three times as large in each direction, the
// picture drawn at that size and a touch landing where it is drawn.
async function playInTheMiniBrowser(scale) {
  console.log(`WebKitGTK's MiniBrowser at a device pixel ratio of ${scale}, the module in JavaScriptCore's interpreter`);
  const host = await serveACopy(dist);
  await keepThePagesErrors(host.served);
  const port = await freePort();
  const driverProcess = spawn(webDriver, [`--port=${port}`, '--host=127.0.0.1'], {
    stdio: ['ignore', 'ignore', 'inherit'], env: { ...process.env, ...engineTiersOff, GDK_SCALE: String(scale) },
  });
  let driver = null;
  try {
    await new Promise((resolve, reject) => {
      driverProcess.once('error', reject);
      driverProcess.once('spawn', resolve);
    });
    const listening = await until(() => fetch(`http://127.0.0.1:${port}/status`).then(() => true, () => false), 10000);
    if (!listening) throw new Error(`${webDriver} does not answer on port ${port}`);
    driver = await new Builder().usingServer(`http://127.0.0.1:${port}`).withCapabilities({
      browserName: 'MiniBrowser',
      'webkitgtk:browserOptions': { binary: miniBrowser, args: ['--automation'] },
    }).build();
    await driver.manage().setTimeouts({ script: 90000 });
    await driver.manage().window().setRect({ width: 412, height: 915 });
  } catch (error) {
    check(`MiniBrowser starts (${miniBrowser}, ${webDriver})`, false, String(error).split('\n')[0]);
  }
  if (driver) {
    const ratio = await driver.executeScript(() => window.devicePixelRatio);
    check(`the page's device pixel ratio is ${scale}`, ratio === scale, `${ratio}`);
    await playAPhone(webkitTab(driver), host);
    await withinTime(driver.quit(), 20000, 'closing the MiniBrowser').catch(() => {});
  }
  driverProcess.kill();
  await host.close();
}

for (const scale of [1, 3]) await playInTheMiniBrowser(scale);
finish('browser tests in WebKitGTK');
