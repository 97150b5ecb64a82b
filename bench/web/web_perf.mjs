// The web rows of the performance table, each beside its baseline measured
// in the same run, in Debian's Chromium as a phone (412 x 915 CSS px at a
// device scale of 2.625, touch), as the browser tests see it:
// - the page's weight gzipped (as static hosts send it), with its parts,
//   beside the bare SDL page built the same way;
// - the load of the page to the menu's first frame, beside the bare SDL
//   page's load to its first frame (a fresh browser profile each time, so
//   nothing comes from a cache; the median of several, taken in turns);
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
import { gzipSync } from 'node:zlib';
import { join } from 'node:path';
import { serve } from '../../tests/web/static_files.mjs';

const require = createRequire(new URL('../../tests/web/package.json', import.meta.url));
const { chromium } = require('playwright-core');

const phone = { viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true };
const loads = 7;
const idleSeconds = 60;
const readyTimeoutMs = 120000;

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

async function gzippedBytes(folder, files) {
  const parts = [];
  for (const file of files) parts.push({ file, bytes: gzipSync(await readFile(join(folder, file)), { level: 9 }).length });
  return { total: parts.reduce((sum, part) => sum + part.bytes, 0), parts };
}

// Milliseconds from the start of the page's load to its first frame, in a
// browser of its own.
async function loadMs(url, firstFrameAt) {
  const browser = await launch();
  try {
    const page = await (await browser.newContext(phone)).newPage();
    await page.goto(url);
    return await page.waitForFunction(firstFrameAt, null, { timeout: readyTimeoutMs }).then((handle) => handle.jsonValue());
  } finally {
    await browser.close();
  }
}

const gameFirstFrame = () => window.beigebox && window.beigebox.firstFrameAt;
const bareFirstFrame = () => window.firstFrameAt;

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
  await page.waitForFunction(firstFrameAt, null, { timeout: readyTimeoutMs });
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
function row(what, measured, unit, baseline, baseName, target, met) {
  const ratio = baseline > 0 ? number(measured / baseline) : 'none in the baseline';
  return `| ${what} | ${number(measured, 4)} ${unit} | ${number(baseline, 4)} ${unit}, ${baseName} | ${ratio} | ${target} | ${met ? 'met' : 'missed'} |`;
}

const server = await serve(root);
const base = `http://127.0.0.1:${server.address().port}`;
try {
  const distFiles = (await readdir(join(root, 'dist'))).sort();
  const size = await gzippedBytes(join(root, 'dist'), distFiles);
  const bareSize = await gzippedBytes(join(root, 'bench'), ['bare.html', 'bare_page.js', 'bare_page.wasm']);

  const gameLoads = [];
  const bareLoads = [];
  for (let i = 0; i < loads; i++) {
    gameLoads.push(await loadMs(`${base}/dist/`, gameFirstFrame));
    bareLoads.push(await loadMs(`${base}/bench/bare.html`, bareFirstFrame));
  }
  const frames = await frameTimes(base);
  if (frames.error) throw new Error(`the frame page: ${frames.error}`);
  const idle = await idleCpu(base);
  console.error(JSON.stringify({ size, bareSize, gameLoads, bareLoads, frames, idle }));

  const mb = (bytes) => bytes / 1e6;
  const biggest = [...size.parts].sort((a, b) => b.bytes - a.bytes);
  const partsText = biggest.filter((p) => p.bytes >= 10000).map((p) => `${p.file} ${Math.round(p.bytes / 1e3)} kB`)
    .concat([`the other ${biggest.filter((p) => p.bytes < 10000).length} files ` +
      `${Math.round(biggest.filter((p) => p.bytes < 10000).reduce((s, p) => s + p.bytes, 0) / 1e3)} kB`]).join(', ');
  console.log(row(`Web page, gzipped (${partsText})`, mb(size.total), 'MB', mb(bareSize.total),
    'a bare SDL page built the same way', 'at most 2.5 MB', mb(size.total) <= 2.5));
  const gameLoad = median(gameLoads);
  const bareLoad = median(bareLoads);
  console.log(row(`Web page load to the menu's first frame (Chromium as a phone, median of ${loads})`, gameLoad, 'ms',
    bareLoad, 'a bare SDL page to its first frame', '1.5 or less', gameLoad / bareLoad <= 1.5));
  console.log(row(`Web drawn frame of the busiest place (${frames.place} of a full game, ${frames.size}, ${frames.renderer} in Chromium, waited for)`,
    frames.frameMs, 'ms', frames.bareMs, 'a bare clear and present in the same page', '3 or less',
    frames.frameMs / frames.bareMs <= 3));
  console.log(row(`Web idle tab, the menu: CPU seconds of the browser in ${idleSeconds} s`, idle.menu, 's', idle.bare,
    'the bare SDL page, at the same time', '2 or less', idle.menu <= 2 * idle.bare));
  console.log(row(`Web idle tab, the game scene's room: CPU seconds of the browser in ${idleSeconds} s`, idle.game, 's',
    idle.bare, 'the bare SDL page, at the same time', '2 or less', idle.game <= 2 * idle.bare));
} finally {
  server.close();
}
