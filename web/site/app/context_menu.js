// The window's context menu: opened by the right button, a long touch, the
// Menu key or Shift+F10; Undo and Redo greyed out when there is nothing to
// take back or give again. Opened from the keyboard it starts on its first
// entry that can be chosen, as the window's does; arrows, Home, End, Enter,
// Space and Escape work in it, and it closes when anything else is pressed.
import { drawnBox, zoomOf } from './drawn_box.js';

const longTouchMs = 500;
const touchSlop = 10;

export class ContextMenu {
  /**
   * @param {HTMLElement} menu
   * @param {(command: string) => boolean} available
   * @param {(command: string) => void} run
   */
  constructor(menu, available, run) {
    this.menu = menu;
    this.available = available;
    this.run = run;
    this.returnFocus = null;
    this.items = /** @type {HTMLElement[]} */ ([...menu.querySelectorAll('[role="menuitem"]')]);
    menu.addEventListener('click', (e) => {
      const item = /** @type {HTMLElement | null} */ (/** @type {Element} */ (e.target).closest('[role="menuitem"]'));
      if (item) this.choose(item);
    });
    menu.addEventListener('keydown', (e) => this.key(e));
    menu.addEventListener('contextmenu', (e) => e.preventDefault());
    menu.ownerDocument.addEventListener('pointerdown', (e) => {
      if (this.open && !menu.contains(/** @type {Node} */ (e.target))) this.close(false);
    }, true);
  }

  get open() {
    return !this.menu.hidden;
  }

  /** @param {number} x @param {number} y @param {boolean} fromKeyboard */
  show(x, y, fromKeyboard) {
    const doc = this.menu.ownerDocument;
    this.returnFocus = /** @type {HTMLElement | null} */ (doc.activeElement);
    for (const item of this.items) item.setAttribute('aria-disabled', String(!this.available(item.dataset.command ?? '')));
    this.menu.hidden = false;
    // Kept inside the viewport, as a desktop menu stays on its screen. The menu
    // is drawn at the window's scale, so its place is given in the window's pixels.
    const view = doc.documentElement;
    const box = drawnBox(this.menu);
    const scale = zoomOf(this.menu);
    this.menu.style.left = `${Math.max(0, Math.min(x, view.clientWidth - box.width)) / scale}px`;
    this.menu.style.top = `${Math.max(0, Math.min(y, view.clientHeight - box.height)) / scale}px`;
    const first = fromKeyboard ? this.items.find((item) => item.getAttribute('aria-disabled') !== 'true') : null;
    (first ?? this.menu).focus();
  }

  /** @param {boolean} restoreFocus */
  close(restoreFocus = true) {
    if (!this.open) return;
    this.menu.hidden = true;
    if (restoreFocus) this.returnFocus?.focus();
  }

  /** @param {HTMLElement} item */
  choose(item) {
    if (item.getAttribute('aria-disabled') === 'true') return;
    this.close();
    this.run(item.dataset.command ?? '');
  }

  /** @param {KeyboardEvent} e */
  key(e) {
    const enabled = this.items.filter((item) => item.getAttribute('aria-disabled') !== 'true');
    const at = enabled.indexOf(/** @type {HTMLElement} */ (this.menu.ownerDocument.activeElement));
    const focus = (k) => enabled[(k + enabled.length) % enabled.length]?.focus();
    switch (e.key) {
      case 'ArrowDown': focus(at + 1); break;
      case 'ArrowUp': focus(at < 0 ? -1 : at - 1); break;
      case 'Home': focus(0); break;
      case 'End': focus(-1); break;
      case 'Enter':
      case ' ':
        if (at >= 0) this.choose(enabled[at]);
        break;
      case 'Escape':
      case 'Tab':
      case 'ContextMenu':
        this.close();
        break;
      default:
        if (e.key === 'F10' && e.shiftKey) this.close();
        else return; // shortcuts still reach the page
    }
    e.preventDefault();
    e.stopPropagation();
  }

  /**
   * Opens the menu on the right button, the keys and a long touch on the
   * window's surface (the sliders and ">"/">>" keep their long presses).
   * @param {HTMLElement} surface
   */
  attach(surface) {
    const doc = surface.ownerDocument;
    surface.addEventListener('contextmenu', (e) => {
      if (e.defaultPrevented) return; // ">" and ">>" take the right button for a hold
      e.preventDefault();
      if (this.open) return;
      this.show(e.clientX, e.clientY, false);
    });
    doc.addEventListener('keydown', (e) => {
      if (this.open || !(e.key === 'ContextMenu' || (e.key === 'F10' && e.shiftKey))) return;
      e.preventDefault();
      const focused = /** @type {HTMLElement} */ (doc.activeElement ?? surface);
      const box = drawnBox(surface.contains(focused) ? focused : surface);
      this.show(box.left, box.bottom, true);
    });
    let touch = null;
    surface.addEventListener('pointerdown', (e) => {
      if (e.pointerType !== 'touch' || /** @type {Element} */ (e.target).closest('[role="slider"], .pushButton')) return;
      const { clientX: x, clientY: y, pointerId: id } = e;
      touch = { id, x, y, timer: setTimeout(() => {
        touch = null;
        this.show(x, y, false);
      }, longTouchMs) };
    });
    const cancel = (e) => {
      if (!touch || e.pointerId !== touch.id) return;
      if (e.type === 'pointermove' && Math.hypot(e.clientX - touch.x, e.clientY - touch.y) < touchSlop) return;
      clearTimeout(touch.timer);
      touch = null;
    };
    for (const type of ['pointerup', 'pointercancel', 'pointermove']) surface.addEventListener(type, cancel);
  }
}
