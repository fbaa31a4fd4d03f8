// ">" held repeats as the window's does: the first repeat a second after the
// press, then one every 100 ms, and the release advances once more; by
// mouse, keys and touch. A hold whose release is lost stops at once and for
// good. The page's clock is playwright's: the test decides how long a hold
// lasts, to the millisecond, whatever the machine's load.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { installClock, serveAndLaunchForFile, stopClock } from './browser.mjs';

let server;
let browser;
serveAndLaunchForFile((s, b) => ([server, browser] = [s, b]));

/** A page with Melee locked, so each advance of ">" raises Melee by a tenth. */
async function lockedPage() {
  const context = await browser.newContext({ viewport: { width: 1024, height: 768 }, hasTouch: true });
  const page = await context.newPage();
  const messages = [];
  page.on('console', (m) => messages.push(`${m.type()}: ${m.text()}`));
  await installClock(page);
  await page.goto(server.url);
  await page.waitForFunction(() => document.documentElement.dataset.ready === 'true');
  await stopClock(page);
  await page.locator('#chk_Lock-0').click();
  const advances = async () => Number(await page.locator('#hs_Skill-0').getAttribute('aria-valuenow')) / 10;
  const centre = async (selector) => {
    const box = await page.locator(selector).boundingBox();
    return [box.x + box.width / 2, box.y + box.height / 2];
  };
  const cdp = await context.newCDPSession(page);
  const touch = (type, [x, y]) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: type === 'touchEnd' || type === 'touchCancel' ? [] : [{ x, y }] });
  return { page, context, messages, advances, centre, touch };
}

// How each input presses and releases ">".
const inputs = {
  'left button': { press: (t, at) => t.page.mouse.move(...at).then(() => t.page.mouse.down()), release: (t) => t.page.mouse.up(), clicks: true },
  'right button': {
    press: (t, at) => t.page.mouse.move(...at).then(() => t.page.mouse.down({ button: 'right' })),
    release: (t) => t.page.mouse.up({ button: 'right' }),
    clicks: false,
  },
  Space: { press: (t) => t.page.locator('#cmd_lock-0').focus().then(() => t.page.keyboard.down('Space')), release: (t) => t.page.keyboard.up('Space'), clicks: true },
  Enter: { press: (t) => t.page.locator('#cmd_lock-0').focus().then(() => t.page.keyboard.down('Enter')), release: (t) => t.page.keyboard.up('Enter'), clicks: true },
  touch: { press: (t, at) => t.touch('touchStart', at), release: (t, at) => t.touch('touchEnd', at), clicks: true },
};

for (const [name, input] of Object.entries(inputs)) {
  test(`held by ${name}: repeats from 1 s, then every 100 ms; the release ${input.clicks ? 'advances once more' : 'adds nothing'}`, async () => {
    const t = await lockedPage();
    const at = await t.centre('#cmd_lock-0');
    await input.press(t, at);
    await t.page.clock.runFor(999);
    assert.equal(await t.advances(), 0, 'nothing before the first second');
    await t.page.clock.runFor(1);
    assert.equal(await t.advances(), 1, 'the first repeat at 1 s');
    await t.page.clock.runFor(350);
    assert.equal(await t.advances(), 4, 'then one every 100 ms');
    await input.release(t, at);
    await t.page.clock.runFor(5000);
    assert.equal(await t.advances(), input.clicks ? 5 : 4);
    assert.deepEqual(t.messages, []);
    await t.context.close();
  });
}

// Ways a release goes missing, each while the hold repeats.
const losses = {
  'the pointer leaves the button': async (t) => t.page.mouse.move(10, 10),
  'the touch is cancelled': async (t) => t.touch('touchCancel', [0, 0]),
  'the focus moves away from a key hold': async (t) => t.page.keyboard.press('Tab'),
  'the page is hidden': async (t) =>
    t.page.evaluate(() => {
      Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    }),
};
const pressFor = {
  'the pointer leaves the button': 'left button',
  'the touch is cancelled': 'touch',
  'the focus moves away from a key hold': 'Space',
  'the page is hidden': 'left button',
};

for (const [name, lose] of Object.entries(losses)) {
  test(`a lost release stops the repeat for good: ${name}`, async () => {
    const t = await lockedPage();
    const at = await t.centre('#cmd_lock-0');
    const input = inputs[pressFor[name]];
    await input.press(t, at);
    await t.page.clock.runFor(1100);
    assert.equal(await t.advances(), 2);
    await lose(t);
    await t.page.clock.runFor(10_000);
    assert.equal(await t.advances(), 2, 'no repeat after the release was lost');
    assert.equal(await t.page.locator('#cmd_lock-0.held').count(), 0, 'the button is drawn released');
    await t.page.mouse.up();
    await t.page.clock.runFor(1000);
    assert.equal(await t.advances(), 2, 'a late release clicks nothing');
    assert.deepEqual(t.messages, []);
    await t.context.close();
  });
}
