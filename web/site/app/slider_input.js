// A skill slider's input, as the window's scroll bar takes it: the thumb
// dragged, an arrow (a hundredth) or the track (a tenth, towards the
// pointer) pressed and held, the wheel (down raises), and the keys of a
// Windows scroll bar. Each move goes to the engine, which decides what it
// does; the page only shows the result.

import { drawnBox } from './drawn_box.js';

// The toolkit's own timing and steps, not the calculator's rules.
const repeatDelayMs = 500;
const repeatMs = 50;
const wheelStep = 3; // hundredths a notch: three lines, as the desktop scrolls

/**
 * @param {HTMLElement} slider
 * @param {number} skill
 * @param {{ arrowStep: number, trackStep: number, maximum: number }} steps
 * @param {(skill: number, position: number) => void} move
 * @param {(skill: number) => number} positionOf
 */
export function wireSlider(slider, skill, steps, move, positionOf) {
  const thumb = /** @type {HTMLElement} */ (slider.querySelector('.thumb'));
  const track = /** @type {HTMLElement} */ (slider.querySelector('.track'));
  let repeat = 0;
  let drag = null;
  const stopRepeat = () => {
    clearTimeout(repeat);
    repeat = 0;
  };
  const by = (delta) => move(skill, positionOf(skill) + delta);

  // Repeats an action while the pointer stays down, as a held arrow or track does.
  const pressAndRepeat = (action) => {
    if (!action()) return;
    const again = () => {
      repeat = setTimeout(again, repeatMs);
      if (!action()) stopRepeat();
    };
    repeat = setTimeout(again, repeatDelayMs);
  };

  slider.addEventListener('pointerdown', (e) => {
    if (e.button !== 0) return;
    e.preventDefault();
    slider.focus();
    slider.setPointerCapture(e.pointerId);
    const target = /** @type {Element} */ (e.target);
    if (target.closest('.arrow-lower')) pressAndRepeat(() => (by(-steps.arrowStep), true));
    else if (target.closest('.arrow-higher')) pressAndRepeat(() => (by(steps.arrowStep), true));
    else if (target === thumb) {
      drag = { pointerId: e.pointerId, grab: e.clientX - drawnBox(thumb).left };
    } else {
      // The track pages towards the pointer until the thumb is under it.
      const pointerX = e.clientX;
      pressAndRepeat(() => {
        const box = drawnBox(thumb);
        if (pointerX < box.left) by(-steps.trackStep);
        else if (pointerX >= box.right) by(steps.trackStep);
        else return false;
        return true;
      });
    }
  });
  slider.addEventListener('pointermove', (e) => {
    if (!drag || e.pointerId !== drag.pointerId) return;
    const trackBox = drawnBox(track);
    const span = trackBox.width - drawnBox(thumb).width; // drawn sizes: the window may be scaled
    const at = e.clientX - drag.grab - trackBox.left;
    move(skill, Math.round((Math.min(Math.max(at, 0), span) / span) * steps.maximum));
  });
  const release = () => {
    stopRepeat();
    drag = null;
  };
  for (const type of ['pointerup', 'pointercancel', 'lostpointercapture']) slider.addEventListener(type, release);
  slider.addEventListener('blur', release);

  slider.addEventListener('wheel', (e) => {
    e.preventDefault();
    if (e.deltaY === 0) return;
    const notches = Math.max(1, Math.round(Math.abs(e.deltaY) / 100));
    by(Math.sign(e.deltaY) * Math.min(notches * wheelStep, steps.trackStep));
  }, { passive: false });

  const keys = {
    ArrowLeft: () => by(-steps.arrowStep),
    ArrowUp: () => by(-steps.arrowStep),
    ArrowRight: () => by(steps.arrowStep),
    ArrowDown: () => by(steps.arrowStep),
    PageUp: () => by(-steps.trackStep),
    PageDown: () => by(steps.trackStep),
    Home: () => move(skill, 0),
    End: () => move(skill, steps.maximum),
  };
  slider.addEventListener('keydown', (e) => {
    const action = keys[e.key];
    if (!action || e.ctrlKey || e.altKey || e.metaKey) return;
    e.preventDefault();
    action();
  });
}
