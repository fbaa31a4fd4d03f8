// Plans going out and coming in: the clipboard, .vkplan files and the
// address. The texts, the codes and every refusal are the engine's; here
// they are only carried. The address always holds "#" and the current
// plan's code, replaced (never pushed), so Back leaves the page.
import { planFile } from './floor.js';

const addressEveryMs = 250; // browsers refuse an address changed hundreds of times in seconds

/** @typedef {import('./page.js').Page} Page */

export class Plans {
  /** @param {Page} page */
  constructor(page) {
    this.page = page;
    this.addressTimer = 0;
    this.addressDue = 0;
    const doc = page.doc;
    this.fileInput = /** @type {HTMLInputElement} */ (doc.getElementById('open-file'));
    this.fileInput.addEventListener('change', () => {
      const file = this.fileInput.files?.[0];
      this.fileInput.value = '';
      if (file) file.arrayBuffer().then((bytes) => this.openBytes(file.name, new Uint8Array(bytes)));
    });
  }

  /** The text Ctrl+C and Copy put on the clipboard. */
  get text() {
    return this.page.calculator.planText();
  }

  copied() {
    this.page.calculator.endGesture();
    this.page.say(this.page.module.planSaid('copied'));
  }

  /** @param {string} text a pasted text that holds a code somewhere */
  paste(text) {
    const refused = this.page.calculator.applyPlanText(text);
    if (refused) return this.refuse('Paste plan', refused);
    this.page.changed(this.page.calculator.withResults(this.page.module.planSaid('pasted')));
  }

  /** @param {string} name @param {Uint8Array} bytes a plan file's contents */
  openBytes(name, bytes) {
    const refused = this.page.calculator.applyPlanFile(bytes);
    if (refused) return this.refuse('Open plan', refused);
    this.page.changed(this.page.calculator.withResults(this.page.module.planSaid('openedFrom', name)));
  }

  chooseFile() {
    this.fileInput.click();
  }

  save() {
    this.page.calculator.endGesture();
    const doc = this.page.doc;
    const url = URL.createObjectURL(new Blob([new TextEncoder().encode(this.text)], { type: planFile.type }));
    const link = doc.createElement('a');
    link.href = url;
    link.download = planFile.savedName;
    link.click();
    setTimeout(() => URL.revokeObjectURL(url), 60_000);
    this.page.say(this.page.module.planSaid('savedTo', planFile.savedName));
  }

  /** A link with a code opens its plan; a damaged one says why and leaves the start. */
  openAddress() {
    const code = decodeURIComponent(this.page.doc.location.hash.slice(1));
    if (code && code !== this.page.calculator.planCode()) {
      const refused = this.page.calculator.applyPlanText(code);
      if (refused) this.refuse('Open link', refused);
      else this.page.changed(this.page.calculator.withResults(this.page.module.planSaid('openedFrom', 'link')));
    }
    this.writeAddress();
  }

  /** @param {string} title @param {number} refused */
  refuse(title, refused) {
    this.page.say(this.page.module.refusedSaid(title, refused));
    this.page.messageBox.show(title, this.page.module.refusalMessage(refused));
  }

  /** The address follows the plan, at most a few times a second. */
  addressChanged() {
    if (this.addressTimer) return;
    const wait = Math.max(0, this.addressDue - performance.now());
    this.addressTimer = setTimeout(() => {
      this.addressTimer = 0;
      this.writeAddress();
    }, wait);
  }

  writeAddress() {
    const win = /** @type {Window} */ (this.page.doc.defaultView);
    const wanted = `#${this.page.calculator.planCode()}`;
    this.addressDue = performance.now() + addressEveryMs;
    if (win.location.hash !== wanted) win.history.replaceState(win.history.state, '', wanted);
  }
}
