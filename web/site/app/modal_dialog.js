// A <dialog> opened with show() and kept modal by the page: nothing outside
// it takes the pointer or the focus while it is open, Tab and Shift+Tab go
// round its own controls, Escape closes it, and no key reaches the page's
// shortcuts. showModal() would do the same, but it takes the rest of the
// page out of the accessibility tree, the control that had the focus
// included, and Orca then moves into the dialog without saying anything
// (Orca 43, Chromium 156).
//
// A closed dialog is taken out of the page, and put back where it stood when
// it opens again. Merely hidden, it may stay in Chromium's accessibility tree
// without a screen reader being told it went; Orca, its place in the dialog
// gone, then moves to the control that gets the focus back without a word.
// Taken out, its removal is told, and Orca finds its place on the page again.

/**
 * @param {HTMLDialogElement} dialog
 * @returns {{ show(): void, close(): void }} what opens and closes it
 */
export function keepModal(dialog) {
  const place = dialog.ownerDocument.createComment(`${dialog.id} when open`);
  const shown = {
    show() {
      if (!dialog.isConnected) place.replaceWith(dialog);
      dialog.show();
    },
    close() {
      dialog.close();
      if (dialog.isConnected) dialog.replaceWith(place);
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
  const doc = dialog.ownerDocument;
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

/**
 * Gives the focus back to the control that had it before a dialog opened,
 * once the dialog is out of the page's rendering: after the next frame, so
 * that the dialog's removal is told to a screen reader before the focus. Unless
 * it has opened again, or the player has put the focus somewhere else meanwhile.
 * @param {HTMLElement} hidden @param {HTMLElement | null} target
 */
export function returnFocusOnceHidden(hidden, target) {
  const doc = target?.ownerDocument;
  const view = doc?.defaultView;
  if (!doc || !view) return;
  view.requestAnimationFrame(() =>
    view.setTimeout(() => {
      const now = doc.activeElement;
      if (!hidden.checkVisibility() && (!now || now === doc.body)) target.focus();
    }),
  );
}
