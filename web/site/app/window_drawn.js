// When the page asks for the engine's module and its script. Normally once the
// window is on the screen with its own resources: its typeface and its logo,
// the page's largest picture, so they take none of the bandwidth the window
// needs. The logo's paint is seen where the browser reports it (Chromium's
// element timing: the frame that shows it has been presented); elsewhere,
// once it is decoded and a frame has passed. Where the browser knows the
// network to be slow (its estimate of the round trip), the module's round
// trip would come on top of the logo's: there they are asked for at the
// window's first frame, and the module's transfer overlaps the logo's. A page
// opened in the background draws nothing, and waits for nothing but its
// resources.

const slowRttMs = 300; // the browser's estimate of the round trip, where it gives one
const paintWaitMs = 2000; // a paint that never comes (a logo off the screen) holds nothing up longer

/** The next frame; none is waited for in a page that is not shown. @param {Document} doc */
const nextFrame = (doc) =>
  new Promise((drawn) => (doc.visibilityState === 'hidden' ? drawn(undefined) : doc.defaultView?.requestAnimationFrame(drawn)));

/** @param {Document} doc */
const logoPainted = (doc) =>
  new Promise((painted) => {
    if (!PerformanceObserver.supportedEntryTypes?.includes('element')) {
      nextFrame(doc).then(() => setTimeout(painted));
      return;
    }
    new PerformanceObserver((list, observer) => {
      if (!list.getEntries().some((entry) => /** @type {any} */ (entry).identifier === 'logo')) return;
      observer.disconnect();
      painted(undefined);
    }).observe({ type: 'element', buffered: true });
  });

/** A network on which the module's round trip alone takes longer than the window's start. @param {Navigator} nav */
const slowNetwork = (nav) => {
  const connection = /** @type {any} */ (nav).connection;
  return connection?.rtt >= slowRttMs || ['slow-2g', '2g', '3g'].includes(connection?.effectiveType);
};

/** @param {Document} doc @param {Promise<unknown>} parsed the window's markup is in */
export async function windowDrawn(doc, parsed) {
  if (doc.defaultView && slowNetwork(doc.defaultView.navigator)) {
    // There the logo is still one round trip away after the first frame: the module's request
    // overlaps its transfer rather than waiting for its paint.
    await parsed;
    if (doc.visibilityState !== 'hidden') await nextFrame(doc).then(() => new Promise((later) => setTimeout(later)));
    return;
  }
  await Promise.all([
    // Asked for by the first frame's layout, as the style has it: a face asked for any earlier
    // (preloaded, or loaded from here) holds Chromium's first paint back until it comes, or for
    // about 90 ms on a slow phone network.
    parsed.then(() => nextFrame(doc)).then(() => doc.fonts?.ready),
    parsed.then(() => /** @type {HTMLImageElement | null} */ (doc.getElementById('Image1'))?.decode()).catch(() => {}),
  ]);
  if (doc.visibilityState === 'hidden') return;
  await Promise.race([logoPainted(doc), new Promise((late) => setTimeout(late, paintWaitMs))]);
}
