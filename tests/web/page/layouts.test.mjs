// The page on every screen of the viewport table (layout_rules.mjs), in
// Chromium: the layout each screen gets, every control and result on the
// first screen, the smallest target and text, no overlaps, no sideways
// scroll and nothing cut off, with the start's texts and with the longest
// ones, and nothing moved after the first paint; a phone turned sideways and
// back; Tab in each layout.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { test } from 'node:test';
import { windowGeometry, focusOrder } from '../../../web/build/geometry.mjs';
import { layoutShifts, logoIsSharp, openPage, serveAndLaunchForFile } from './browser.mjs';
import { layoutFaults, measureLayout, viewports } from './layout_rules.mjs';
import { engineModule } from './reference.mjs';

let server;
let browser;
serveAndLaunchForFile((s, b) => ([server, browser] = [s, b]));

const geometry = windowGeometry(JSON.parse(readFileSync(process.env.VKCALC_FLOOR_JSON ?? 'build/web/floor.json', 'utf8')));

// The longest texts the boxes show: every skill at 150, the experience in exponent form.
const atTheTop = engineModule.createCalculator('.');
for (let i = 0; i < 4; i++) atTheTop.moveSlider(i, 15000);

const contextOptions = ({ viewport, deviceScaleFactor, hasTouch, isMobile }) => ({ viewport, deviceScaleFactor, hasTouch, isMobile });
const rules = (e) => `the ${e.layout} layout, targets from ${e.target} px, text from ${e.text} px${e.apart ? ', none overlapping' : ''}`;

for (const row of viewports) {
  const { width, height } = row.viewport;
  test(`${row.name} (${width} x ${height}): ${rules(row.expect)}, with the start's texts and the longest, no layout shift`, async () => {
    const { page, messages, context } = await openPage(browser, server.url, contextOptions(row));
    await page.waitForFunction(() => document.fonts.status === 'loaded');
    const figures = await page.evaluate(measureLayout);
    assert.deepEqual(layoutFaults(row, figures), [], JSON.stringify(figures));
    assert.deepEqual(await layoutShifts(page), [], 'nothing moves after the first paint');
    assert.ok(await logoIsSharp(page), 'the logo is drawn from a picture at least its size');
    await page.evaluate((code) => (location.hash = code), atTheTop.planCode());
    await page.waitForFunction(() => document.getElementById('txt_skill_lvl-3').textContent.includes('E+'));
    assert.deepEqual(layoutFaults(row, await page.evaluate(measureLayout)), [], 'with every skill at 150');
    assert.deepEqual(messages, []);
    await context.close();
  });
}

test('a phone turned sideways and back takes each layout at once, and keeps the plan and the focus', async () => {
  const [upright, sideways] = ['iPhone 16', 'iPhone 16 landscape'].map((name) => viewports.find((r) => r.name === name));
  const { page, messages, context } = await openPage(browser, server.url, contextOptions(upright));
  await page.keyboard.press('PageDown');
  await page.keyboard.press('Tab');
  const shown = await page.locator('#txt_skill_lvl-0').textContent();
  for (const row of [sideways, upright]) {
    await page.setViewportSize(row.viewport);
    assert.deepEqual(layoutFaults(row, await page.evaluate(measureLayout)), [], row.name);
    assert.equal(await page.locator('#txt_skill_lvl-0').textContent(), shown);
    assert.equal(await page.evaluate(() => document.activeElement?.id), 'hs_Skill-1');
  }
  assert.deepEqual(messages, []);
  await context.close();
});

// The phone's layouts place the controls anew, but Tab keeps the window's order; Share… comes last.
for (const name of ['iPhone 16', 'iPhone 16 landscape']) {
  test(`${name}: Tab walks the controls in the window's order, then Share…`, async () => {
    const row = viewports.find((r) => r.name === name);
    const { page, messages, context } = await openPage(browser, server.url, contextOptions(row));
    const order = [];
    for (let k = 0; k <= focusOrder(geometry).length; k++) {
      order.push(await page.evaluate(() => document.activeElement?.id));
      await page.keyboard.press('Tab');
    }
    assert.deepEqual(order, [...focusOrder(geometry).map((c) => c.id), 'share-button']);
    assert.deepEqual(messages, []);
    await context.close();
  });
}
