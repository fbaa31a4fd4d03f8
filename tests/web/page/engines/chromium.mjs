// Chromium: Debian's chromium through playwright-core, as the page's other
// tests drive it, here behind the same small surface as Firefox and WebKit.
import { launchBrowser } from '../browser.mjs';
import { touchSteps } from './tab_input.mjs';

export const limits = [];
export const touchScreens = true;
export const runsBeforeThePage = true;

export async function launch() {
  const browser = await launchBrowser();
  return {
    async open(url, viewport, { touch = false, pixelRatio = 1, beforeThePage } = {}) {
      const context = await browser.newContext({ viewport, hasTouch: touch, isMobile: touch, deviceScaleFactor: pixelRatio });
      if (beforeThePage) await context.addInitScript(beforeThePage);
      const page = await context.newPage();
      const messages = [];
      page.on('console', (m) => messages.push(`${m.type()}: ${m.text()}`));
      page.on('pageerror', (e) => messages.push(`page error: ${e.message}`));
      await context.grantPermissions(['clipboard-read', 'clipboard-write']);
      const cdp = await context.newCDPSession(page);
      await page.goto(url);
      return chromiumTab(page, cdp, messages, context);
    },
    close: () => browser.close(),
  };
}

const buttons = ['left', 'middle', 'right'];

function chromiumTab(page, cdp, messages, context) {
  const touch = (type, x, y) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: type === 'touchEnd' ? [] : [{ x, y }] });
  const finger = touchSteps({
    start: (x, y) => touch('touchStart', x, y),
    move: (x, y) => touch('touchMove', x, y),
    end: () => touch('touchEnd'),
  });
  return {
    evaluate: (fn, arg) => page.evaluate(fn, arg),
    goto: (url) => page.goto(url),
    async keys(steps) {
      for (const [what, key] of steps) await (what === 'down' ? page.keyboard.down(key) : page.keyboard.up(key));
    },
    async pointer(kind, steps) {
      if (kind === 'touch') return finger(steps);
      for (const [what, a, b] of steps) await (what === 'move' ? page.mouse.move(a, b) : page.mouse[what]({ button: buttons[a ?? 0] }));
    },
    screenshot: (path) => page.screenshot({ path }),
    messages: async () => messages,
    // Headless, it has no desktop clipboard: the page's own clipboard, as the other tests read it.
    clipboard: {
      read: () => page.evaluate(() => navigator.clipboard.readText()).then((text) => Buffer.from(text)),
      write: (text) => page.evaluate((t) => navigator.clipboard.writeText(t), text),
    },
    close: () => context.close(),
  };
}
