// The page's start: the texts written into the HTML at build time are the
// engine's at its start, before any script runs; once the engine is ready
// in a browser whose language writes a comma, it has rewritten them with
// its own; and input made while the module still loads is applied, in
// order, as soon as it is ready.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { readShown, serveAndLaunchForFile } from './browser.mjs';
import { calls, Reference } from './reference.mjs';

let server;
let browser;
serveAndLaunchForFile((s, b) => ([server, browser] = [s, b]));

const textsOf = (shown) => Object.fromEntries(Object.entries(shown).filter(([k]) => k !== 'said'));
// What the HTML itself shows: the boxes, the lock captions, hit points and mana.
const visible = (shown) => Object.fromEntries(Object.entries(shown).filter(([k]) => /^(levelBox\d|lockCaption\d|uberBox|attributeBox\d|hitPoints|mana)$/.test(k)));

test('before any script runs, the page shows the engine\'s start texts', async () => {
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.route('**/app.js', (route) => route.abort());
  await page.goto(server.url);
  const shown = visible(await readShown(page));
  assert.deepEqual(shown, visible(new Reference('.').shown));
  assert.equal(shown.hitPoints, '49'); // a reading that is not empty on both sides
  assert.equal(await page.evaluate(() => document.documentElement.dataset.ready), undefined);
  await context.close();
});

// The separator follows the language, and where a region writes its own, the region.
for (const [locale, separator] of [['en-US', '.'], ['de-DE', ','], ['de-CH', '.'], ['en-ZA', ','], ['ar-EG', '\u066b']]) {
  test(`once ready in ${locale}, every text is the engine's at its start with "${separator}"`, async () => {
    const context = await browser.newContext({ locale });
    const page = await context.newPage();
    const messages = [];
    page.on('pageerror', (e) => messages.push(e.message));
    await page.goto(server.url);
    await page.waitForFunction(() => document.documentElement.dataset.ready === 'true');
    assert.deepEqual(textsOf(await readShown(page)), textsOf(new Reference(separator).shown));
    assert.deepEqual(messages, []);
    await context.close();
  });
}

test('keys and clicks made while the module loads are applied once it is ready, in order', async () => {
  const context = await browser.newContext({ locale: 'de-DE' });
  const page = await context.newPage();
  const messages = [];
  page.on('console', (m) => messages.push(`${m.type()}: ${m.text()}`));
  page.on('pageerror', (e) => messages.push(`page error: ${e.message}`));
  // The module is held back until the input is made.
  let deliver;
  const delivered = new Promise((resolve) => (deliver = resolve));
  await page.route('**/vkcalc_engine.wasm', async (route) => {
    await delivered;
    await route.continue();
  });
  await page.goto(server.url, { waitUntil: 'commit' });
  await page.waitForFunction(() => document.documentElement.dataset.accepting === 'true');
  const step = Number(await page.locator('#hs_Skill-0').getAttribute('data-arrow-step'));
  const start = textsOf(await readShown(page));

  await page.keyboard.press('ArrowRight'); // the first slider has the focus from the start
  await page.keyboard.press('ArrowRight');
  await page.keyboard.press('End');
  await page.keyboard.press('ArrowLeft');
  await page.locator('#chk_Lock-1').click();
  await page.locator('#cmd_lock-0').click();
  await page.keyboard.press('Enter'); // the focus is on ">" now: the browser's own click
  await page.locator('#chk_Lock-2').click();

  assert.equal(await page.evaluate(() => document.documentElement.dataset.ready), undefined, 'the module is still held back');
  assert.deepEqual(textsOf(await readShown(page)), start, 'nothing is applied without the engine');
  deliver();
  await page.waitForFunction(() => document.documentElement.dataset.ready === 'true');

  const maximum = Number(await page.locator('#hs_Skill-0').getAttribute('aria-valuemax'));
  const reference = new Reference(',');
  reference.play(
    ...calls.moveBy(0, step),
    ...calls.moveBy(0, step),
    ...calls.moveTo(0, maximum),
    ...calls.moveBy(0, -step),
    ...calls.toggleLock(1),
    ...calls.advance(0, 0),
    ...calls.advance(0, 0),
    ...calls.toggleLock(2),
  );
  assert.notDeepEqual(textsOf(reference.shown), start);
  assert.deepEqual(textsOf(await readShown(page)), textsOf(reference.shown));
  assert.equal(await page.evaluate(() => document.activeElement?.id), 'chk_Lock-2');
  assert.deepEqual(messages, []);
  await context.close();
});

// On a network the browser knows to be fast (a short round trip), the module is asked for once the logo is in (and
// painted); on one it estimates at a long round trip, at the window's first frame, while the logo is
// still on its way.
for (const [network, latencyMs, moduleFirst] of [['fast', 100, false], ['slow', 1000, true]]) {
  test(`on a ${network} network the module is asked for ${moduleFirst ? 'before' : 'after'} the logo has come`, async () => {
    const context = await browser.newContext();
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: latencyMs, downloadThroughput: -1, uploadThroughput: -1 });
    const events = [];
    page.on('request', (r) => r.url().endsWith('.wasm') && events.push('module asked for'));
    page.on('requestfinished', (r) => /\/images\/logo/.test(r.url()) && events.push('logo in'));
    await page.goto(server.url);
    await page.waitForFunction(() => document.documentElement.dataset.ready === 'true');
    const expected = moduleFirst ? ['module asked for', 'logo in'] : ['logo in', 'module asked for'];
    assert.deepEqual(events, expected, `round trip as the page estimates it: ${await page.evaluate(() => /** @type {any} */ (navigator).connection?.rtt)} ms`);
    await context.close();
  });
}
