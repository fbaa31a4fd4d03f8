// Where the window's controls belong on the page: the layout table's places
// times the window's scale, the window centred in the viewport. Read by the
// window's layout test in Chromium and by the tests in every engine.
import { readFileSync } from 'node:fs';

export const layout = JSON.parse(readFileSync(process.env.VKCALC_FLOOR_JSON ?? 'build/web/floor.json', 'utf8'));
const px = (twips) => Math.trunc(twips / layout.twipsPerPixel);
export const id = (c) => (c.index < 0 ? c.name : `${c.name}-${c.index}`);
const frames = Object.fromEntries(layout.controls.filter((c) => c.kind === 'frame').map((f) => [f.name, f]));
// A framed control is placed from its frame's outer corner.
const expected = layout.controls.map((c) => {
  const frame = frames[c.container];
  return {
    id: id(c),
    left: px(c.left) + (frame ? px(frame.left) : 0),
    top: px(c.top) + (frame ? px(frame.top) : 0),
    width: px(c.width),
    height: px(c.height),
  };
});
export const focusable = layout.controls
  .filter((c) => ['textBox', 'scrollBar', 'toggleBox', 'pushButton'].includes(c.kind))
  .sort((a, b) => a.tabIndex - b.tabIndex);

export const windowSize = { width: px(layout.clientWidth), height: px(layout.clientHeight) };
/** The window's scale on a viewport: the largest that fits, from 1 to 2.5 times. */
export const scaleFor = ({ width, height }) => Math.min(Math.max(Math.min(width / windowSize.width, height / windowSize.height), 1), 2.5);

/** Every control's place, relative to the window, and the window's box; `page` is anything with evaluate(fn, arg). */
export const placed = (page) =>
  page.evaluate((ids) => {
    // Where CSS zoom is not yet the standard's (no currentCSSZoom: WebKit), a box under zoom is in the
    // element's own unzoomed pixels: times its zoom, the viewport's.
    const ownPixels = !('currentCSSZoom' in Element.prototype);
    const boxOf = (e) => {
      let zoom = 1;
      for (let a = e; ownPixels && a; a = a.parentElement) zoom *= Number(getComputedStyle(a).zoom) || 1;
      const r = e.getBoundingClientRect();
      return { left: r.left * zoom, top: r.top * zoom, right: r.right * zoom, bottom: r.bottom * zoom, width: r.width * zoom, height: r.height * zoom };
    };
    const origin = boxOf(document.getElementById('window'));
    const controls = ids.map((id) => {
      const box = boxOf(document.getElementById(id));
      return { id, left: box.left - origin.left, top: box.top - origin.top, width: box.width, height: box.height };
    });
    return { controls, window: origin };
  }, expected.map((c) => c.id));

/** Where the controls stand against the table times the scale (1 pixel of slack times the scale), inside the viewport and centred. */
export function misplaced({ controls, window }, viewport) {
  const scale = scaleFor(viewport);
  const found = [];
  for (const [k, want] of expected.entries()) {
    for (const side of ['left', 'top', 'width', 'height']) {
      if (Math.abs(controls[k][side] - want[side] * scale) > scale)
        found.push(`${want.id} ${side}: ${controls[k][side].toFixed(2)}, table ${want[side]} x ${scale.toFixed(3)}`);
    }
  }
  for (const side of ['width', 'height'])
    if (Math.abs(window[side] - windowSize[side] * scale) > scale) found.push(`window ${side}: ${window[side]}`);
  if (window.left < 0 || window.top < 0 || window.right > viewport.width + 0.5 || window.bottom > viewport.height + 0.5)
    found.push(`window outside the viewport: ${JSON.stringify(window)}`);
  if (Math.abs(window.left - (viewport.width - window.right)) > 1 || Math.abs(window.top - (viewport.height - window.bottom)) > 1)
    found.push(`window not centred: ${JSON.stringify(window)}`);
  return found;
}
