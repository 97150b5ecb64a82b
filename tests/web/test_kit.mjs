// What the browser tests of every engine share: their checks' lines, waiting
// for the game, where a point of the game's canvas is on the screen, the
// pixels of a screenshot, and a copy of the page served as a host would,
// which can go away as a network does.
import { cp, mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { inflateSync } from 'node:zlib';
import { serve } from './static_files.mjs';

// The game's layout canvas: 1080 wide and as tall as the screen's shape makes
// it, between 16:9 and 21:9, fitted into the screen with bars beyond that.
const canvasWidth = 1080;
const shortestCanvas = 1920;
const tallestCanvas = 2520;
export const readyTimeoutMs = 60000;

let failures = 0;
export function check(what, ok, detail = '') {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? ': ' + detail : ''}`);
  if (!ok) failures += 1;
}

// The last line of a test file and its exit status.
export function finish(name) {
  console.log(failures === 0 ? `${name}: all passed` : `${name}: ${failures} failed`);
  process.exit(failures === 0 ? 0 : 1);
}

// Asks again until the answer is true or the time is up: the game takes a
// touch in its next frame.
export async function until(condition, timeoutMs) {
  const end = Date.now() + timeoutMs;
  while (!(await condition())) {
    if (Date.now() > end) return false;
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  return true;
}

// A browser that stops answering fails its run instead of holding it for ever.
export function withinTime(promise, ms, what) {
  let timer;
  const late = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(`${what}: no answer in ${ms / 1000} s`)), ms);
  });
  return Promise.race([promise, late]).finally(() => clearTimeout(timer));
}

// Where a point of the layout canvas is on a screen of `width` x `height`
// CSS pixels whose canvas has `pixels` ({w, h}, the game's screenshot size).
export function onScreen(width, height, pixels, x, y) {
  const canvasHeight = Math.min(Math.max(Math.round(canvasWidth * pixels.h / pixels.w), shortestCanvas), tallestCanvas);
  const scale = Math.min(width / canvasWidth, height / canvasHeight);
  return { x: (width - canvasWidth * scale) / 2 + x * scale, y: (height - canvasHeight * scale) / 2 + y * scale };
}

// A new game starts in a month and week of chance; four weeks make a month.
export function weeksSinceYearZero(state) {
  return (state.year * 12 + state.month - 1) * 4 + state.week - 1;
}

export function calendarText(state) {
  return `${state.year}-${state.month} week ${state.week}`;
}

// The pixels of a PNG as browsers write their screenshots (8 bits a
// channel, RGB or RGBA, not interlaced): { width, height, rgba }.
export function pngPixels(png) {
  let at = 8;
  let width = 0;
  let height = 0;
  let channels = 0;
  const data = [];
  while (at < png.length) {
    const length = png.readUInt32BE(at);
    const type = png.toString('latin1', at + 4, at + 8);
    const body = png.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      const [depth, colour, , , interlace] = body.subarray(8, 13);
      channels = { 2: 3, 6: 4 }[colour];
      if (depth !== 8 || !channels || interlace !== 0) throw new Error(`a PNG of depth ${depth}, colour type ${colour}`);
    }
    if (type === 'IDAT') data.push(body);
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const rows = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y += 1) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; i += 1) {
      const left = i >= channels ? rows[y * stride + i - channels] : 0;
      const up = y > 0 ? rows[(y - 1) * stride + i] : 0;
      const upLeft = y > 0 && i >= channels ? rows[(y - 1) * stride + i - channels] : 0;
      const p = left + up - upLeft;
      const nearest = Math.abs(p - left) <= Math.abs(p - up) && Math.abs(p - left) <= Math.abs(p - upLeft) ? left
        : Math.abs(p - up) <= Math.abs(p - upLeft) ? up : upLeft;
      const predicted = [0, left, up, (left + up) >> 1, nearest][filter];
      rows[y * stride + i] = (line[i] + predicted) & 0xff;
    }
  }
  const rgba = Buffer.alloc(width * height * 4, 0xff);
  for (let i = 0; i < width * height; i += 1) rows.copy(rgba, i * 4, i * channels, i * channels + 3);
  return { width, height, rgba };
}

// The colour of a pixel as 0xRRGGBB.
export function pixelAt(picture, x, y) {
  const i = (Math.floor(y) * picture.width + Math.floor(x)) * 4;
  return (picture.rgba[i] << 16) | (picture.rgba[i + 1] << 8) | picture.rgba[i + 2];
}

export function distinctColours(picture) {
  const seen = new Set();
  for (let i = 0; i < picture.rgba.length; i += 4) seen.add((picture.rgba[i] << 16) | (picture.rgba[i + 1] << 8) | picture.rgba[i + 2]);
  return seen.size;
}

// A copy of the page's folder, served on a free port of 127.0.0.1 (a secure
// context, so the service worker runs). `goOffline` stops answering, as a
// lost network does, and `goOnline` answers again on the same address.
export async function serveACopy(dist) {
  const served = await mkdtemp(join(tmpdir(), 'beigebox-web-'));
  await cp(dist, served, { recursive: true });
  let server = await serve(served);
  const port = server.address().port;
  const stopServing = () => new Promise((resolve) => {
    server.close(() => resolve());
    server.closeAllConnections();
  });
  return {
    served,
    url: `http://127.0.0.1:${port}/`,
    goOffline: stopServing,
    async goOnline() {
      server = await serve(served, port);
    },
    async close() {
      await stopServing();
      await rm(served, { recursive: true, force: true });
    },
  };
}
