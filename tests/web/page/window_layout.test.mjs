// The page on any screen at least the window's width is the window, centred
// and scaled to fit: every control where the layout table puts it times the
// scale, from the first paint on (no layout shift) and after a resize; the
// window's caption as the title, its accessible names, and Tab walking the
// controls in the window's order.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { test } from 'node:test';
import { layoutShifts, logoIsSharp, openPage, readShown, serveAndLaunchForFile } from './browser.mjs';

const layout = JSON.parse(readFileSync(process.env.VKCALC_FLOOR_JSON ?? 'build/web/floor.json', 'utf8'));
const px = (twips) => Math.trunc(twips / layout.twipsPerPixel);
const id = (c) => (c.index < 0 ? c.name : `${c.name}-${c.index}`);
const frames = Object.fromEntries(layout.controls.filter((c) => c.kind === 'frame').map((f) => [f.name, f]));
// A framed control is placed from its frame's outer corner.
const expected = layout.controls.map((c) => {
  const frame = frames[c.container];
  return {
    id: id(c),
    left: px(c.left) + (frame ? px(frame.left) : 0),
    top: px(c.top) + (frame ? px(frame.top) : 0),
    width: px(c.width),
    height: px(c.height),
  };
});
const focusable = layout.controls
  .filter((c) => ['textBox', 'scrollBar', 'toggleBox', 'pushButton'].includes(c.kind))
  .sort((a, b) => a.tabIndex - b.tabIndex);

let server;
let browser;
serveAndLaunchForFile((s, b) => ([server, browser] = [s, b]));

const windowSize = { width: px(layout.clientWidth), height: px(layout.clientHeight) };
/** The window's scale on a viewport: the largest that fits, from 1 to 2.5 times. */
const scaleFor = ({ width, height }) => Math.min(Math.max(Math.min(width / windowSize.width, height / windowSize.height), 1), 2.5);

/** Every control's place, relative to the window, and the window's box. */
const placed = (page) =>
  page.evaluate((ids) => {
    const origin = document.getElementById('window').getBoundingClientRect();
    const controls = ids.map((id) => {
      const box = document.getElementById(id).getBoundingClientRect();
      return { id, left: box.left - origin.left, top: box.top - origin.top, width: box.width, height: box.height };
    });
    return { controls, window: origin.toJSON() };
  }, expected.map((c) => c.id));

/** Where the controls stand against the table times the scale (1 pixel of slack times the scale), inside the viewport and centred. */
function misplaced({ controls, window }, viewport) {
  const scale = scaleFor(viewport);
  const found = [];
  for (const [k, want] of expected.entries()) {
    for (const side of ['left', 'top', 'width', 'height']) {
      if (Math.abs(controls[k][side] - want[side] * scale) > scale)
        found.push(`${want.id} ${side}: ${controls[k][side].toFixed(2)}, table ${want[side]} x ${scale.toFixed(3)}`);
    }
  }
  for (const side of ['width', 'height'])
    if (Math.abs(window[side] - windowSize[side] * scale) > scale) found.push(`window ${side}: ${window[side]}`);
  if (window.left < 0 || window.top < 0 || window.right > viewport.width + 0.5 || window.bottom > viewport.height + 0.5)
    found.push(`window outside the viewport: ${JSON.stringify(window)}`);
  if (Math.abs(window.left - (viewport.width - window.right)) > 1 || Math.abs(window.top - (viewport.height - window.bottom)) > 1)
    found.push(`window not centred: ${JSON.stringify(window)}`);
  return found;
}

for (const [width, height, scheme] of [
  [1920, 1080, 'light'],
  [1366, 768, 'dark'],
  [1024, 768, 'light'],
  [768, 1024, 'light'],
  [640, 360, 'dark'],
  [392, 400, 'light'],
]) {
  const viewport = { width, height };
  test(`at ${width} x ${height} (${scheme}) the window is centred at ${scaleFor(viewport).toFixed(2)} x, every control where the table puts it, with no layout shift`, async () => {
    const { page, messages, context } = await openPage(browser, server.url, { viewport, colorScheme: scheme });
    await page.waitForFunction(() => document.fonts.status === 'loaded');
    assert.deepEqual(misplaced(await placed(page), viewport), []);
    assert.deepEqual(await layoutShifts(page), [], 'nothing moves after the first paint');
    assert.equal(await page.evaluate(() => document.documentElement.scrollHeight > innerHeight || document.documentElement.scrollWidth > innerWidth), false);
    assert.equal(await page.title(), layout.caption);
    assert.equal(await page.locator('#Label1').textContent(), layout.controls.find((c) => c.name === 'Label1').caption);
    assert.ok(await logoIsSharp(page), 'the logo is drawn from a picture at least its size');
    assert.deepEqual(messages, []);
    await context.close();
  });
}

test('a resize or a rotation rescales the window at once, and keeps the plan and the focus', async () => {
  const { page, messages, context } = await openPage(browser, server.url, { viewport: { width: 1366, height: 768 } });
  await page.keyboard.press('PageDown'); // the Melee slider has the focus
  await page.keyboard.press('Tab');
  const before = await readShown(page);
  for (const viewport of [{ width: 768, height: 1024 }, { width: 1920, height: 1080 }, { width: 640, height: 360 }]) {
    await page.setViewportSize(viewport);
    assert.deepEqual(misplaced(await placed(page), viewport), [], `at ${viewport.width} x ${viewport.height}`);
    assert.deepEqual(await readShown(page), before);
    assert.equal(await page.evaluate(() => document.activeElement?.id), 'hs_Skill-1');
  }
  assert.deepEqual(messages, []);
  await context.close();
});

test('Tab and Shift+Tab walk the controls in the window\'s order, from the Melee slider, focus always drawn', async () => {
  const { page, messages, context } = await openPage(browser, server.url);
  const focused = () =>
    page.evaluate(() => {
      const e = document.activeElement;
      const style = getComputedStyle(e);
      const mark = getComputedStyle(e, '::after'); // a slider's mark lies over its arrows and thumb
      const outlined = style.outlineStyle !== 'none' && parseFloat(style.outlineWidth) > 0;
      return { id: e.id, marked: outlined || (mark.content !== 'none' && mark.borderTopStyle === 'dotted') };
    });
  const order = [];
  for (let k = 0; k < focusable.length; k++) {
    const now = await focused();
    order.push(now.id);
    assert.ok(now.marked, `${now.id} shows that it has the focus`);
    await page.keyboard.press('Tab');
  }
  assert.deepEqual(order, focusable.map(id));
  await page.keyboard.press('Shift+Tab');
  assert.equal((await focused()).id, id(focusable.at(-1)));
  assert.deepEqual(messages, []);
  await context.close();
});

test('each control has the window\'s accessible name and a real role', async () => {
  const { page, messages, context } = await openPage(browser, server.url);
  const roles = { scrollBar: 'slider', toggleBox: 'button', pushButton: 'button', textBox: 'textbox' };
  for (const c of focusable) {
    const found = page.getByRole(roles[c.kind], { name: c.accessibleName, exact: c.kind !== 'textBox' });
    assert.equal(await found.count(), 1, `${roles[c.kind]} "${c.accessibleName}"`);
  }
  for (const name of ['Hit points', 'Mana']) assert.match(await page.locator('#window').ariaSnapshot(), new RegExp(`${name} \\d+`));
  assert.equal(await page.getByRole('button', { name: 'Lock Melee' }).getAttribute('aria-pressed'), 'false');
  assert.deepEqual(messages, []);
  await context.close();
});
