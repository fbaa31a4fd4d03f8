// Plans travel as on the desktop: links carry the plan after "#", the
// clipboard takes the engine's text byte for byte and gives back quoted or
// broken codes, .vkplan files are saved and opened, refusals say the
// engine's reason and change nothing; undo and redo through the keys and
// the context menu, opened by the right button, the keys and a long touch.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { installClock, openPage, readShown, serveAndLaunchForFile, stopClock } from './browser.mjs';
import { engineModule, expectedShown, somePlan } from './reference.mjs';

let server;
let browser;
serveAndLaunchForFile((s, b) => ([server, browser] = [s, b]));

const start = engineModule.createCalculator('.');
const textsOf = (shown) => Object.fromEntries(Object.entries(shown).filter(([k]) => k !== 'said'));
const shows = async (page, c) => assert.deepEqual(textsOf(await readShown(page)), textsOf(expectedShown(c, '')));

const damaged = {
  'one character changed': (code) => code.slice(0, 30) + (code[30] === '0' ? '1' : '0') + code.slice(31),
  'cut short': (code) => code.slice(0, 40),
  'a newer version': (code) => code.replace('VKPLAN1', 'VKPLAN2'),
  'no code at all': () => 'hello',
};

test('a link with a plan opens that plan; the address follows every change, replaced, never pushed', async () => {
  const plan = somePlan();
  const { page, messages, context } = await openPage(browser, `${server.url}#${plan.planCode()}`);
  await shows(page, plan);
  const entries = await page.evaluate(() => history.length);
  await page.locator('#hs_Skill-3').focus();
  await page.keyboard.press('End');
  plan.moveSlider(3, 15000);
  await page.waitForFunction((code) => location.hash === `#${code}`, plan.planCode());
  assert.equal(await page.evaluate(() => history.length), entries, 'no entry added: Back leaves the page');
  assert.deepEqual(messages, []);
  await context.close();
});

for (const [name, damage] of Object.entries(damaged)) {
  test(`a damaged link (${name}) says the engine's reason and leaves the calculator at its start`, async () => {
    const code = damage(somePlan().planCode());
    const reason = engineModule.refusalMessage(engineModule.createCalculator('.').applyPlanText(code));
    const { page, messages, context } = await openPage(browser, `${server.url}#${code}`);
    await page.locator('#message-box[open]').waitFor();
    assert.equal(await page.locator('#message-text').textContent(), reason);
    await shows(page, start);
    await page.waitForFunction((wanted) => location.hash === `#${wanted}`, start.planCode());
    await page.keyboard.press('Enter');
    await page.locator('#message-box').waitFor({ state: 'hidden' });
    assert.deepEqual(messages, []);
    await context.close();
  });
}

test('Ctrl+C copies the engine\'s plan text byte for byte; Ctrl+V takes a quoted, broken code and refuses a damaged one', async () => {
  const plan = somePlan();
  const { page, messages, context } = await openPage(browser, `${server.url}#${plan.planCode()}`);
  await context.grantPermissions(['clipboard-read', 'clipboard-write']);
  const clipboard = () => page.evaluate(() => navigator.clipboard.readText());
  await page.keyboard.press('Control+c');
  await page.waitForFunction(() => document.getElementById('announcer').textContent.startsWith('Plan copied'));
  assert.ok(Buffer.from(await clipboard()).equals(Buffer.from(plan.planText())), 'the same bytes as the desktop copies');

  await page.keyboard.press('Home'); // back to the start through Reset All, as one step
  await page.locator('#cmd_Reset').click();
  const other = engineModule.createCalculator('.');
  other.moveSlider(2, 4321);
  const chat = `> ${other.planText().replace(/(VKPLAN1-[0-9A-F-]{30})/, '$1\n> ')}`;
  await page.evaluate((text) => navigator.clipboard.writeText(text), chat);
  await page.keyboard.press('Control+v');
  await page.waitForFunction(() => document.getElementById('announcer').textContent.startsWith('Plan pasted'));
  await shows(page, other);

  const broken = damaged['one character changed'](plan.planCode());
  await page.evaluate((text) => navigator.clipboard.writeText(text), broken);
  await page.keyboard.press('Control+v');
  const reason = engineModule.refusalMessage(engineModule.createCalculator('.').applyPlanText(broken));
  await page.locator('#message-box[open]').waitFor();
  assert.equal(await page.locator('#message-text').textContent(), reason);
  assert.equal((await readShown(page)).said, `Paste plan refused: ${reason}`);
  await shows(page, other);
  assert.deepEqual(messages, []);
  await context.close();
});

test('the same announcement twice in a row is a change of the live region each time, so a screen reader says it twice', async () => {
  const { page, messages, context } = await openPage(browser, server.url);
  await context.grantPermissions(['clipboard-read', 'clipboard-write']);
  // What the region holds after each say, as its content is replaced.
  await page.evaluate(() => {
    const region = /** @type {HTMLElement} */ (document.getElementById('announcer'));
    window.said = [];
    new MutationObserver(() => window.said.push(region.textContent)).observe(region, { childList: true, characterData: true, subtree: true });
  });
  for (let copies = 1; copies <= 3; copies++) {
    await page.keyboard.press('Control+c');
    await page.waitForFunction((n) => window.said.length >= n, copies);
  }
  const held = await page.evaluate(() => window.said);
  assert.deepEqual(held.map((text) => text.replace(/\u00a0$/, '')), ['Plan copied', 'Plan copied', 'Plan copied']);
  for (let k = 1; k < held.length; k++) assert.notEqual(held[k], held[k - 1], `say ${k + 1} left the region as it was: ${JSON.stringify(held)}`);
  assert.deepEqual(messages, []);
  await context.close();
});

test('Ctrl+S saves the plan text as plan.vkplan; Ctrl+O opens a file, and refuses a damaged one with the reason', async () => {
  const plan = somePlan();
  const { page, messages, context } = await openPage(browser, `${server.url}#${plan.planCode()}`);
  // Listening from here on has the browser hand its file choosers to the test well before Ctrl+O: a
  // listener added only as the key goes may turn that on after the chooser has opened and closed.
  page.on('filechooser', () => {});
  const [download] = await Promise.all([page.waitForEvent('download'), page.keyboard.press('Control+s')]);
  assert.equal(download.suggestedFilename(), 'plan.vkplan');
  const chunks = [];
  for await (const chunk of await download.createReadStream()) chunks.push(chunk);
  assert.ok(Buffer.concat(chunks).equals(Buffer.from(plan.planText())), 'the file has the desktop\'s bytes');

  await page.locator('#cmd_Reset').click();
  const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.keyboard.press('Control+o')]);
  await chooser.setFiles({ name: 'shared plan.vkplan', mimeType: 'application/x-vkcalc-plan', buffer: Buffer.from(plan.planText().replaceAll('\n', '\r\n')) });
  await page.waitForFunction(() => document.getElementById('announcer').textContent.startsWith('Plan opened from shared plan.vkplan.'));
  await shows(page, plan);

  const latin1 = Buffer.concat([Buffer.from([0xe9, 0x74, 0xe9, 0x20]), Buffer.from(plan.planText())]);
  const reason = engineModule.refusalMessage(engineModule.createCalculator('.').applyPlanFile(latin1));
  const [again] = await Promise.all([page.waitForEvent('filechooser'), page.keyboard.press('Control+o')]);
  await again.setFiles({ name: 'latin1.vkplan', mimeType: 'text/plain', buffer: latin1 });
  await page.locator('#message-box[open]').waitFor();
  assert.equal(await page.locator('#message-text').textContent(), reason);
  await shows(page, plan);
  assert.deepEqual(messages, []);
  await context.close();
});

test('undo and redo: the keys, and the context menu from the right button, Shift+F10, the Menu key and a long touch', async () => {
  const context = await browser.newContext({ viewport: { width: 1024, height: 768 }, hasTouch: true });
  const page = await context.newPage();
  const messages = [];
  page.on('console', (m) => messages.push(`${m.type()}: ${m.text()}`));
  await installClock(page);
  await page.goto(server.url);
  await page.waitForFunction(() => document.documentElement.dataset.ready === 'true');
  await stopClock(page);
  const reference = engineModule.createCalculator('.');
  const menu = page.locator('#context-menu');
  const item = (name) => menu.getByRole('menuitem', { name });

  await page.mouse.click(200, 240, { button: 'right' }); // on the Attributes frame
  await menu.waitFor();
  assert.equal(await item('Undo').getAttribute('aria-disabled'), 'true', 'nothing to undo at the start');
  await page.keyboard.press('Escape');
  await menu.waitFor({ state: 'hidden' });

  await page.locator('#hs_Skill-0').focus();
  await page.keyboard.press('PageDown');
  await page.clock.runFor(1);
  reference.moveSlider(0, 10);
  reference.endGesture();
  for (const [open, command, said] of [
    ['Shift+F10', 'Undo', () => reference.undo()],
    ['ContextMenu', 'Redo', () => reference.redo()],
  ]) {
    await page.keyboard.press(open);
    await menu.waitFor();
    const focused = await page.evaluate(() => document.activeElement.textContent);
    assert.ok(focused.startsWith(command === 'Undo' ? 'Undo' : 'Redo'), `opened from the keyboard on its first entry that can be chosen: ${focused}`);
    await page.keyboard.press('Enter');
    await page.clock.runFor(1);
    assert.equal((await readShown(page)).said, said());
    assert.equal(await page.evaluate(() => document.activeElement.id), 'hs_Skill-0', 'the focus goes back');
  }
  await page.keyboard.press('Control+z');
  await page.clock.runFor(1);
  assert.equal((await readShown(page)).said, reference.undo());
  await page.keyboard.press('Control+Shift+z');
  await page.clock.runFor(1);
  assert.equal((await readShown(page)).said, reference.redo());

  const cdp = await context.newCDPSession(page);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: 200, y: 240 }] });
  await page.clock.runFor(500);
  await menu.waitFor();
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await item('Undo').click();
  await page.clock.runFor(1);
  assert.equal((await readShown(page)).said, reference.undo());
  assert.deepEqual(textsOf(await readShown(page)), textsOf(expectedShown(reference, '')));
  assert.deepEqual(messages, []);
  await context.close();
});
