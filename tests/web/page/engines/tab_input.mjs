// Real input and waits on a tab of any engine, in the page's own terms: a
// chord pressed, a control clicked, tapped or held at its centre, a
// condition waited for frame by frame. A tab is what the engine drivers
// (chromium.mjs, firefox.mjs, webkit.mjs) open.

/** Presses a chord such as "Control+Shift+z": each key down in order, then up in reverse. */
export function press(tab, chord) {
  const keys = chord.split('+');
  return tab.keys([...keys.map((k) => ['down', k]), ...keys.reverse().map((k) => ['up', k])]);
}

/** The centre of the first element a selector finds, in viewport pixels. */
export async function centre(tab, selector) {
  const box = await boxOf(tab, selector);
  return [box.x + box.width / 2, box.y + box.height / 2];
}

/** The element's box, in viewport pixels, where input lands. */
export const boxOf = (tab, selector) =>
  tab.evaluate((s) => {
    const e = document.querySelector(s);
    if (!e) throw new Error(`nothing matches ${s}`);
    // Where CSS zoom is not yet the standard's (no currentCSSZoom: WebKit), a box under zoom is in the
    // element's own unzoomed pixels: times its zoom, the viewport's.
    const ownPixels = !('currentCSSZoom' in Element.prototype);
    let zoom = 1;
    for (let a = e; ownPixels && a; a = a.parentElement) zoom *= Number(getComputedStyle(a).zoom) || 1;
    const r = e.getBoundingClientRect();
    return { x: r.x * zoom, y: r.y * zoom, width: r.width * zoom, height: r.height * zoom };
  }, selector);

/** A click (kind "mouse", a button 0 or 2) or a tap (kind "touch") at a point or an element's centre. */
export async function click(tab, where, { button = 0, kind = 'mouse' } = {}) {
  const [x, y] = typeof where === 'string' ? await centre(tab, where) : where;
  await tab.pointer(kind, [['move', x, y], ['down', button], ['up', button]]);
}

/**
 * A driver's pointer steps ([move x y], [down], [up]) as one finger's touch, from the driver's
 * own touch start, move and end: a move with no finger down only says where the next one lands.
 */
export function touchSteps({ start, move, end }) {
  let at = [0, 0];
  let touching = false;
  return async (steps) => {
    for (const [what, x, y] of steps) {
      if (what === 'move') at = [x, y];
      if (what === 'down') await start(...at);
      else if (what === 'move' && touching) await move(...at);
      else if (what === 'up') await end();
      touching = what === 'down' || (touching && what !== 'up');
    }
  };
}

/** Puts the focus on an element, as the page's own code would (no input is sent). */
export const focus = (tab, selector) => tab.evaluate((s) => document.querySelector(s).focus(), selector);

/**
 * Waits until fn(arg) in the page gives a truthy value, checking once a frame; returns that value.
 * The deadline is only a failure's, generous for a busy machine.
 */
export async function waitFor(tab, fn, arg, what = String(fn), deadlineMs = 60_000) {
  const end = Date.now() + deadlineMs;
  for (;;) {
    const value = await tab.evaluate(fn, arg);
    if (value) return value;
    if (Date.now() > end) throw new Error(`still waiting for ${what}`);
    await tab.evaluate(() => new Promise((frame) => requestAnimationFrame(() => frame(true))));
  }
}

/** Waits for the page to be ready, its fonts loaded. */
export const ready = (tab) =>
  waitFor(tab, () => document.documentElement.dataset.ready === 'true' && document.fonts.status === 'loaded', undefined, 'the page to be ready');
