// The window's message box: a title, a text and OK, modal (modal_dialog.js);
// the focus goes back where it was when it closes.
import { keepModal } from './modal_dialog.js';

export class MessageBox {
  /** @param {HTMLDialogElement} dialog */
  constructor(dialog) {
    this.dialog = dialog;
    this.title = /** @type {HTMLElement} */ (dialog.querySelector('#message-title'));
    this.text = /** @type {HTMLElement} */ (dialog.querySelector('#message-text'));
    this.ok = /** @type {HTMLButtonElement} */ (dialog.querySelector('#message-ok'));
    this.shown = keepModal(dialog);
    this.ok.addEventListener('click', () => this.shown.close());
  }

  get open() {
    return this.dialog.open;
  }

  /** @param {string} title @param {string} text */
  show(title, text) {
    if (this.dialog.open) this.shown.close();
    this.title.textContent = title;
    this.text.textContent = text.replaceAll('\r\n', '\n');
    this.shown.show();
    this.ok.focus();
  }
}
