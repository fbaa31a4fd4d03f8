// Hands the plan to another device or another player: its link (the page's
// address with the plan's code after "#", which opens the very same plan).
// The phone's Share button opens the system's share sheet where the browser
// has one, with the link and the results in one line; Share… in the context
// menu, and the button where there is no sheet, open a dialog with the link
// (selected, ready to copy), a Copy button and the link's QR code for a
// phone's camera. The QR code is drawn from Nayuki's QR Code generator, which
// the page fetches only when the dialog first opens.
import { keepModal } from './modal_dialog.js';

const moduleSize = 4; // CSS pixels a module at the window's own scale: a phone's camera reads it off a screen
const quietZone = 4; // modules of light margin around the code, as QR codes require

/** @typedef {import('./page.js').Page} Page */
/** @typedef {typeof import('nayuki-qr-code-generator').default} QrCodeGenerator */

/** @type {Promise<QrCodeGenerator> | undefined} */
let generator;
const loadGenerator = (doc) =>
  (generator ??= import(new URL('qrcodegen.js', doc.baseURI).href).then((module) => module.default));

export class Share {
  /** @param {Page} page */
  constructor(page) {
    this.page = page;
    const doc = page.doc;
    const byId = (id) => /** @type {HTMLElement} */ (doc.getElementById(id));
    this.dialog = /** @type {HTMLDialogElement} */ (byId('share-box'));
    this.linkBox = /** @type {HTMLInputElement} */ (byId('share-link'));
    this.code = /** @type {SVGSVGElement} */ (/** @type {unknown} */ (byId('share-code')));
    this.systemButton = byId('share-system');
    this.systemButton.hidden = typeof doc.defaultView?.navigator.share !== 'function';
    byId('share-copy').addEventListener('click', () => this.copy());
    this.shown = keepModal(this.dialog);
    byId('share-close').addEventListener('click', () => this.shown.close());
    this.systemButton.addEventListener('click', () => this.sheet());
  }

  get open() {
    return this.dialog.open;
  }

  /** The plan's link: this page's address with the plan's code. */
  get link() {
    const address = new URL(this.page.doc.location.href);
    address.hash = this.page.calculator.planCode();
    return address.href;
  }

  /** The phone's button: the system's share sheet where there is one, else the dialog. */
  shareOrShow() {
    if (typeof this.page.doc.defaultView?.navigator.share === 'function') this.sheet();
    else this.show();
  }

  /** The system's share sheet, with the link and the results in one line, all the engine's. */
  sheet() {
    const nav = /** @type {Window} */ (this.page.doc.defaultView).navigator;
    this.page.calculator.endGesture();
    const shared = { title: this.page.doc.title, text: this.page.calculator.resultsInWords(), url: this.link };
    nav.share(shared).then(
      () => this.page.say('Plan shared'),
      (e) => {
        if (e?.name !== 'AbortError') this.show(); // refused, not cancelled: the dialog does the same job
      },
    );
  }

  /** The dialog: the link selected, Copy, and the link's QR code. */
  show() {
    const doc = this.page.doc;
    this.page.calculator.endGesture();
    const link = this.link;
    this.linkBox.value = link;
    this.code.replaceChildren();
    this.code.removeAttribute('data-link');
    this.shown.show();
    this.linkBox.focus();
    this.linkBox.select();
    loadGenerator(doc).then(
      (qrcodegen) => {
        if (this.linkBox.value === link) this.draw(qrcodegen, link);
      },
      () => this.page.say('The QR code could not be loaded'),
    );
  }

  /** @param {QrCodeGenerator} qrcodegen @param {string} link */
  draw(qrcodegen, link) {
    const qr = qrcodegen.QrCode.encodeText(link, qrcodegen.QrCode.Ecc.MEDIUM);
    const side = qr.size + 2 * quietZone;
    let dark = '';
    for (let y = 0; y < qr.size; y++)
      for (let x = 0; x < qr.size; x++) if (qr.getModule(x, y)) dark += `M${x + quietZone},${y + quietZone}h1v1h-1z`;
    const svg = this.code;
    const path = svg.ownerDocument.createElementNS('http://www.w3.org/2000/svg', 'path');
    path.setAttribute('d', dark);
    svg.setAttribute('viewBox', `0 0 ${side} ${side}`);
    svg.setAttribute('width', String(side * moduleSize));
    svg.setAttribute('height', String(side * moduleSize));
    svg.replaceChildren(path);
    svg.dataset.link = link;
  }

  copy() {
    const nav = /** @type {Window} */ (this.page.doc.defaultView).navigator;
    this.linkBox.focus();
    this.linkBox.select();
    nav.clipboard.writeText(this.linkBox.value).then(
      () => this.page.say('Link copied'),
      () => this.page.say('Copy refused: the clipboard is not available'),
    );
  }
}
