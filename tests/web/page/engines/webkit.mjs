// WebKit: Debian's WebKitWebDriver and its MiniBrowser, headed on a display
// of the test's own, over plain W3C WebDriver. A GTK stylesheet shrinks the
// browser's toolbar, which otherwise keeps the window at least 447 pixels
// wide, so phone widths can be had.
import { mkdtemp, mkdir, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { startDriver, WebDriverSession, webDriverKey } from './webdriver.mjs';

const miniBrowser = process.env.VKCALC_MINIBROWSER ?? '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
const smallToolbar = '* { min-width: 0; min-height: 0; padding: 0; margin: 0; border-width: 0; font-size: 1px; }\n';

/** What a WebDriver touch action reaches the page as (measured: see the tap step). */
export const touchArrivesAs = 'mouse';

export const limits = [
  'WebKitGTK\'s WebDriver hands touch actions to the page as mouse events: touch is tested as the mouse input it becomes',
  'WebKitGTK\'s WebDriver reports no console messages or page errors: they are caught in the page from when it is ready, not those of its loading',
  'W3C WebDriver runs no script before the page\'s own: the window\'s place from the first frame on is checked in Chromium and Firefox, only its place once ready here',
  'MiniBrowser cannot be a touch screen (no pointer or touch emulation: a fine pointer with hover) nor set a pixel ratio (always 1): a touch screen\'s row is checked with the mouse, for the rules any pointer keeps',
];
export const touchScreens = false;
export const runsBeforeThePage = false;

export async function launch({ display }) {
  const config = await mkdtemp(join(tmpdir(), 'vkcalc-webkit-'));
  await mkdir(join(config, 'gtk-3.0'));
  await writeFile(join(config, 'gtk-3.0/gtk.css'), smallToolbar);
  const driver = await startDriver(process.env.VKCALC_WEBKIT_DRIVER ?? 'WebKitWebDriver', [],
    { ...process.env, DISPLAY: display, XDG_CONFIG_HOME: config, HOME: config });
  const sessions = [];
  return {
    async open(url, viewport) {
      const session = await WebDriverSession.create(driver.base, {
        browserName: 'MiniBrowser',
        'webkitgtk:browserOptions': { binary: miniBrowser, args: ['--automation'] },
      });
      sessions.push(session);
      const tab = webKitTab(session);
      await tab.resize(viewport);
      await tab.goto(url);
      return tab;
    },
    async close() {
      for (const s of sessions) await s.command('DELETE', '').catch(() => {});
      await driver.stop();
      await rm(config, { recursive: true, force: true });
    },
  };
}

function webKitTab(session) {
  const tab = {
    evaluate: (fn, arg) => session.evaluate(fn, arg),
    async goto(url) {
      await session.command('POST', '/url', { url });
      // The console as the driver cannot report it: every message and uncaught error from here on.
      await tab.evaluate(() => {
        const w = /** @type {any} */ (window);
        w.consoleKept = [];
        for (const type of ['log', 'info', 'warn', 'error', 'debug']) {
          const original = console[type].bind(console);
          console[type] = (...args) => (w.consoleKept.push(`${type}: ${args.join(' ')}`), original(...args));
        }
        addEventListener('error', (e) => w.consoleKept.push(`page error: ${e.message}`));
        addEventListener('unhandledrejection', (e) => w.consoleKept.push(`page error: ${e.reason}`));
      });
    },
    // The window is the viewport plus the toolbar: sized once, then by what is left over.
    async resize({ width, height }) {
      let inner = await tab.evaluate(() => ({ width: innerWidth, height: innerHeight }));
      for (let tries = 0; tries < 3 && (inner.width !== width || inner.height !== height); tries++) {
        const outer = await session.command('GET', '/window/rect');
        await session.command('POST', '/window/rect', { width: outer.width + width - inner.width, height: outer.height + height - inner.height });
        inner = await tab.evaluate(() => new Promise((r) => requestAnimationFrame(() => r({ width: innerWidth, height: innerHeight }))));
      }
      // Narrower than its toolbar allows, the window stays wider: the caller sees the viewport it got.
    },
    keys: (steps) =>
      session.perform({ type: 'key', id: 'keyboard', actions: steps.map(([what, key]) => ({ type: what === 'down' ? 'keyDown' : 'keyUp', value: webDriverKey(key) })) }),
    pointer: (kind, steps) =>
      session.perform({
        type: 'pointer',
        id: kind,
        parameters: { pointerType: kind },
        actions: steps.map(([what, a, b]) =>
          what === 'move'
            ? { type: 'pointerMove', origin: 'viewport', x: Math.round(a), y: Math.round(b), duration: 0 }
            : { type: what === 'down' ? 'pointerDown' : 'pointerUp', button: a ?? 0 }),
      }),
    async screenshot(path) {
      await writeFile(path, Buffer.from(await session.command('GET', '/screenshot'), 'base64'));
    },
    messages: () => tab.evaluate(() => /** @type {any} */ (window).consoleKept),
    close: () => session.command('DELETE', ''),
  };
  return tab;
}
