// Input made while the engine's module and the page's script still load,
// held from the page's head on. The window is already painted from the
// HTML, so a player may press an arrow key or click a lock before the page
// can answer: those presses and clicks are held here, kept
// from the browser's own handling, and handed to the page's handlers, in
// order, once they are attached. The page then applies them through the
// engine as any other input. Tab still moves the focus at once, and Space
// and Enter still make a button's click (which is held); a shortcut with
// Ctrl, Alt or Meta and a pointer held on a slider are not held.

// The keys the sliders answer, alone.
const heldKeys = new Set(['ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown', 'PageUp', 'PageDown', 'Home', 'End']);

export class EarlyInput {
  /** @param {Window} win @param {Document} doc whose #window holds the window's controls, once parsed */
  constructor(win, doc) {
    this.win = win;
    /** @type {Event[]} */
    this.held = [];
    /** @type {Set<string>} keys whose press was held, so their release is held too */
    this.down = new Set();
    /** @param {Event} e */
    this.hold = (e) => {
      if (!this.holds(e, doc.getElementById('window'))) return;
      e.preventDefault();
      e.stopImmediatePropagation();
      this.held.push(e);
    };
    for (const type of ['keydown', 'keyup', 'click']) win.addEventListener(type, this.hold, true);
  }

  /** @param {Event} e @param {HTMLElement | null} surface */
  holds(e, surface) {
    if (e instanceof KeyboardEvent) {
      if (e.type === 'keyup') return this.down.delete(e.key);
      if (!heldKeys.has(e.key) || e.ctrlKey || e.altKey || e.metaKey) return false;
      this.down.add(e.key);
      return true;
    }
    const target = /** @type {Element} */ (e.target);
    return target instanceof Element && surface !== null && surface.contains(target) && target.closest('button') !== null;
  }

  /** Stops holding, and hands what was held to the handlers now attached. */
  release() {
    for (const type of ['keydown', 'keyup', 'click']) this.win.removeEventListener(type, this.hold, true);
    const held = this.held;
    this.held = [];
    for (const e of held) {
      const target = /** @type {EventTarget} */ (e.target);
      if (e instanceof KeyboardEvent) {
        target.dispatchEvent(new KeyboardEvent(e.type, {
          key: e.key, code: e.code, location: e.location, repeat: e.repeat,
          shiftKey: e.shiftKey, bubbles: true, cancelable: true, composed: true,
        }));
      } else {
        // As a click with no press of the page's own: a screen reader's, or a replayed one.
        target.dispatchEvent(new MouseEvent('click', { bubbles: true, cancelable: true, composed: true, detail: 0 }));
      }
    }
    return held.length;
  }
}
