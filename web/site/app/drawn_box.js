// Boxes as they are drawn, in the viewport's CSS pixels (those of pointer
// events), whatever CSS zoom the window is drawn at. An engine with the
// standard zoom (it has currentCSSZoom) gives getBoundingClientRect() so
// already; WebKit's older zoom gives a zoomed element's box in its own
// unzoomed pixels, while its pointer events stay in the viewport's.

const standardZoom = typeof Element !== 'undefined' && 'currentCSSZoom' in Element.prototype;

/** The zoom an element is drawn at: its own times every ancestor's. @param {Element} element */
export function zoomOf(element) {
  if (standardZoom) return /** @type {{ currentCSSZoom: number }} */ (/** @type {unknown} */ (element)).currentCSSZoom;
  let zoom = 1;
  for (let e = element; e; e = e.parentElement) zoom *= Number(getComputedStyle(e).getPropertyValue('zoom')) || 1;
  return zoom;
}

/** An element's box as drawn, in the viewport's pixels. @param {Element} element */
export function drawnBox(element) {
  const box = element.getBoundingClientRect();
  if (standardZoom) return box;
  const k = zoomOf(element);
  return new DOMRect(box.x * k, box.y * k, box.width * k, box.height * k);
}
