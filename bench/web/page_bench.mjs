// The page's figures, measured in Debian's chromium on this machine:
// - bytes on a first visit (what crossed the network, gzip as served, the
//   service worker's precache included), and the files' own sizes;
// - first paint and first accepted input against the floor, the same page's
//   markup and style served without its scripts (what any page that draws
//   this window pays), and against a bare page with one button, as medians
//   of fresh visits to the three in turn (start_times.mjs). The first
//   accepted input is set against the floor's first paint, as the floor takes
//   no input. The times the page took input and was ready (engine loaded,
//   handlers attached) are printed beside it;
// - main-thread time from a key press on a slider to the updated texts, as
//   the median and 95th percentile of real key presses.
// Usage: node bench/web/page_bench.mjs [SITE_DIST] [VISITS]
import { rmSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { launchBrowser, siteDir, startServer, waitInPage } from '../../tests/web/page/browser.mjs';
import { floorSite } from './floor_site.mjs';
import { startTimes } from './start_times.mjs';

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
  await waitInPage(page, async () => {
    const registration = await navigator.serviceWorker.ready;
    return registration.active?.state === 'activated' && document.documentElement.dataset.ready === 'true';
  });
  const transferred = site.server.sentBytes - before;
  await context.close();
  return transferred;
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
  ours.push(await startTimes(browser, site.url, '#chk_Lock-0'));
  floors.push(await startTimes(browser, floor.url, null));
  theirs.push(await startTimes(browser, bare.url, '#only'));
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
