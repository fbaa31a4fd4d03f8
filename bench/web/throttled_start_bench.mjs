// The page's start on a slow phone network, in Chromium throttled through the
// DevTools protocol as Lighthouse's mobile preset throttles a real browser
// (slow 4G: 562.5 ms a request, 1.47 Mbit/s down; a 4 x slower CPU; a
// 412 x 823 phone at 1.75 x), against its floor (the same page without its
// scripts, floor_site.mjs): first and largest contentful paint side by side,
// and the first accepted input's result against the floor's largest paint
// plus the module's own transfer time on that network (Lighthouse gives no
// input figure). Medians of fresh visits to the two in turn.
// Usage: node bench/web/throttled_start_bench.mjs [SITE_DIST] [VISITS]
import { rmSync } from 'node:fs';
import { launchBrowser, siteDir, startServer } from '../../tests/web/page/browser.mjs';
import { floorSite } from './floor_site.mjs';
import { startTimes } from './start_times.mjs';

const dist = process.argv[2] ?? siteDir;
const visits = Number(process.argv[3] ?? 7);
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// Lighthouse 12's throttling of a real browser on its mobile preset (its constants.js).
const rttMs = 150;
const throughputKbps = 1638.4;
const network = {
  offline: false,
  latency: rttMs * 3.75,
  downloadThroughput: (throughputKbps * 0.9 * 1024) / 8,
  uploadThroughput: (675 * 0.9 * 1024) / 8,
};
const phone = { viewport: { width: 412, height: 823 }, deviceScaleFactor: 1.75, isMobile: true, hasTouch: true };
/** @param {import('playwright-core').Page} page */
async function throttle(page) {
  const session = await page.context().newCDPSession(page);
  await session.send('Network.enable');
  await session.send('Network.emulateNetworkConditions', network);
  await session.send('Emulation.setCPUThrottlingRate', { rate: 4 });
}

const floorDir = floorSite(dist);
const site = await startServer(dist);
const floor = await startServer(floorDir);
const browser = await launchBrowser();
const ours = [];
const floors = [];
for (let k = 0; k < visits; k++) {
  ours.push(await startTimes(browser, site.url, '#chk_Lock-0', { context: phone, prepare: throttle }));
  floors.push(await startTimes(browser, floor.url, null, { context: phone, prepare: throttle }));
}
await browser.close();
await site.close();
await floor.close();
rmSync(floorDir, { recursive: true, force: true });

const of = (runs, key) => median(runs.map((t) => t[key]));
const s = (n) => `${(n / 1000).toFixed(3)} s`;
for (const [key, name] of [['paint', 'first contentful paint'], ['largestPaint', 'largest contentful paint']])
  console.log(`${name} (medians of ${visits}): page ${s(of(ours, key))}, floor ${s(of(floors, key))}: ${(of(ours, key) / of(floors, key)).toFixed(2)}x`);
const goal = of(floors, 'largestPaint') + of(ours, 'moduleTransfer');
console.log(
  `first accepted input's result: ${s(of(ours, 'input'))}; the floor's largest paint plus the module's transfer ` +
    `(${s(of(ours, 'moduleTransfer'))}): ${s(goal)}: ${(of(ours, 'input') / goal).toFixed(2)}x`,
);
console.log(`  input taken ${s(of(ours, 'accepting'))}; the module asked for ${s(of(ours, 'moduleStart'))}, in ${s(of(ours, 'moduleEnd'))}; engine ready ${s(of(ours, 'ready'))}`);
