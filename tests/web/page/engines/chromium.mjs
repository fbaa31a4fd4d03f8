// Chromium: Debian's chromium through playwright-core, as the page's other
// tests drive it, here behind the same small surface as Firefox and WebKit.
import { launchBrowser } from '../browser.mjs';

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
  let at = [0, 0];
  let touching = false;
  const touch = (type) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: type === 'touchEnd' ? [] : [{ x: at[0], y: at[1] }] });
  return {
    evaluate: (fn, arg) => page.evaluate(fn, arg),
    goto: (url) => page.goto(url),
    async keys(steps) {
      for (const [what, key] of steps) await (what === 'down' ? page.keyboard.down(key) : page.keyboard.up(key));
    },
    async pointer(kind, steps) {
      for (const [what, a, b] of steps) {
        if (what === 'move') at = [a, b];
        if (kind === 'touch') {
          if (what === 'down') await touch('touchStart');
          else if (what === 'move' && touching) await touch('touchMove');
          else if (what === 'up') await touch('touchEnd');
          touching = what === 'down' || (touching && what !== 'up');
        } else if (what === 'move') await page.mouse.move(a, b);
        else await page.mouse[what]({ button: buttons[a ?? 0] });
      }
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
