// Firefox: Debian's firefox-esr over WebDriver BiDi with puppeteer-core,
// headed on a display of the test's own, so its input is real. Each page is
// a new tab: the first tab of an automated Firefox never has the focus.
import { createRequire } from 'node:module';
import { writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { touchSteps } from './tab_input.mjs';

const root = fileURLToPath(new URL('../../../../', import.meta.url));
const puppeteer = createRequire(join(root, 'web/package.json'))('puppeteer-core');

export const limits = [];
export const touchScreens = true;
export const runsBeforeThePage = true;

// A touch screen's Firefox: its pointer coarse with no hover (Firefox's own pointer capability flags: coarse is 1).
const touchScreenPrefs = { 'ui.primaryPointerCapabilities': 1, 'ui.allPointerCapabilities': 1, 'dom.w3c_touch_events.enabled': 1 };

export async function launch({ display }) {
  const start = (prefs) =>
    puppeteer.launch({
      browser: 'firefox',
      executablePath: process.env.VKCALC_FIREFOX ?? '/usr/bin/firefox-esr',
      headless: false,
      env: { ...process.env, DISPLAY: display },
      defaultViewport: null,
      extraPrefsFirefox: prefs,
    });
  const browser = await start({});
  let touchBrowser; // started at the first page that wants a touch screen
  return {
    async open(url, viewport, { touch = false, pixelRatio = 1, beforeThePage } = {}) {
      if (touch) touchBrowser ??= await start(touchScreenPrefs);
      const page = await (touch ? touchBrowser : browser).newPage();
      const messages = [];
      page.on('console', (m) => messages.push(`${m.type()}: ${m.text()}`));
      page.on('pageerror', (e) => messages.push(`page error: ${e.message}`));
      const tab = firefoxTab(page, messages);
      await page.setViewport({ ...viewport, deviceScaleFactor: pixelRatio });
      if (beforeThePage) await page.evaluateOnNewDocument(beforeThePage);
      await tab.goto(url);
      return tab;
    },
    async close() {
      await touchBrowser?.close();
      await browser.close();
    },
  };
}

const buttons = ['left', 'middle', 'right'];
const bidiKey = (name) => (name === 'Space' ? ' ' : name); // BiDi takes the space as its character

function firefoxTab(page, messages) {
  const finger = touchSteps({
    start: (x, y) => page.touchscreen.touchStart(x, y),
    move: (x, y) => page.touchscreen.touchMove(x, y),
    end: () => page.touchscreen.touchEnd(),
  });
  return {
    evaluate: (fn, arg) => page.evaluate(fn, arg),
    goto: (url) => page.goto(url),
    async keys(steps) {
      for (const [what, key] of steps) await (what === 'down' ? page.keyboard.down(bidiKey(key)) : page.keyboard.up(bidiKey(key)));
    },
    async pointer(kind, steps) {
      if (kind === 'touch') return finger(steps);
      for (const [what, a, b] of steps) await (what === 'move' ? page.mouse.move(a, b) : page.mouse[what]({ button: buttons[a ?? 0] }));
    },
    screenshot: (path) => page.screenshot({ path }),
    messages: async () => messages,
    close: () => page.close(),
  };
}
