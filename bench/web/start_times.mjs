// One fresh visit's start, in Chromium: first and largest contentful paint,
// the times the page took input and was ready, and the first accepted
// input's result. The input is a click on a button (the first lock; the bare
// page's one button) dispatched the moment the page says it takes input
// (from the page itself, as a round trip through the browser's input would
// add its own delay), and counted when its result is in the page: the lock
// shown pressed, after the engine took it; the bare page's button marked
// pressed. The page says when all is in through its console: a wait of
// Playwright's own would run its script in the page while the page starts.

/**
 * @param {import('playwright-core').Browser} browser
 * @param {string} url
 * @param {string | null} button the button clicked first; none on the floor, which has no script
 * @param {object} [visit]
 * @param {object} [visit.context] the browser context's options (a phone's viewport)
 * @param {(page: import('playwright-core').Page) => Promise<void>} [visit.prepare] before the visit (throttling)
 */
export async function startTimes(browser, url, button, { context: options = {}, prepare } = {}) {
  const context = await browser.newContext(options);
  const page = await context.newPage();
  await prepare?.(page);
  await page.addInitScript((selector) => {
    const w = /** @type {any} */ (window);
    let painted = false;
    w.largestPaint = NaN;
    const report = () => {
      const started = !selector || (w.firstShown !== undefined && document.documentElement.dataset.ready === 'true');
      if (painted && started && w.largestPaint >= 0) console.log('bench: started');
    };
    new PerformanceObserver((list) => {
      painted ||= list.getEntriesByName('first-contentful-paint').length > 0;
      report();
    }).observe({ type: 'paint', buffered: true });
    // The largest paint is the logo's, where there is one: the page's largest element, drawn last.
    new PerformanceObserver((list) => {
      const entry = /** @type {any} */ (list.getEntries().at(-1));
      if (entry?.url || !document.querySelector('img')) w.largestPaint = entry.startTime;
      report();
    }).observe({ type: 'largest-contentful-paint', buffered: true });
    if (!selector) return;
    new MutationObserver((changes) => {
      for (const change of changes) {
        if (change.attributeName === 'data-accepting') document.querySelector(selector)?.dispatchEvent(new MouseEvent('click', { bubbles: true }));
        else if (change.attributeName !== 'data-ready' && w.firstShown === undefined) w.firstShown = performance.now();
      }
      report();
    }).observe(document, { subtree: true, attributeFilter: ['data-accepting', 'data-ready', 'aria-pressed', 'data-pressed'] });
  }, button);
  const started = page.waitForEvent('console', { predicate: (message) => message.text() === 'bench: started', timeout: 120_000 });
  await page.goto(url, { waitUntil: 'commit' });
  await started;
  const times = await page.evaluate(() => {
    const module = performance.getEntriesByType('resource').find((entry) => entry.name.endsWith('.wasm'));
    return {
      paint: performance.getEntriesByName('first-contentful-paint')[0].startTime,
      largestPaint: /** @type {any} */ (window).largestPaint,
      accepting: performance.getEntriesByName('vkcalc-accepting')[0]?.startTime ?? NaN,
      ready: performance.getEntriesByName('vkcalc-ready')[0]?.startTime ?? NaN,
      input: /** @type {any} */ (window).firstShown ?? NaN,
      moduleStart: module?.startTime ?? NaN,
      moduleEnd: module ? /** @type {PerformanceResourceTiming} */ (module).responseEnd : NaN,
      moduleTransfer: module ? /** @type {PerformanceResourceTiming} */ (module).responseEnd - module.startTime : NaN,
    };
  });
  await context.close();
  return times;
}
