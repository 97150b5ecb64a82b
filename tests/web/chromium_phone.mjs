// Debian's Chromium as a phone, for the tests of what phones differ in:
// a context of the given screen (412 x 915 CSS px at a device scale of 2.625,
// touch, unless told otherwise), the page's errors heard on every page, and
// the console's commands.
import { chromium } from 'playwright-core';
import { readyTimeoutMs } from './test_kit.mjs';

export const phone = { viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true };

export async function launchChromium(args = []) {
  return chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    args: ['--no-sandbox', '--autoplay-policy=user-gesture-required', ...args],
  });
}

// A context whose errors (uncaught, or written to the console as errors) are kept in `errors`.
export async function phoneContext(browser, shape = phone) {
  const context = await browser.newContext(shape);
  const errors = [];
  context.on('weberror', (error) => errors.push(String(error.error())));
  context.on('console', (message) => {
    // Chromium's own note on a touch it could not cancel: the page takes
    // every touch itself (touch-action: none).
    if (message.type() === 'error' && !message.text().startsWith('Ignored attempt to cancel a touch')) {
      errors.push(message.text());
    }
  });
  return { context, errors };
}

export async function openReady(page, url) {
  if (url) await page.goto(url);
  await page.waitForFunction(() => window.beigebox !== undefined);
  await page.evaluate((ms) => Promise.race([window.beigebox.ready,
    new Promise((_, reject) => setTimeout(() => reject(new Error('not ready in time')), ms))]), readyTimeoutMs);
}

export async function json(page, line) {
  const answer = await page.evaluate((l) => window.beigebox.command(l), line);
  if (answer.startsWith('error: ')) throw new Error(`${line} -> ${answer}`);
  return JSON.parse(answer);
}

// The middle of a control on the screen, in CSS pixels, from its place on the canvas.
export async function middleOf(page, name) {
  const control = await json(page, `get ${name}`);
  return page.evaluate(([x, y]) => {
    const canvas = document.getElementById('canvas');
    const box = canvas.getBoundingClientRect();
    const canvasHeight = Math.min(Math.max(Math.round(1080 * canvas.height / canvas.width), 1920), 2520);
    const scale = Math.min(box.width / 1080, box.height / canvasHeight);
    return { x: box.left + (box.width - 1080 * scale) / 2 + x * scale, y: box.top + (box.height - canvasHeight * scale) / 2 + y * scale };
  }, [control.position[0] + control.size[0] / 2, control.position[1] + control.size[1] / 2]);
}

// Every shown control of the scene, with its rectangle on the canvas.
function shownControls(tree, found = []) {
  for (const object of tree) {
    if (!object.activeInHierarchy) continue;
    if (object.button && object.size) found.push({ name: object.name, x: object.position[0], y: object.position[1], w: object.size[0], h: object.size[1] });
    shownControls(object.children || [], found);
  }
  return found;
}

// The shown controls outside the safe area of a screen of `viewport` CSS
// pixels with `insets`, and where the canvas is.
export async function outsideTheSafeArea(page, viewport, insets) {
  const controls = shownControls(await json(page, 'tree'));
  const screen = await page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const box = canvas.getBoundingClientRect();
    return { left: box.left, top: box.top, width: box.width, height: box.height, pixels: [canvas.width, canvas.height] };
  });
  const canvasHeight = Math.min(Math.max(Math.round(1080 * screen.pixels[1] / screen.pixels[0]), 1920), 2520);
  const scale = Math.min(screen.width / 1080, screen.height / canvasHeight);
  const left = screen.left + (screen.width - 1080 * scale) / 2;
  const top = screen.top + (screen.height - canvasHeight * scale) / 2;
  const bottomEdge = viewport.height - insets.bottom;
  const outside = controls.filter((c) => top + c.y * scale < insets.top - 0.5 || top + (c.y + c.h) * scale > bottomEdge + 0.5 ||
    left + c.x * scale < insets.left - 0.5 || left + (c.x + c.w) * scale > viewport.width - insets.right + 0.5);
  return { count: controls.length, outside: outside.map((c) => c.name), canvasTop: screen.top, canvasBottom: screen.top + screen.height };
}
