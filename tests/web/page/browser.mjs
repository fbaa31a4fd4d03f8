// What the page's tests share: the built site served on 127.0.0.1 as a
// static host serves it, and Debian's chromium, headless, driven by
// playwright-core with real input. Every wait is for a condition.
import { createRequire } from 'node:module';
import { after, before } from 'node:test';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { serveSite } from '../../../web/serve.mjs';

const root = fileURLToPath(new URL('../../../', import.meta.url));
const require = createRequire(join(root, 'web/package.json'));
const { chromium } = require('playwright-core');

/** The built site's folder: VKCALC_SITE (ctest gives it), or scripts/web.sh's. */
export const siteDir = process.env.VKCALC_SITE ?? join(root, 'build/site/dist');

/**
 * Starts the site's server, as a plain host or one with a fault (web/serve.mjs's hosts); returns
 * the page's address and a stop.
 * @param {Parameters<typeof serveSite>[0]} [dist] @param {Parameters<typeof serveSite>[2]} [host]
 */
export async function startServer(dist = siteDir, host = 'plain') {
  const server = await serveSite(dist, 0, host);
  const { port } = /** @type {import('node:net').AddressInfo} */ (server.address());
  return { url: `http://127.0.0.1:${port}${server.base}`, close: () => new Promise((done) => server.close(done)), server };
}

/**
 * For a test file: the site served and a browser launched before its first
 * test, both stopped after its last; `use` is handed the two.
 * @param {(server: Awaited<ReturnType<typeof startServer>>, browser: import('playwright-core').Browser) => void} use
 */
export function serveAndLaunchForFile(use) {
  let server;
  let browser;
  before(async () => {
    server = await startServer();
    browser = await launchBrowser();
    use(server, browser);
  });
  after(async () => {
    await browser?.close();
    await server?.close();
  });
}

export async function launchBrowser() {
  return chromium.launch({
    executablePath: process.env.VKCALC_CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    args: [
      '--no-sandbox',
      '--disable-gpu',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
      '--no-first-run',
    ],
  });
}

// Every layout shift the page makes from its first paint, kept from before the page's own scripts run.
const recordLayoutShifts = () => {
  const w = /** @type {any} */ (window);
  w.layoutShifts = [];
  new PerformanceObserver((list) => w.layoutShifts.push(...list.getEntries().map((e) => /** @type {any} */ (e).value)))
    .observe({ type: 'layout-shift', buffered: true });
};
export const layoutShifts = (page) =>
  page.evaluate(() => new Promise((settled) => requestAnimationFrame(() => requestAnimationFrame(() => settled(/** @type {any} */ (window).layoutShifts)))));

/**
 * A fresh context and page; every console message and page error is kept,
 * so a test can require there were none, and every layout shift (layoutShifts).
 * @param {import('playwright-core').Browser} browser
 * @param {object} [options] the context's options (viewport, locale, hasTouch...)
 */
export async function openPage(browser, url, options = {}) {
  const context = await browser.newContext({ viewport: { width: 1024, height: 768 }, ...options });
  await context.addInitScript(recordLayoutShifts);
  const page = await context.newPage();
  const messages = [];
  page.on('console', (m) => messages.push(`${m.type()}: ${m.text()}`));
  page.on('pageerror', (e) => messages.push(`page error: ${e.message}`));
  await page.goto(url);
  await page.waitForFunction(() => document.documentElement.dataset.ready === 'true');
  return { context, page, messages };
}

/** Whether the browser draws the logo from a picture at least as large as it is shown. */
export const logoIsSharp = (page) =>
  page.locator('#Image1').evaluate(async (img) => {
    await img.decode();
    const chosen = new Image();
    chosen.src = img.currentSrc;
    await chosen.decode();
    return chosen.naturalWidth >= img.getBoundingClientRect().width * devicePixelRatio;
  });

/** Every text the page shows or says, read as the engine's texts are compared. */
export function readShown(page) {
  return page.evaluate(() => {
    const text = (id) => document.getElementById(id)?.textContent ?? '';
    const attr = (id, name) => document.getElementById(id)?.getAttribute(name) ?? '';
    const shown = {};
    for (let i = 0; i < 4; i++) {
      shown[`levelBox${i}`] = text(`txt_skill_lvl-${i}`);
      shown[`lockCaption${i}`] = attr(`chk_Lock-${i}`, 'data-caption');
      shown[`lockChecked${i}`] = attr(`chk_Lock-${i}`, 'aria-pressed');
      shown[`sliderPosition${i}`] = attr(`hs_Skill-${i}`, 'aria-valuenow');
      shown[`sliderValueInWords${i}`] = attr(`hs_Skill-${i}`, 'aria-valuetext');
      shown[`levelBoxName${i}`] = attr(`txt_skill_lvl-${i}`, 'aria-label');
    }
    shown.uberBox = text('txt_uber');
    shown.uberBoxName = attr('txt_uber', 'aria-label');
    for (let a = 0; a < 3; a++) {
      shown[`attributeBox${a}`] = text(`txt_attributes-${a}`);
      shown[`attributeBoxName${a}`] = attr(`txt_attributes-${a}`, 'aria-label');
    }
    shown.hitPoints = document.querySelector('#lbl_hitpoints .value')?.textContent ?? '';
    shown.mana = document.querySelector('#lbl_mana .value')?.textContent ?? '';
    shown.said = (document.getElementById('announcer')?.textContent ?? '').replace(/\u00a0$/, '');
    return shown;
  });
}

const clockStart = new Date('2026-01-01T00:00:00Z').getTime();

/** Before the page loads: playwright's clock in place of the page's. */
export const installClock = (page) => page.clock.install({ time: clockStart });

/** Once the page is ready: its clock stands still, and moves only by clock.runFor(). */
export const stopClock = (page) => page.clock.pauseAt(clockStart + 3_600_000);

/**
 * Waits until an async condition holds in the page, tried again every 25 ms.
 * (waitForFunction cannot: it takes the promise an async function returns as
 * already true.)
 * @param {import('playwright-core').Page} page @param {() => Promise<unknown>} condition
 */
export const waitInPage = (page, condition) =>
  page.evaluate(`(async () => { const holds = ${condition}; while (!(await holds())) await new Promise((r) => setTimeout(r, 25)); })()`);
