// The page on any screen at least the window's width is the window, centred
// and scaled to fit: every control where the layout table puts it times the
// scale, from the first paint on (no layout shift) and after a resize; the
// window's caption as the title, its accessible names, and Tab walking the
// controls in the window's order.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { layoutShifts, logoIsSharp, openPage, readShown, serveAndLaunchForFile } from './browser.mjs';
import { focusable, id, layout, misplaced, placed, scaleFor } from './window_geometry.mjs';

let server;
let browser;
serveAndLaunchForFile((s, b) => ([server, browser] = [s, b]));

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
