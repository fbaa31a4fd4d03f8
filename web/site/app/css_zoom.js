// The window's CSS zoom as each engine reports it. Where zoom is the
// standard's (Element.currentCSSZoom: Chromium, Firefox), boxes and pointer
// events are both in the viewport's pixels. WebKit's older zoom gives the
// box of an element under zoom in that element's own pixels, while pointer
// events stay in the viewport's.
const boxesInOwnPixels = !('currentCSSZoom' in Element.prototype);

/** The scale an element is drawn at: its own zoom times every zoom above it. */
export function drawnScale(element) {
  const standard = /** @type {{ currentCSSZoom?: number }} */ (element).currentCSSZoom;
  if (standard !== undefined) return standard;
  let zoom = 1;
  for (let a = /** @type {Element | null} */ (element); a; a = a.parentElement) zoom *= Number(getComputedStyle(a).getPropertyValue('zoom')) || 1;
  return zoom;
}

/** A viewport x or y (a pointer's) in the pixels the element's boxes are given in. */
export const inBoxPixels = (length, element) => (boxesInOwnPixels ? length / drawnScale(element) : length);

/** An element's box in the viewport's pixels, as drawn. */
export function viewportBox(element) {
  const box = element.getBoundingClientRect();
  const k = boxesInOwnPixels ? drawnScale(element) : 1;
  return { left: box.left * k, top: box.top * k, right: box.right * k, bottom: box.bottom * k, width: box.width * k, height: box.height * k };
}
