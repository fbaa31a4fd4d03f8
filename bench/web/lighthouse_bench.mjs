// Lighthouse 12 (web/package.json) on the page and on its floor (the same
// page without its scripts, floor_site.mjs), side by side, on the mobile
// preset (a phone on slow 4G with a 4 x slower CPU, simulated) and the
// desktop one: first and largest contentful paint, and the four categories'
// scores. Lighthouse simulates the network, so its figures repeat; each is
// still the median of a few runs.
// Usage: node bench/web/lighthouse_bench.mjs [SITE_DIST] [RUNS]
import { createRequire } from 'node:module';
import { rmSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { siteDir, startServer } from '../../tests/web/page/browser.mjs';
import { floorSite } from './floor_site.mjs';

const web = fileURLToPath(new URL('../../web/', import.meta.url));
const require = createRequire(join(web, 'package.json'));
const { default: lighthouse } = await import(require.resolve('lighthouse'));
const { default: desktopConfig } = await import(join(web, 'node_modules/lighthouse/core/config/desktop-config.js'));
const chromeLauncher = await import(require.resolve('chrome-launcher'));

const dist = process.argv[2] ?? siteDir;
const runs = Number(process.argv[3] ?? 3);
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const floorDir = floorSite(dist);
const site = await startServer(dist);
const floor = await startServer(floorDir);
const chrome = await chromeLauncher.launch({
  chromePath: process.env.VKCALC_CHROMIUM ?? '/usr/bin/chromium',
  chromeFlags: ['--headless=new', '--no-sandbox', '--disable-gpu'],
});

const categories = ['performance', 'accessibility', 'best-practices', 'seo'];
async function audit(url, config) {
  const { lhr } = await lighthouse(url, { port: chrome.port, output: 'json', logLevel: 'error' }, config);
  const failing = Object.values(lhr.audits)
    .filter((a) => a.score !== null && a.score < 1 && a.scoreDisplayMode !== 'informative' && a.scoreDisplayMode !== 'manual')
    .map((a) => a.id);
  return {
    fcp: lhr.audits['first-contentful-paint'].numericValue,
    lcp: lhr.audits['largest-contentful-paint'].numericValue,
    scores: categories.map((c) => Math.round((lhr.categories[c].score ?? 0) * 100)),
    failing,
  };
}

for (const [preset, config] of [['mobile', undefined], ['desktop', desktopConfig]]) {
  const figures = { page: [], floor: [] };
  for (let k = 0; k < runs; k++) {
    figures.page.push(await audit(site.url, config));
    figures.floor.push(await audit(floor.url, config));
  }
  const of = (list, key) => median(list.map((r) => r[key]));
  const s = (n) => `${(n / 1000).toFixed(2)} s`;
  for (const key of ['fcp', 'lcp']) {
    const [ours, theirs] = [of(figures.page, key), of(figures.floor, key)];
    console.log(`${preset} ${key.toUpperCase()}: page ${s(ours)}, floor ${s(theirs)}: ${(ours / theirs).toFixed(2)}x`);
  }
  const last = figures.page.at(-1);
  console.log(`${preset} scores (${categories.join(', ')}): ${last.scores.join(' / ')}` +
    (last.failing.length ? `; audits not passed: ${last.failing.join(', ')}` : ''));
}
await chrome.kill();
await site.close();
await floor.close();
rmSync(floorDir, { recursive: true, force: true });
