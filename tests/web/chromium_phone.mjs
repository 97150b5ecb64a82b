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

// Where the game's layout canvas lies on the page, in CSS pixels: the canvas
// element's box, the screen's safe-area insets as the browser gives them to
// the page's style, and the layout fitted into the safe part of the box at
// the height the game laid its scene out for (1080 wide, 16:9 to 21:9, from
// the safe area's shape when the scene was made), centred.
export async function layoutOnScreen(page) {
  // The scene's own canvas, the UI object at its root.
  const canvasHeight = (await json(page, 'tree')).find((object) => object.name === 'Canvas' && object.size).size[1];
  return page.evaluate((canvasHeight) => {
    const probe = document.createElement('div');
    probe.style.cssText = 'position: fixed; visibility: hidden; padding: env(safe-area-inset-top, 0px) ' +
      'env(safe-area-inset-right, 0px) env(safe-area-inset-bottom, 0px) env(safe-area-inset-left, 0px)';
    document.body.appendChild(probe);
    const style = getComputedStyle(probe);
    const insets = { top: parseFloat(style.paddingTop), right: parseFloat(style.paddingRight),
      bottom: parseFloat(style.paddingBottom), left: parseFloat(style.paddingLeft) };
    probe.remove();
    const canvas = document.getElementById('canvas');
    const box = canvas.getBoundingClientRect();
    const safe = { left: box.left + insets.left, top: box.top + insets.top,
      width: box.width - insets.left - insets.right, height: box.height - insets.top - insets.bottom };
    const scale = Math.min(safe.width / 1080, safe.height / canvasHeight);
    return { insets, box: { left: box.left, top: box.top, width: box.width, height: box.height },
      left: safe.left + (safe.width - 1080 * scale) / 2, top: safe.top + (safe.height - canvasHeight * scale) / 2,
      scale, canvasHeight };
  }, canvasHeight);
}

// A point of the layout canvas on the page, in CSS pixels.
export function pointOnScreen(layout, x, y) {
  return { x: layout.left + x * layout.scale, y: layout.top + y * layout.scale };
}

// The middle of a control on the screen, in CSS pixels, from its place on the canvas.
export async function middleOf(page, name) {
  const control = await json(page, `get ${name}`);
  return pointOnScreen(await layoutOnScreen(page),
    control.position[0] + control.size[0] / 2, control.position[1] + control.size[1] / 2);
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
// pixels with `insets`, and where the canvas element is.
export async function outsideTheSafeArea(page, viewport, insets) {
  const controls = shownControls(await json(page, 'tree'));
  const layout = await layoutOnScreen(page);
  const bottomEdge = viewport.height - insets.bottom;
  const outside = controls.filter((c) => {
    const from = pointOnScreen(layout, c.x, c.y);
    const to = pointOnScreen(layout, c.x + c.w, c.y + c.h);
    return from.y < insets.top - 0.5 || to.y > bottomEdge + 0.5 || from.x < insets.left - 0.5 ||
      to.x > viewport.width - insets.right + 0.5;
  });
  return { count: controls.length, outside: outside.map((c) => c.name), canvas: layout.box };
}
