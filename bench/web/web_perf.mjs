// The web rows of the performance table, each beside its baseline measured
// in the same run, in Debian's Chromium as a phone (412 x 915 CSS px at a
// device scale of 2.625, touch), as the browser tests see it:
// - the weight of a first visit's files gzipped (as static hosts send them),
//   with its parts, and with brotli where that is smaller, beside the bare
//   SDL page built the same way; the whole fonts, fetched only for a text
//   that needs them, are not part of it;
// - a first visit over a slow phone network (9 Mbit/s, 40 ms, Chromium's
//   Network.emulateNetworkConditions) to the menu's first frame, beside the
//   bare page's over the same network, the files sent as a host sends them;
// - the load of the page to the menu's first frame, beside the bare SDL
//   page's load to its first frame (a fresh browser profile each time, so
//   nothing comes from a cache; the median of several, taken in turns), and
//   the same at 4x and 6x CPU throttling (Emulation.setCPUThrottlingRate),
//   a mid-range and a slow phone;
// - starting a new game from the menu at 6x throttling, to its first frame,
//   beside the same start unthrottled;
// - a drawn frame of the busiest place, beside a bare clear and present in
//   the same page (bench/web/web_frames.cpp);
// - the CPU the whole browser uses in a minute with the idle menu, and the
//   idle game scene, beside the bare page, all three at the same time.
//
//   node bench/web/web_perf.mjs BUILD_WEB_DIR
//
// Prints Markdown rows of the table; the measurements themselves as JSON on
// standard error.
import { createRequire } from 'node:module';
import { readFile, readdir } from 'node:fs/promises';
import { readFileSync } from 'node:fs';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';
import { join } from 'node:path';
import { serve } from '../../tests/web/static_files.mjs';

const require = createRequire(new URL('../../tests/web/package.json', import.meta.url));
const { chromium } = require('playwright-core');

const phone = { viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true };
const loads = 7;
const throttledLoads = 5;
const networkLoads = 3;
const gameStarts = 5;
const idleSeconds = 60;
const readyTimeoutMs = 120000;
const slowNetwork = { offline: false, latency: 40, downloadThroughput: 9e6 / 8, uploadThroughput: 9e6 / 8 };
const midRangePhone = 4;
const slowPhone = 6;

const root = process.argv[2];
if (!root) {
  console.error('usage: node bench/web/web_perf.mjs BUILD_WEB_DIR');
  process.exit(2);
}

function launch() {
  return chromium.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', args: ['--no-sandbox'] });
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

// A first visit's files: neither the compressed copies beside them nor the
// whole fonts, which the page fetches only for a text that needs them.
function firstVisitFiles(files) {
  return files.filter((file) => !/\.(gz|br)$/.test(file) && !/-Full\.ttf$/.test(file));
}

function brotliBytes(body) {
  return brotliCompressSync(body, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
}

// Each file gzipped, and with brotli where that is smaller (as the hosts
// that have both send it).
async function compressedBytes(folder, files) {
  const parts = [];
  for (const file of files) {
    const body = await readFile(join(folder, file));
    const gzip = gzipSync(body, { level: 9 }).length;
    parts.push({ file, bytes: gzip, best: Math.min(gzip, brotliBytes(body)) });
  }
  return {
    total: parts.reduce((sum, part) => sum + part.bytes, 0),
    best: parts.reduce((sum, part) => sum + part.best, 0),
    parts,
  };
}

// Milliseconds from the start of the page's load to its first frame, in a
// browser of its own, with the CPU slowed `cpu` times and over `network`
// (Chromium's own emulations) when given.
async function loadMs(url, firstFrameAt, { cpu = 1, network = null } = {}) {
  const browser = await launch();
  try {
    const context = await browser.newContext(phone);
    const page = await context.newPage();
    await emulate(context, page, { cpu, network });
    await page.goto(url);
    return await firstFrame(page, firstFrameAt);
  } finally {
    await browser.close();
  }
}

async function emulate(context, page, { cpu = 1, network = null }) {
  const devtools = await context.newCDPSession(page);
  if (cpu !== 1) await devtools.send('Emulation.setCPUThrottlingRate', { rate: cpu });
  if (network) {
    await devtools.send('Network.enable');
    await devtools.send('Network.emulateNetworkConditions', network);
  }
}

// Medians of the game's page and the bare page loaded in turns.
async function loadsInTurns(base, count, conditions) {
  const game = [];
  const bare = [];
  for (let i = 0; i < count; i++) {
    game.push(await loadMs(`${base}/dist/`, gameFirstFrame, conditions));
    bare.push(await loadMs(`${base}/bench/bare.html`, bareFirstFrame, conditions));
  }
  return { game: median(game), bare: median(bare), gameAll: game, bareAll: bare };
}

// Milliseconds from the menu's Start of a new game (the console's open-scene,
// as the button's handler does) to the end of the animation frame in which
// the game scene's first picture was drawn, the menu having idled a while.
async function gameStartMs(base, cpu) {
  const browser = await launch();
  try {
    const context = await browser.newContext(phone);
    const page = await context.newPage();
    await emulate(context, page, { cpu });
    await page.goto(`${base}/dist/`);
    await firstFrame(page, gameFirstFrame);
    await page.waitForTimeout(2000);
    const ms = await page.evaluate(async () => {
      await window.beigebox.command('set-menu loadAction=0 saveName=start difficulty=2 startingYear=1998 sbm=0');
      const started = performance.now();
      await window.beigebox.command('open-scene 1');
      await new Promise((resolve) => requestAnimationFrame(resolve));
      return performance.now() - started;
    });
    const scene = await page.evaluate(() => window.beigebox.command('scene'));
    if (scene !== '1') throw new Error(`the game did not start: scene ${scene}`);
    return ms;
  } finally {
    await browser.close();
  }
}

async function gameStartsMs(base, cpu) {
  const all = [];
  for (let i = 0; i < gameStarts; i++) all.push(await gameStartMs(base, cpu));
  return { ms: median(all), all };
}

// When each page drew its first frame, from the start of its load: a promise
// of the page's own, awaited in one call. Asked again and again instead (as
// a wait for a condition does), each asking ran the measuring tool's own
// script in the page's thread, 30 to 40 ms of it at 6x throttling, in the
// middle of the load it measured.
const gameFirstFrame = () => window.beigebox.ready.then(() => window.beigebox.firstFrameAt);
const bareFirstFrame = () => window.firstFrame;

function firstFrame(page, firstFrameAt) {
  let timer;
  const late = new Promise((resolve, reject) => {
    timer = setTimeout(() => reject(new Error(`no first frame within ${readyTimeoutMs} ms`)), readyTimeoutMs);
  });
  return Promise.race([page.evaluate(firstFrameAt), late]).finally(() => clearTimeout(timer));
}

// CPU seconds of a process and all its descendants, from /proc.
function treeCpuSeconds(rootPid) {
  const ticksPerSecond = 100;
  const children = new Map();
  const cpu = new Map();
  for (const name of require('node:fs').readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    let stat;
    try {
      stat = readFileSync(`/proc/${name}/stat`, 'utf8');
    } catch {
      continue;
    }
    const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    const ppid = Number(fields[1]);
    cpu.set(Number(name), (Number(fields[11]) + Number(fields[12])) / ticksPerSecond);
    if (!children.has(ppid)) children.set(ppid, []);
    children.get(ppid).push(Number(name));
  }
  let total = 0;
  const todo = [rootPid];
  while (todo.length) {
    const pid = todo.pop();
    total += cpu.get(pid) || 0;
    todo.push(...(children.get(pid) || []));
  }
  return total;
}

// A browser of its own with one page, brought to where it idles; its
// server knows the browser's process.
async function idlingBrowser(url, firstFrameAt, then) {
  const server = await chromium.launchServer({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', args: ['--no-sandbox'] });
  const browser = await chromium.connect(server.wsEndpoint());
  const page = await (await browser.newContext(phone)).newPage();
  await page.goto(url);
  await firstFrame(page, firstFrameAt);
  if (then) await then(page);
  await page.waitForTimeout(2000);
  return { server, browser };
}

async function idleCpu(base) {
  const startTheGame = async (page) => {
    await page.evaluate(() => window.beigebox.command('set-menu loadAction=0 saveName=idle difficulty=2 startingYear=1998 sbm=0'));
    await page.evaluate(() => window.beigebox.command('open-scene 1'));
    await page.evaluate(() => window.beigebox.command('tap CloseHintCardButton'));
  };
  const browsers = {
    menu: await idlingBrowser(`${base}/dist/`, gameFirstFrame),
    game: await idlingBrowser(`${base}/dist/`, gameFirstFrame, startTheGame),
    bare: await idlingBrowser(`${base}/bench/bare.html`, bareFirstFrame),
  };
  const pids = Object.fromEntries(Object.entries(browsers).map(([name, b]) => [name, b.server.process().pid]));
  const before = Object.fromEntries(Object.entries(pids).map(([name, pid]) => [name, treeCpuSeconds(pid)]));
  await new Promise((resolve) => setTimeout(resolve, idleSeconds * 1000));
  const used = Object.fromEntries(Object.entries(pids).map(([name, pid]) => [name, treeCpuSeconds(pid) - before[name]]));
  for (const { server, browser } of Object.values(browsers)) {
    await browser.close();
    await server.close();
  }
  return used;
}

async function frameTimes(base) {
  const browser = await launch();
  try {
    const page = await (await browser.newContext(phone)).newPage();
    await page.goto(`${base}/bench/frames.html`);
    return await page.waitForFunction(() => window.frameTimes, null, { timeout: readyTimeoutMs }).then((h) => h.jsonValue());
  } finally {
    await browser.close();
  }
}

function number(value, digits = 3) {
  return Number(value.toPrecision(digits)).toString();
}

// | Measurement | Measured | Baseline, same run | Ratio | Target | |
// A row without a target (met null) says neither met nor missed.
function row(what, measured, unit, baseline, baseName, target, met) {
  const ratio = baseline > 0 ? number(measured / baseline) : 'none in the baseline';
  const verdict = met === null ? '' : met ? 'met' : 'missed';
  return `| ${what} | ${number(measured, 4)} ${unit} | ${number(baseline, 4)} ${unit}, ${baseName} | ${ratio} | ${target} | ${verdict} |`;
}

const server = await serve(root);
const base = `http://127.0.0.1:${server.address().port}`;
try {
  const distFiles = firstVisitFiles((await readdir(join(root, 'dist'))).sort());
  const size = await compressedBytes(join(root, 'dist'), distFiles);
  const bareSize = await compressedBytes(join(root, 'bench'), ['bare.html', 'bare_page.js', 'bare_page.wasm']);

  const plain = await loadsInTurns(base, loads, {});
  const overSlowNetwork = await loadsInTurns(base, networkLoads, { network: slowNetwork });
  const midRange = await loadsInTurns(base, throttledLoads, { cpu: midRangePhone });
  const slow = await loadsInTurns(base, throttledLoads, { cpu: slowPhone });
  const startSlow = await gameStartsMs(base, slowPhone);
  const startPlain = await gameStartsMs(base, 1);
  const frames = await frameTimes(base);
  if (frames.error) throw new Error(`the frame page: ${frames.error}`);
  const idle = await idleCpu(base);
  console.error(JSON.stringify({ size, bareSize, plain, overSlowNetwork, midRange, slow, startSlow, startPlain, frames, idle }));

  const mb = (bytes) => bytes / 1e6;
  const biggest = [...size.parts].sort((a, b) => b.bytes - a.bytes);
  const partsText = biggest.filter((p) => p.bytes >= 10000).map((p) => `${p.file} ${Math.round(p.bytes / 1e3)} kB`)
    .concat([`the other ${biggest.filter((p) => p.bytes < 10000).length} files ` +
      `${Math.round(biggest.filter((p) => p.bytes < 10000).reduce((s, p) => s + p.bytes, 0) / 1e3)} kB`]).join(', ');
  const bare = 'a bare SDL page built the same way';
  console.log(row(`Web page, first visit gzipped (${partsText})`, mb(size.total), 'MB', mb(bareSize.total),
    bare, 'at most 1.0 MB', mb(size.total) <= 1.0));
  console.log(row('Web page, first visit with brotli where smaller', mb(size.best), 'MB', mb(bareSize.best), bare, '', null));
  console.log(row(`Web first visit over 9 Mbit/s and 40 ms to the menu's first frame (median of ${networkLoads})`,
    overSlowNetwork.game, 'ms', overSlowNetwork.bare, 'the bare SDL page over the same network', 'at most 2 s',
    overSlowNetwork.game <= 2000));
  console.log(row(`Web page load to the menu's first frame (Chromium as a phone, median of ${loads})`, plain.game, 'ms',
    plain.bare, 'a bare SDL page to its first frame', '1.3 or less', plain.game / plain.bare <= 1.3));
  for (const [rate, loaded] of [[midRangePhone, midRange], [slowPhone, slow]]) {
    console.log(row(`Web page ready (the menu's first frame) at ${rate}x CPU throttling (median of ${throttledLoads})`,
      loaded.game, 'ms', loaded.bare, `the bare SDL page at ${rate}x`, 'under 0.5 s', loaded.game < 500));
  }
  console.log(row(`Web start of a new game to its first frame at ${slowPhone}x CPU throttling (median of ${gameStarts})`,
    startSlow.ms, 'ms', startPlain.ms, 'the same start unthrottled', 'under 150 ms', startSlow.ms < 150));
  console.log(row(`Web drawn frame of the busiest place (${frames.place} of a full game, ${frames.size}, ${frames.renderer} in Chromium, waited for)`,
    frames.frameMs, 'ms', frames.bareMs, 'a bare clear and present in the same page', '3 or less',
    frames.frameMs / frames.bareMs <= 3));
  console.log(row(`Web idle tab, the menu: CPU seconds of the browser in ${idleSeconds} s`, idle.menu, 's', idle.bare,
    'the bare SDL page, at the same time', '2 or less', idle.menu <= 2 * idle.bare));
  console.log(row(`Web idle tab, the game scene's room: CPU seconds of the browser in ${idleSeconds} s`, idle.game, 's',
    idle.bare, 'the bare SDL page, at the same time', '1 or less', idle.game <= idle.bare));
} finally {
  server.close();
}
