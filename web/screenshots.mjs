// The README's pictures of the page: on a 1366 x 768 laptop (the window, as
// docs/screenshot.png shows it, fitted to the screen), on a phone upright and on a phone held
// sideways, in the state the desktop's screenshot shows (Melee at 0.21, Ranged locked), opened
// from a link.
// Usage: node web/screenshots.mjs [SITE_DIST]   (writes docs/web-desktop.png, web-phone.png, web-sideways.png)
import { readFile } from 'node:fs/promises';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { launchBrowser, siteDir, startServer } from '../tests/web/page/browser.mjs';
import { loadCalculatorModule } from './engine/calculator.js';

const dist = process.argv[2] ?? siteDir;
const docs = fileURLToPath(new URL('../docs/', import.meta.url));
const engine = await loadCalculatorModule(await readFile(join(dist, 'engine/vkcalc_engine.wasm')));
const plan = engine.createCalculator('.');
plan.moveSlider(0, 21);
plan.setLock(1, true);

const server = await startServer(dist);
const browser = await launchBrowser();
for (const [file, options, whole] of [
  ['web-desktop.png', { viewport: { width: 1366, height: 768 } }, false],
  ['web-phone.png', { viewport: { width: 360, height: 640 }, deviceScaleFactor: 1, hasTouch: true, isMobile: true }, true],
  ['web-sideways.png', { viewport: { width: 734, height: 343 }, deviceScaleFactor: 1, hasTouch: true, isMobile: true }, false],
]) {
  const context = await browser.newContext(options);
  const page = await context.newPage();
  await page.goto(`${server.url}#${plan.planCode()}`);
  await page.waitForFunction(() => document.documentElement.dataset.ready === 'true' && document.fonts.status === 'loaded');
  await page.screenshot({ path: join(docs, file), fullPage: whole });
  await context.close();
}
await browser.close();
await server.close();
console.log(`docs/web-desktop.png, docs/web-phone.png, docs/web-sideways.png`);
