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

// On opening, the focused slider is named with its level, once, unless the player has begun
// before the page has loaded; what the page says meanwhile follows the name in the same words.
// Every text the live region takes is kept from the first moment.
const keepSaid = () => {
  /** @type {string[]} */
  const said = (/** @type {any} */ (globalThis).vkcalcSaid = []);
  document.addEventListener('DOMContentLoaded', () => {
    const region = /** @type {HTMLElement} */ (document.getElementById('announcer'));
    new MutationObserver(() => said.push((region.textContent ?? '').replace(/\u00a0$/, ''))).observe(region, { childList: true, characterData: true, subtree: true });
  });
};
// The name's moment has passed: the page is ready and loaded, and three frames have followed.
const openingOver = () => new Promise((done) => {
  const frames = () => requestAnimationFrame(() => requestAnimationFrame(() => requestAnimationFrame(done)));
  if (document.readyState === 'complete') frames();
  else addEventListener('load', frames, { once: true });
});
for (const { opening, locale = 'en-US', link = false, keys = [], heard, said } of [
  { opening: 'as it opens', heard: 'the slider and its level', said: [/^Melee slider 0\.00$/] },
  { opening: 'in German', locale: 'de-DE', heard: 'the level with a comma', said: [/^Melee slider 0,00$/] },
  { opening: 'from a plan\'s link', link: true, heard: 'the slider, then the plan, in one text',
    said: [/^Melee slider 0\.01\. Plan opened from link\. Uber 0\.01, strength 10\.01,/] },
  { opening: 'with a key pressed while it loads', keys: ['ArrowRight'], heard: 'only the move', said: [/^Uber 0\.01, strength 10\.01,/] },
  { opening: 'with Tab pressed while it loads', keys: ['Tab'], heard: 'nothing', said: [] },
]) {
  test(`the page ${opening} says ${heard}`, async () => {
    const context = await browser.newContext({ locale });
    let url = server.url;
    if (link) {
      const first = await context.newPage();
      await first.goto(server.url);
      await first.waitForFunction(() => document.documentElement.dataset.ready === 'true');
      const before = await first.evaluate(() => location.hash);
      await first.keyboard.press('ArrowRight');
      await first.waitForFunction((start) => location.hash !== start, before);
      url = first.url();
      await first.close();
    }
    const page = await context.newPage();
    await page.addInitScript(keepSaid);
    let deliver;
    const delivered = new Promise((resolve) => (deliver = resolve));
    if (keys.length) await page.route('**/vkcalc_engine.wasm', async (route) => { await delivered; await route.continue(); });
    else deliver();
    await page.goto(url, { waitUntil: 'commit' });
    await page.waitForFunction(() => document.documentElement.dataset.accepting === 'true');
    for (const key of keys) await page.keyboard.press(key);
    deliver();
    await page.waitForFunction(() => document.documentElement.dataset.ready === 'true');
    await page.evaluate(openingOver);
    // A slider's move is said once the move has ended: the end of a key's, on its release.
    if (keys.includes('ArrowRight')) await page.waitForFunction(() => /** @type {any} */ (globalThis).vkcalcSaid.length > 0);
    const heard = await page.evaluate(() => /** @type {any} */ (globalThis).vkcalcSaid);
    assert.equal(heard.length, said.length, `said: ${JSON.stringify(heard)}`);
    said.forEach((pattern, k) => assert.match(heard[k], pattern));
    await context.close();
  });
}
