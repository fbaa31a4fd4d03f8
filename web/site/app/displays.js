// Writes what the engine shows into the controls: the boxes, labels, lock
// boxes and sliders, with the words a screen reader reads for each. Every
// text is the engine's; an element is touched only when its text changed.
// A lock is described by its state and place in the engine's words
// ("unlocked", "locked, 2nd"), read with its name when the focus comes to it.
// But a screen reader reads a focused control's changed description aloud,
// and the announcer already says each change once, as the window's does: the
// focused lock's description waits until the focus has left it. No control
// describes the results.

import { attributeNames, skillNames } from './floor.js';

/** @typedef {import('../engine/calculator.js').Calculator} Calculator */

export class Displays {
  /** @param {Document} doc @param {Calculator} calculator */
  constructor(doc, calculator) {
    this.doc = doc;
    this.calculator = calculator;
    const byId = (id) => /** @type {HTMLElement} */ (doc.getElementById(id));
    this.levelBoxes = skillNames.map((_, i) => byId(`txt_skill_lvl-${i}`));
    this.attributeBoxes = attributeNames.map((_, a) => byId(`txt_attributes-${a}`));
    this.uberBox = byId('txt_uber');
    this.hitPoints = /** @type {HTMLElement} */ (byId('lbl_hitpoints').querySelector('.value'));
    this.mana = /** @type {HTMLElement} */ (byId('lbl_mana').querySelector('.value'));
    this.locks = skillNames.map((_, i) => byId(`chk_Lock-${i}`));
    this.sliders = skillNames.map((_, i) => byId(`hs_Skill-${i}`));
    this.maximum = Number(this.sliders[0].getAttribute('aria-valuemax'));
    // Chromium tells the focus's move before the old lock's new description, which Orca then leaves unsaid.
    this.locks.forEach((lock, i) => lock.addEventListener('focusout', () => this.describeLock(i, true)));
  }

  /** @param {number} i @param {boolean} [leaving] whether the focus is leaving it */
  describeLock(i, leaving = false) {
    const lock = this.locks[i];
    if (leaving || lock !== this.doc.activeElement) setAttribute(lock, 'aria-description', this.calculator.lockInWords(i));
  }

  render() {
    const c = this.calculator;
    for (let i = 0; i < skillNames.length; i++) {
      showBox(this.levelBoxes[i], c.levelBox(i), c.levelBoxInWords(i));
      const lock = this.locks[i];
      if (lock.dataset.caption !== c.lockCaption(i)) lock.dataset.caption = c.lockCaption(i);
      setAttribute(lock, 'aria-pressed', String(c.lockChecked(i)));
      this.describeLock(i);
      const slider = this.sliders[i];
      const position = c.sliderPosition(i);
      if (setAttribute(slider, 'aria-valuenow', String(position)))
        slider.style.setProperty('--at', String(position / this.maximum));
      setAttribute(slider, 'aria-valuetext', c.sliderValueInWords(i));
    }
    showBox(this.uberBox, c.uberBox(), c.uberBoxInWords());
    for (let a = 0; a < attributeNames.length; a++) showBox(this.attributeBoxes[a], c.attributeBox(a), c.attributeBoxInWords(a));
    setText(this.hitPoints, c.hitPoints());
    setText(this.mana, c.mana());
  }
}

// A box shows its text and is read as its name and the text in words:
// "Strength level 17.9, experience 9163".
function showBox(box, text, words) {
  setText(/** @type {HTMLElement} */ (box.firstElementChild), text);
  setAttribute(box, 'aria-label', `${box.dataset.name} ${words}`);
}

function setText(element, text) {
  if (element.textContent !== text) element.textContent = text;
}

function setAttribute(element, name, value) {
  if (element.getAttribute(name) === value) return false;
  element.setAttribute(name, value);
  return true;
}
