// The page from the hosts a player may meet: a server that types the module
// application/octet-stream, a site in a folder of a larger one and a network
// that brings the window late each give a working calculator, its first
// slider taking the first key (offline too, in the folder); a host that lost the
// module or the page's script, one that sent a damaged module, a network
// that fails, a browser without WebAssembly, and the page opened from the
// disk each give the player the
// window as it was, with a message box saying why and what to do.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { pathToFileURL } from 'node:url';
import { join } from 'node:path';
import { launchBrowser, readShown, siteDir, startServer, waitInPage } from './browser.mjs';
import { calls, Reference } from './reference.mjs';

let browser;
const servers = [];
before(async () => (browser = await launchBrowser()));
after(async () => {
  await browser?.close();
  for (const server of servers) await server.close(); // those a failed test left open
});
const serve = async (host) => {
  const server = await startServer(siteDir, host);
  servers.push(server);
  return server;
};

const lead = 'The calculator could not be loaded: ';
const fromTheSite = "reload the page, or ask whoever runs the site to copy all of the site's files onto it again.";
const visible = (shown) =>
  Object.fromEntries(Object.entries(shown).filter(([k]) => /^(levelBox\d|lockCaption\d|uberBox|attributeBox\d|hitPoints|mana)$/.test(k)));

/** Opens the page; the player presses → on the first slider, which has the focus from the start. */
async function visit(url, { prepare } = {}) {
  const context = await browser.newContext();
  const page = await context.newPage();
  const messages = [];
  page.on('console', (m) => messages.push(`${m.type()}: ${m.text()}`));
  page.on('pageerror', (e) => messages.push(`page error: ${e.message}`));
  await prepare?.(page);
  await page.goto(url);
  await page.waitForFunction(() => document.documentElement.dataset.ready === 'true' || document.documentElement.dataset.failed);
  await page.keyboard.press('ArrowRight');
  return { context, page, messages };
}

const movedOnce = async (page) => {
  const step = Number(await page.locator('#hs_Skill-0').getAttribute('data-arrow-step'));
  const reference = new Reference('.');
  reference.play(...calls.moveBy(0, step));
  return reference;
};

for (const [host, what] of [
  ['octet-stream', 'a server that types the module application/octet-stream'],
  ['subpath', 'a site in a folder of a larger one (/games/vkcalc/)'],
  ['late-window', 'a network that brings the page\'s window 300 ms after its head'],
]) {
  test(`${what}: the calculator works`, async () => {
    const server = await serve(host);
    const { context, page, messages } = await visit(server.url);
    const reference = await movedOnce(page);
    await page.waitForFunction((text) => document.getElementById('txt_skill_lvl-0')?.textContent === text, reference.shown.levelBox0);
    assert.deepEqual(visible(await readShown(page)), visible(reference.shown));
    assert.notEqual(reference.shown.levelBox0, new Reference('.').shown.levelBox0);
    assert.deepEqual(messages, []);
    if (host === 'subpath') {
      // Offline from the folder too: the worker's scope is the folder, and it keeps the copy.
      await waitInPage(page, async () => (await navigator.serviceWorker.ready).scope === location.origin + location.pathname && navigator.serviceWorker.controller !== null);
      await server.close();
      servers.splice(servers.indexOf(server), 1);
      await context.setOffline(true);
      await page.reload();
      await page.waitForFunction(() => document.documentElement.dataset.ready === 'true');
      assert.equal(await page.evaluate(() => document.documentElement.dataset.failed), undefined);
    }
    await context.close();
  });
}

const failures = [
  {
    what: 'a host that lost the module',
    host: 'missing-module',
    text: `${lead}the site did not send its engine (the server answered 404 Not Found); ${fromTheSite}`,
  },
  {
    what: 'a host that lost the page\'s script',
    prepare: (page) => page.route('**/app.js', (r) => r.fulfill({ status: 404, body: 'Not found' })),
    text: `${lead}the site did not send its script; ${fromTheSite}`,
  },
  {
    what: 'a module cut short on its way to the host',
    host: 'damaged-module',
    text: `${lead}its engine arrived damaged; reload the page, or ask whoever runs the site to copy the site's files onto it again, unchanged (as binary files).`,
  },
  {
    what: 'a network that fails while the module comes',
    prepare: (page) => page.route('**/*.wasm', (r) => r.abort('internetdisconnected')),
    text: `${lead}the network failed while its engine was on its way; reload the page once you are online, or ask whoever runs the site whether it is up.`,
  },
  {
    what: 'a browser without WebAssembly',
    prepare: (page) => page.addInitScript(() => delete (/** @type {any} */ (globalThis)).WebAssembly),
    text: `${lead}this browser does not run WebAssembly, which the calculator needs; open the page in a current browser, or ask whoever runs the site which browsers it works in.`,
  },
  {
    what: 'the page opened from the disk',
    file: true,
    text:
      `${lead}the page was opened from the disk, where browsers do not run its engine; open it through a web server instead: ` +
      "run scripts/web.sh in the calculator's sources, or serve this folder with any web server (for example python3 -m http.server in it) " +
      'and open the address it prints.',
  },
];
for (const { what, host, prepare, file, text } of failures) {
  test(`${what}: the window stays as it was, and a message box says why`, async () => {
    const server = file ? undefined : await serve(host);
    const url = file ? pathToFileURL(join(siteDir, 'index.html')).href : server.url;
    const { context, page } = await visit(url, { prepare });
    const box = page.getByRole('dialog', { name: 'VK Calculator' });
    await box.waitFor();
    assert.equal(await page.locator('#message-text').textContent(), text);
    assert.equal(await page.evaluate(() => document.activeElement?.id), 'message-ok');
    assert.deepEqual(visible(await readShown(page)), visible(new Reference('.').shown), 'the window as it was, the key held');
    await page.keyboard.press('Enter');
    await box.waitFor({ state: 'hidden' });
    assert.equal(await page.evaluate(() => document.activeElement?.id), 'hs_Skill-0', 'the focus back where it was');
    await context.close();
  });
}
