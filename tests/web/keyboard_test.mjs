// The phone's keyboard in Chromium as a phone: a real touch on the save-name
// field focuses the page's text box (a text keyboard), what is typed and
// deleted there lands in the game's field, the keyboard's Enter ends the edit
// and the game started is saved under that name; the sandbox year field asks
// for digits and takes them the same way.
//
//   node tests/web/keyboard_test.mjs DIST
import { json, launchChromium, middleOf, openReady, phoneContext } from './chromium_phone.mjs';
import { check, finish, serveACopy, until } from './test_kit.mjs';

const dist = process.argv[2];
if (!dist) {
  console.error('usage: node tests/web/keyboard_test.mjs DIST');
  process.exit(2);
}

// What has the page's focus: the text box's kind, or another element's id.
function focusedBox(page) {
  return page.evaluate(() => {
    const box = document.activeElement;
    return box && box.id === 'keyboard' ? { kind: box.inputMode, value: box.value } : { other: box ? box.id || box.tagName : '' };
  });
}

async function label(page, name) {
  return (await json(page, `get ${name}`)).label;
}

async function touchTheField(page, field) {
  const at = await middleOf(page, field);
  await page.touchscreen.tap(at.x, at.y);
  const focused = await until(async () => (await focusedBox(page)).kind !== undefined, 5000);
  return { focused, box: await focusedBox(page) };
}

async function typeAName(page) {
  const before = await label(page, 'NameInputText');
  const { focused, box } = await touchTheField(page, 'NameInputField');
  check('a touch on the save-name field focuses a text box of the page for a text keyboard',
    focused && box.kind === 'text' && box.value === before, JSON.stringify(box));
  for (let i = 0; i < before.length; i += 1) await page.keyboard.press('Backspace');
  await page.keyboard.type('Kermiy');
  await page.keyboard.press('Backspace');
  await page.keyboard.type('t');
  const typed = await until(async () => (await label(page, 'NameInputText')) === 'Kermit', 5000);
  check('typing and deleting there land in the game\'s field', typed, await label(page, 'NameInputText'));
  await page.keyboard.press('Enter');
  const closed = await until(async () => (await focusedBox(page)).kind === undefined, 5000);
  check('the keyboard\'s Enter ends the edit and lets the keyboard go', closed && (await label(page, 'NameInputText')) === 'Kermit',
    JSON.stringify(await focusedBox(page)));
}

async function typeAYear(page) {
  const { focused, box } = await touchTheField(page, 'SmbYearInputField');
  check('the sandbox year field asks for digits', focused && box.kind === 'numeric', JSON.stringify(box));
  for (let i = 0; i < box.value.length; i += 1) await page.keyboard.press('Backspace');
  await page.keyboard.type('1995');
  await page.keyboard.press('Backspace');
  await page.keyboard.type('7');
  await page.keyboard.press('Enter');
  const typed = await until(async () => (await label(page, 'SmbYearInputText')) === '1997', 5000);
  check('the year typed there is the field\'s', typed, await label(page, 'SmbYearInputText'));
}

async function theGameIsSavedUnderThatName(page) {
  await json(page, 'tap NewButton');
  await until(async () => (await page.evaluate(() => window.beigebox.command('scene'))) === '1', 5000);
  await json(page, 'tap OpenGameMenuPanelButton');
  await json(page, 'tap SaveButton');
  const saved = await page.evaluate(() => FS.readdir('/data').filter((name) => name.endsWith('.kvts')));
  check('the game is saved under the name typed', saved.length === 1 && saved[0] === 'Kermit.kvts', saved.join(' '));
}

console.log('the phone\'s keyboard, in Chromium as a phone');
const host = await serveACopy(dist);
const browser = await launchChromium();
const { context, errors } = await phoneContext(browser);
const page = await context.newPage();
try {
  await openReady(page, host.url);
  // The sandbox's options show once a game has unlocked them.
  await page.evaluate(() => FS.writeFile('/data/Moxel.qa', ''));
  await json(page, 'tap OpenNewGamePanelButton');
  await typeAName(page);
  await typeAYear(page);
  await theGameIsSavedUnderThatName(page);
} catch (error) {
  check('the keyboard tests ran to their end', false, String(error));
}
check('no page errors', errors.length === 0, errors.join(' | '));
await browser.close();
await host.close();
finish('keyboard tests');
