// After one visit the site works with no network, links to plans included;
// a new version published beside it installs, takes over once the old
// version's pages are closed, and leaves no cache of the old one behind;
// a version whose host lost or damaged its module is never kept.
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readFileSync, rmSync, truncateSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { launchBrowser, siteDir, startServer, waitInPage } from './browser.mjs';
import { engineModule } from './reference.mjs';

let browser;
let folder;
before(async () => {
  browser = await launchBrowser();
  folder = mkdtempSync(join(tmpdir(), 'vkcalc-offline-'));
});
after(async () => {
  await browser?.close();
  rmSync(folder, { recursive: true, force: true });
});

const ready = (page) => page.waitForFunction(() => document.documentElement.dataset.ready === 'true');
const controlled = (page) =>
  waitInPage(page, async () => (await navigator.serviceWorker.ready) && navigator.serviceWorker.controller !== null);
const caches = (page) => page.evaluate(() => globalThis.caches.keys());

test('offline after the first visit, a link to a plan included', async () => {
  const server = await startServer();
  const context = await browser.newContext();
  const page = await context.newPage();
  const messages = [];
  page.on('console', (m) => messages.push(`${m.type()}: ${m.text()}`));
  await page.goto(server.url);
  await ready(page);
  await controlled(page);
  await context.setOffline(true);
  await server.close();
  const plan = engineModule.createCalculator('.');
  plan.moveSlider(1, 7777);
  await page.goto(`${server.url}#${plan.planCode()}`);
  await page.reload();
  await ready(page);
  assert.equal(await page.locator('#txt_skill_lvl-1').textContent(), plan.levelBox(1));
  assert.deepEqual(messages, []);
  await context.close();
});

test('a new version installs beside the old, takes over when the old pages are closed, and deletes the old cache', async () => {
  const [first, second] = ['first', 'second'].map((name) => join(folder, name));
  cpSync(siteDir, first, { recursive: true });
  cpSync(siteDir, second, { recursive: true });
  const sw = join(second, 'sw.js');
  writeFileSync(sw, readFileSync(sw, 'utf8').replace(/const CACHE ?= ?"([^"]+)"/, 'const CACHE = "$1-next"'));
  const index = join(second, 'index.html');
  writeFileSync(index, readFileSync(index, 'utf8').replace(/data-version="[^"]+"/, 'data-version="next"'));
  let served = first;
  const server = await startServer(() => served);
  const context = await browser.newContext();
  const version = (page) => page.locator('#window').getAttribute('data-version');

  const old = await context.newPage();
  await old.goto(server.url);
  await ready(old);
  await controlled(old);
  const oldCaches = await caches(old);
  assert.equal(oldCaches.length, 1);

  served = second;
  await old.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
  await waitInPage(old, async () => (await navigator.serviceWorker.getRegistration()).waiting !== null);
  await old.reload();
  await ready(old);
  assert.notEqual(await version(old), 'next', 'the old version stays while its page is open');
  await old.close();

  const fresh = await context.newPage();
  await fresh.goto(server.url);
  await ready(fresh);
  await waitInPage(fresh, async () => (await globalThis.caches.keys()).length === 1 && (await globalThis.caches.keys())[0].endsWith('-next'));
  await fresh.reload();
  await ready(fresh);
  assert.equal(await version(fresh), 'next');
  await context.close();
  await server.close();
});

// A new version whose host lost the module, or sent it damaged, is never kept:
// its install fails, and the version before stays the offline copy.
for (const [fault, spoil] of [
  ['lost its module (404)', (site) => rmSync(join(site, 'engine/vkcalc_engine.wasm'))],
  ['sent its module damaged', (site) => truncateSync(join(site, 'engine/vkcalc_engine.wasm'), 4096)],
]) {
  test(`a new version whose host ${fault} is not kept: the one before stays the offline copy`, async () => {
    const [first, second] = ['first', 'second'].map((name) => join(folder, `${name}-${fault.length}`));
    cpSync(siteDir, first, { recursive: true });
    cpSync(siteDir, second, { recursive: true });
    const sw = join(second, 'sw.js');
    writeFileSync(sw, readFileSync(sw, 'utf8').replace(/const CACHE ?= ?"([^"]+)"/, 'const CACHE = "$1-next"'));
    spoil(second);
    let served = first;
    const server = await startServer(() => served);
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.goto(server.url);
    await ready(page);
    await controlled(page);
    const kept = await caches(page);

    served = second;
    const installed = await page.evaluate(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      await registration.update().catch(() => {});
      const worker = registration.installing;
      if (!worker) return 'no install began';
      return new Promise((done) => worker.addEventListener('statechange', () => worker.state !== 'installing' && done(worker.state)));
    });
    assert.equal(installed, 'redundant', 'the new version\'s install fails');
    assert.deepEqual(await caches(page), kept);

    await server.close();
    await context.setOffline(true);
    await page.reload();
    await ready(page);
    await page.keyboard.press('End');
    await page.waitForFunction(() => document.getElementById('hs_Skill-0')?.getAttribute('aria-valuenow') !== '0');
    await context.close();
  });
}
