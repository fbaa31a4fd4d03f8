// The page's figures, measured in Debian's chromium on this machine:
// - bytes on a first visit (what crossed the network, gzip as served, the
//   service worker's precache included), and the files' own sizes;
// - first paint and first accepted input (the page's handlers attached),
//   against a bare page with one button served the same way, as medians of
//   alternating fresh visits;
// - main-thread time from a key press on a slider to the updated texts, as
//   the median and 95th percentile of real key presses.
// Usage: node bench/web/page_bench.mjs [SITE_DIST] [VISITS]
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { launchBrowser, siteDir, startServer } from '../../tests/web/page/browser.mjs';

const dist = process.argv[2] ?? siteDir;
const visits = Number(process.argv[3] ?? 21);
const bareDir = join(fileURLToPath(new URL('.', import.meta.url)), 'bare');
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const percentile = (xs, p) => [...xs].sort((a, b) => a - b)[Math.min(xs.length - 1, Math.floor(xs.length * p))];

const site = await startServer(dist);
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

async function startTimes(url) {
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => document.documentElement.dataset.ready === 'true');
  const times = await page.evaluate(() => ({
    paint: performance.getEntriesByName('first-contentful-paint')[0]?.startTime ?? NaN,
    ready: performance.getEntriesByName('vkcalc-ready')[0]?.startTime ?? NaN,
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
  const shown = await page.locator('#txt_skill_lvl-0').inputValue();
  await context.close();
  return { times, shown };
}

const bytes = await firstVisitBytes();
const ours = [];
const theirs = [];
for (let k = 0; k < visits; k++) {
  ours.push(await startTimes(site.url));
  theirs.push(await startTimes(bare.url));
}
const input = await inputToTexts(500);
await browser.close();
await site.close();
await bare.close();

const kib = (n) => `${(n / 1024).toFixed(1)} KiB`;
const ms = (n) => `${n.toFixed(1)} ms`;
const paint = [median(ours.map((t) => t.paint)), median(theirs.map((t) => t.paint))];
const ready = [median(ours.map((t) => t.ready)), median(theirs.map((t) => t.ready))];
console.log(`first visit: ${kib(bytes)} over the network, the service worker's precache included`);
console.log(`first paint: ${ms(paint[0])}, bare page ${ms(paint[1])}: ${(paint[0] / paint[1]).toFixed(2)}x (medians of ${visits})`);
console.log(`first accepted input: ${ms(ready[0])}, bare page ${ms(ready[1])}: ${(ready[0] / ready[1]).toFixed(2)}x`);
console.log(
  `key press to updated texts: median ${input.times.length ? median(input.times).toFixed(3) : '?'} ms, ` +
    `95th percentile ${percentile(input.times, 0.95).toFixed(3)} ms over ${input.times.length} presses (Melee at ${input.shown})`,
);
