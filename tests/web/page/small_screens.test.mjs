// Phones by touch: a lock box, an arrow and a track tapped, a thumb
// following a finger; and where a mouse points, the phone's layout begins
// one pixel below the window's width. (What each screen's layout keeps is
// in layouts.test.mjs.)
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { openPage, serveAndLaunchForFile } from './browser.mjs';
import { engineModule } from './reference.mjs';

let server;
let browser;
serveAndLaunchForFile((s, b) => ([server, browser] = [s, b]));

test('a phone works by touch: a lock box, an arrow and a track tapped', async () => {
  const { page, messages, context } = await openPage(browser, server.url, {
    viewport: { width: 360, height: 640 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true,
  });
  const tap = async (selector) => {
    const box = await page.locator(selector).boundingBox();
    await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
  };
  await tap('#chk_Lock-1');
  await page.waitForFunction(() => document.getElementById('chk_Lock-1').getAttribute('aria-pressed') === 'true');
  await tap('#hs_Skill-2 .arrow-higher');
  await page.waitForFunction(() => document.getElementById('hs_Skill-2').getAttribute('aria-valuenow') === '1');
  const track = await page.locator('#hs_Skill-2 .track').boundingBox();
  await page.touchscreen.tap(track.x + track.width - 5, track.y + track.height / 2);
  await page.waitForFunction(() => document.getElementById('hs_Skill-2').getAttribute('aria-valuenow') === '11');
  assert.deepEqual(messages, []);
  await context.close();
});

test('a thumb dragged by a finger follows it, and the engine takes where it is let go', async () => {
  const { page, messages, context } = await openPage(browser, server.url, {
    viewport: { width: 360, height: 640 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true,
  });
  const cdp = await context.newCDPSession(page);
  const touch = (type, x, y) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: type === 'touchEnd' ? [] : [{ x, y }] });
  const thumb = await page.locator('#hs_Skill-1 .thumb').boundingBox();
  const track = await page.locator('#hs_Skill-1 .track').boundingBox();
  const y = thumb.y + thumb.height / 2;
  let x = thumb.x + thumb.width / 2;
  await touch('touchStart', x, y);
  for (const share of [0.25, 0.5, 0.75]) {
    const to = track.x + thumb.width / 2 + share * (track.width - thumb.width);
    while (x < to) {
      x = Math.min(to, x + 7);
      await touch('touchMove', x, y);
    }
    await page.waitForFunction((finger) => {
      const box = document.querySelector('#hs_Skill-1 .thumb').getBoundingClientRect();
      return Math.abs(box.left + box.width / 2 - finger) <= 1;
    }, x);
  }
  await touch('touchEnd');
  const maximum = Number(await page.locator('#hs_Skill-1').getAttribute('aria-valuemax'));
  const position = Number(await page.locator('#hs_Skill-1').getAttribute('aria-valuenow'));
  assert.ok(Math.abs(position - 0.75 * maximum) <= maximum / (track.width - thumb.width), `let go at ${position}`);
  const reference = engineModule.createCalculator('.');
  reference.moveSlider(1, position, true);
  assert.equal(await page.locator('#txt_skill_lvl-1').textContent(), reference.levelBox(1));
  assert.equal(await page.locator('#txt_uber').textContent(), reference.uberBox());
  assert.deepEqual(messages, []);
  await context.close();
});

test('at the window\'s width the page is the window at its own size, and one pixel narrower the phone\'s layout', async () => {
  const widthAt = async (width) => {
    const { page, context } = await openPage(browser, server.url, { viewport: { width, height: 700 } });
    const size = await page.locator('#window').boundingBox();
    await context.close();
    return size.width;
  };
  assert.equal(await widthAt(391), 391);
  assert.equal(await widthAt(390), 390);
});
