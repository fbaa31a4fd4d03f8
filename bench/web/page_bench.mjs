// The page's figures, measured in Debian's chromium on this machine:
// - bytes on a first visit (what crossed the network, gzip as served, the
//   service worker's precache included), and the files' own sizes;
// - first paint and first accepted input against the floor, the same page's
//   markup and style served without its scripts (what any page that draws
//   this window pays), and against a bare page with one button, as medians
//   of fresh visits to the three in turn. The first input is a click on a
//   button (the first lock; the bare page's one button) dispatched the
//   moment the page says it takes input, and counted when its result is in
//   the page: the lock shown pressed, after the engine took it; the bare
//   page's button marked pressed. It is set against the floor's first paint,
//   as the floor takes no input. The times the page took input and was
//   ready (engine loaded, handlers attached) are printed beside it;
// - main-thread time from a key press on a slider to the updated texts, as
//   the median and 95th percentile of real key presses.
// Usage: node bench/web/page_bench.mjs [SITE_DIST] [VISITS]
import { rmSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { launchBrowser, siteDir, startServer } from '../../tests/web/page/browser.mjs';
import { floorSite } from './floor_site.mjs';

const dist = process.argv[2] ?? siteDir;
const visits = Number(process.argv[3] ?? 21);
const bareDir = join(fileURLToPath(new URL('.', import.meta.url)), 'bare');
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const percentile = (xs, p) => [...xs].sort((a, b) => a - b)[Math.min(xs.length - 1, Math.floor(xs.length * p))];

const floorDir = floorSite(dist);

const site = await startServer(dist);
const floor = await startServer(floorDir);
const bare = await startServer(bareDir);
const browser = await launchBrowser();

// Counted by the server: the page, its files and the worker's precache (revalidations cost nothing).
async function firstVisitBytes() {
  const context = await browser.newContext();
  const page = await context.newPage();
  const before = site.server.sentBytes;
  await page.goto(site.url);
  await page.waitForFunction(async () => {
    const registration = await navigator.serviceWorker.ready;
    return registration.active?.state === 'activated' && document.documentElement.dataset.ready === 'true';
  });
  const transferred = site.server.sentBytes - before;
  await context.close();
  return transferred;
}

/** @param {string} url @param {string | null} button the button clicked first; none on the floor, which has no script */
async function startTimes(url, button) {
  const context = await browser.newContext();
  const page = await context.newPage();
  // A click on a button at the moment the page says it takes input (from
  // here, as a round trip through the browser's input would add its own
  // delay to both pages), and the time its result is in the page. The page
  // says when all is in through its console: a wait of Playwright's own would
  // run its script in the page while the page still starts.
  await page.addInitScript((selector) => {
    const w = /** @type {any} */ (window);
    let painted = false;
    const report = () => {
      const started = !selector || (w.firstShown !== undefined && document.documentElement.dataset.ready === 'true');
      if (painted && started) console.log('bench: started');
    };
    new PerformanceObserver((list) => {
      painted ||= list.getEntriesByName('first-contentful-paint').length > 0;
      report();
    }).observe({ type: 'paint', buffered: true });
    if (!selector) return;
    new MutationObserver((changes) => {
      for (const change of changes) {
        if (change.attributeName === 'data-accepting') document.querySelector(selector)?.dispatchEvent(new MouseEvent('click', { bubbles: true }));
        else if (change.attributeName !== 'data-ready' && w.firstShown === undefined) w.firstShown = performance.now();
      }
      report();
    }).observe(document, { subtree: true, attributeFilter: ['data-accepting', 'data-ready', 'aria-pressed', 'data-pressed'] });
  }, button);
  const started = page.waitForEvent('console', { predicate: (message) => message.text() === 'bench: started' });
  await page.goto(url, { waitUntil: 'commit' });
  await started;
  const times = await page.evaluate(() => ({
    paint: performance.getEntriesByName('first-contentful-paint')[0].startTime,
    accepting: performance.getEntriesByName('vkcalc-accepting')[0]?.startTime ?? NaN,
    ready: performance.getEntriesByName('vkcalc-ready')[0]?.startTime ?? NaN,
    input: /** @type {any} */ (window).firstShown ?? NaN,
  }));
  await context.close();
  return times;
}

async function inputToTexts(presses) {
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(site.url);
  await page.waitForFunction(() => document.documentElement.dataset.ready === 'true');
  await page.evaluate(() => {
    const w = /** @type {any} */ (window);
    w.inputTimes = [];
    // Captured first on the window, then last, after the page's own handlers.
    window.addEventListener('keydown', () => (w.inputStart = performance.now()), true);
    window.addEventListener('keydown', () => w.inputTimes.push(performance.now() - w.inputStart));
  });
  await page.locator('#hs_Skill-0').focus();
  for (let k = 0; k < presses; k++) await page.keyboard.press('ArrowRight');
  const times = await page.evaluate(() => /** @type {any} */ (window).inputTimes);
  const shown = await page.locator('#txt_skill_lvl-0').textContent();
  await context.close();
  return { times, shown };
}

const bytes = await firstVisitBytes();
const ours = [];
const floors = [];
const theirs = [];
for (let k = 0; k < visits; k++) {
  ours.push(await startTimes(site.url, '#chk_Lock-0'));
  floors.push(await startTimes(floor.url, null));
  theirs.push(await startTimes(bare.url, '#only'));
}
const input = await inputToTexts(500);
await browser.close();
await site.close();
await floor.close();
await bare.close();
rmSync(floorDir, { recursive: true, force: true });

const kib = (n) => `${(n / 1024).toFixed(1)} KiB`;
const ms = (n) => `${n.toFixed(1)} ms`;
const of = (runs, key) => median(runs.map((t) => t[key]));
const against = (value, what, base) => `${what} ${ms(base)}: ${(value / base).toFixed(2)}x`;
const [paint, floorPaint, barePaint] = [of(ours, 'paint'), of(floors, 'paint'), of(theirs, 'paint')];
console.log(`first visit: ${kib(bytes)} over the network, the service worker's precache included`);
console.log(`first paint (medians of ${visits}): ${ms(paint)}; ${against(paint, 'floor', floorPaint)}; ${against(paint, 'bare page', barePaint)}`);
const firstInput = of(ours, 'input');
console.log(
  `first accepted input (a click as soon as the page takes input, result in the page): ${ms(firstInput)}; ` +
    `${against(firstInput, "floor's first paint", floorPaint)}; ${against(firstInput, "bare page's input", of(theirs, 'input'))}`,
);
console.log(`  input taken ${ms(of(ours, 'accepting'))}, engine ready ${ms(of(ours, 'ready'))}`);
console.log(
  `key press to updated texts: median ${input.times.length ? median(input.times).toFixed(3) : '?'} ms, ` +
    `95th percentile ${percentile(input.times, 0.95).toFixed(3)} ms over ${input.times.length} presses (Melee at ${input.shown})`,
);
