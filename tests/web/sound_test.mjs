// The game's sound in Chromium as a phone: the first real touch lets the
// page sound and its click is heard; every play is a buffer source of the
// browser's Web Audio, its pitch the source's playback rate, on a buffer made
// once per clip; no script processor (the deprecated node) is made and the
// browser warns of no deprecation.
//
//   node tests/web/sound_test.mjs DIST
import { json, launchChromium, middleOf, openReady, phoneContext } from './chromium_phone.mjs';
import { check, finish, serveACopy, until } from './test_kit.mjs';

const dist = process.argv[2];
if (!dist) {
  console.error('usage: node tests/web/sound_test.mjs DIST');
  process.exit(2);
}

// Counts what the page asks of the browser's Web Audio.
function countTheAudio() {
  const seen = { buffers: 0, plays: [], scriptProcessors: 0, contexts: [] };
  window.audioSeen = seen;
  const Context = window.AudioContext;
  window.AudioContext = class extends Context {
    constructor(...args) {
      super(...args);
      seen.contexts.push(this);
    }
  };
  const base = Context.prototype;
  const createBuffer = base.createBuffer;
  base.createBuffer = function (...args) {
    seen.buffers += 1;
    return createBuffer.apply(this, args);
  };
  const createScriptProcessor = base.createScriptProcessor;
  base.createScriptProcessor = function (...args) {
    seen.scriptProcessors += 1;
    return createScriptProcessor.apply(this, args);
  };
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function (...args) {
    seen.plays.push({ rate: this.playbackRate.value, frames: this.buffer ? this.buffer.length : 0 });
    return start.apply(this, args);
  };
}

function seen(page) {
  return page.evaluate(() => ({
    buffers: window.audioSeen.buffers,
    plays: window.audioSeen.plays,
    scriptProcessors: window.audioSeen.scriptProcessors,
    states: window.audioSeen.contexts.map((context) => context.state),
  }));
}

console.log('sound, in Chromium as a phone');
const host = await serveACopy(dist);
const browser = await launchChromium();
const { context, errors } = await phoneContext(browser);
const warnings = [];
context.on('console', (message) => {
  // Chromium's own note on its software WebGL is not the game's sound.
  const text = message.text();
  if (/ScriptProcessor/i.test(text) || (/deprecat/i.test(text) && /audio/i.test(text))) warnings.push(text);
});
await context.addInitScript(countTheAudio);
const page = await context.newPage();
try {
  await openReady(page, host.url);
  const at = await middleOf(page, 'OpenNewGamePanelButton');
  await page.touchscreen.tap(at.x, at.y);
  const heard = await until(async () => {
    const now = await seen(page);
    return now.plays.length >= 1 && now.states.includes('running');
  }, 5000);
  const first = await seen(page);
  check('the first touch lets the page sound, and its click plays', heard,
    `${first.plays.length} plays, output ${first.states.join(' ') || 'none'}`);
  for (let i = 0; i < 3; i += 1) {
    await json(page, 'tap CloseNewGamePanelButton').catch(() => json(page, 'tap BackButton'));
    await json(page, 'tap OpenNewGamePanelButton');
  }
  await until(async () => (await seen(page)).plays.length >= 4, 5000);
  const all = await seen(page);
  check('every play is a source of its own on a buffer made once per clip',
    all.plays.length >= 4 && all.buffers === 1 && all.plays.every((play) => play.rate > 0 && play.frames > 0),
    `${all.plays.length} plays at rates ${all.plays.map((play) => play.rate.toFixed(3)).join(' ')}, ${all.buffers} buffers`);
  check('no script processor and no deprecation warnings', all.scriptProcessors === 0 && warnings.length === 0,
    `${all.scriptProcessors} script processors; ${warnings.slice(0, 2).join(' | ')}`);
} catch (error) {
  check('the sound tests ran to their end', false, String(error));
}
check('no page errors', errors.length === 0, errors.join(' | '));
await browser.close();
await host.close();
finish('sound tests');
