// A <dialog> opened with show() and kept modal by the page: nothing outside
// it takes the pointer or the focus while it is open, Tab and Shift+Tab go
// round its own controls, Escape closes it, and no key reaches the page's
// shortcuts. showModal() would do the same, but it takes the rest of the
// page out of the accessibility tree, the control that had the focus
// included, and Orca then moves into the dialog without saying anything
// (Orca 43, Chromium 156).
//
// When it closes, the focus goes back to the control that had it. A closed
// dialog is taken out of the page (and put back where it stood when it opens
// again), and the focus goes back only after the next frame: merely hidden,
// the dialog may stay in Chromium's accessibility tree without a screen
// reader being told it went, or be told gone after the focus moved, and Orca,
// its place in the dialog gone, then moves to the control without a word.
// Told in that order, Orca finds its place on the page again and says the
// control with its value.

/**
 * @param {HTMLDialogElement} dialog
 * @returns {{ show(): void, close(): void }} what opens and closes it
 */
export function keepModal(dialog) {
  const doc = dialog.ownerDocument;
  const view = /** @type {Window} */ (doc.defaultView);
  const place = doc.createComment(`${dialog.id} when open`);
  /** @type {HTMLElement | null} */
  let returnTo = null;
  let returning = false;
  const shown = {
    show() {
      if (!dialog.open && !returning) returnTo = /** @type {HTMLElement | null} */ (doc.activeElement);
      returning = false;
      if (!dialog.isConnected) place.replaceWith(dialog);
      dialog.show();
    },
    close() {
      if (!dialog.open) return;
      dialog.close();
      dialog.replaceWith(place);
      returning = true;
      view.requestAnimationFrame(() =>
        view.setTimeout(() => {
          if (!returning) return; // opened again meanwhile
          returning = false;
          // Unless the player has put the focus somewhere else meanwhile.
          if (!doc.activeElement || doc.activeElement === doc.body) returnTo?.focus();
        }),
      );
    },
  };
  const controls = () =>
    /** @type {HTMLElement[]} */ ([...dialog.querySelectorAll('button, input, [tabindex]')]).filter(
      (control) => !control.hidden && control.tabIndex >= 0,
    );
  dialog.addEventListener('keydown', (e) => {
    if (e.key === 'Escape') {
      e.preventDefault();
      shown.close();
    } else if (e.key === 'Tab') {
      e.preventDefault();
      const all = controls();
      const at = all.indexOf(/** @type {HTMLElement} */ (dialog.ownerDocument.activeElement));
      all[(at + (e.shiftKey ? -1 : 1) + all.length) % all.length]?.focus();
    }
    e.stopPropagation();
  });
  const outside = (/** @type {Event} */ e) => dialog.open && !dialog.contains(/** @type {Node} */ (e.target));
  for (const type of ['pointerdown', 'mousedown', 'click', 'contextmenu', 'wheel']) {
    doc.addEventListener(type, (e) => {
      if (!outside(e)) return;
      e.preventDefault();
      e.stopImmediatePropagation();
    }, { capture: true, passive: false });
  }
  doc.addEventListener('focusin', (e) => {
    if (outside(e)) controls()[0]?.focus();
  });
  return shown;
}
