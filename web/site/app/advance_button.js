// ">" or ">>": pressed, it advances once on its release; held, it repeats
// (hold.js) from a second after the press until the release, which then
// advances once more, as the window's button does. Mouse (either button;
// only the left one clicks), touch, pen, Space and Enter all hold. A hold
// whose release is lost (the pointer leaves the button or is cancelled, the
// page loses the focus or is hidden) stops at once, with no click.
import { HoldRepeat } from './hold.js';

/**
 * @param {HTMLButtonElement} button
 * @param {() => void} tick one advance of a repeat
 * @param {() => void} click the advance of a click, said to the player
 */
export function wireAdvanceButton(button, tick, click) {
  const hold = new HoldRepeat(tick);
  let pointer = null; // the pointer holding the button, and whether its release clicks
  let key = null; // the key holding it
  const lose = () => {
    hold.stop();
    pointer = null;
    key = null;
    button.classList.remove('held');
  };
  const press = () => {
    hold.start();
    button.classList.add('held');
  };

  button.addEventListener('pointerdown', (e) => {
    if (pointer || key) return;
    e.preventDefault(); // no text selection, no long-touch menu, no native click
    button.focus();
    pointer = { id: e.pointerId, clicks: e.button === 0 };
    press();
  });
  button.addEventListener('pointerup', (e) => {
    if (!pointer || e.pointerId !== pointer.id) return;
    const clicks = pointer.clicks;
    lose();
    if (clicks) click();
  });
  for (const type of ['pointerleave', 'pointercancel']) {
    button.addEventListener(type, (/** @type {PointerEvent} */ e) => {
      if (pointer && e.pointerId === pointer.id) lose();
    });
  }
  button.addEventListener('keydown', (e) => {
    if ((e.key !== ' ' && e.key !== 'Enter') || e.ctrlKey || e.altKey || e.metaKey) return;
    e.preventDefault(); // the native click would come at the wrong moment
    if (e.repeat || pointer || key) return;
    key = e.key;
    press();
  });
  button.addEventListener('keyup', (e) => {
    if (e.key !== key) return;
    e.preventDefault();
    lose();
    click();
  });
  // A click with no press of ours: a screen reader's, or the page's own.
  button.addEventListener('click', (e) => {
    if (e.detail === 0 && !pointer && !key) click();
  });
  button.addEventListener('contextmenu', (e) => e.preventDefault());
  button.addEventListener('blur', lose);
  const win = button.ownerDocument.defaultView;
  win?.addEventListener('blur', lose);
  button.ownerDocument.addEventListener('visibilitychange', () => {
    if (button.ownerDocument.visibilityState === 'hidden') lose();
  });
  return { get holding() { return hold.running; } };
}
