// The page: the window's controls wired to the engine. Input becomes the
// engine's calls, every change is shown from the engine's texts, and the
// player hears what the window's screen reader would.
import { wireAdvanceButton } from './advance_button.js';
import { Announcer } from './announcer.js';
import { ContextMenu } from './context_menu.js';
import { Displays } from './displays.js';
import { skillNames } from './floor.js';
import { Gestures } from './gestures.js';
import { MessageBox } from './message_box.js';
import { OpeningName } from './opening_name.js';
import { Plans } from './plans.js';
import { Share } from './share.js';
import { wireShortcuts } from './shortcuts.js';
import { wireSlider } from './slider_input.js';

/** @typedef {import('../engine/calculator.js').Calculator} Calculator */
/** @typedef {import('../engine/calculator.js').CalculatorModule} CalculatorModule */

export class Page {
  /** @param {Document} doc @param {CalculatorModule} module @param {Calculator} calculator */
  constructor(doc, module, calculator) {
    this.doc = doc;
    this.module = module;
    this.calculator = calculator;
    this.sliderMoved = false;
    /** @type {OpeningName | undefined} names the focus on opening, and holds what is said till then */
    this.opening = undefined;
    const win = /** @type {Window} */ (doc.defaultView);
    const byId = (id) => /** @type {HTMLElement} */ (doc.getElementById(id));
    this.displays = new Displays(doc, calculator);
    this.announcer = new Announcer(byId('announcer'));
    this.messageBox = new MessageBox(/** @type {HTMLDialogElement} */ (byId('message-box')));
    this.plans = new Plans(this);
    this.share = new Share(this);
    this.gestures = new Gestures(win, () => this.gestureEnded());
    this.menu = new ContextMenu(byId('context-menu'), (command) => this.available(command), (command) => this.run(command));
  }

  /** Wires every control, shows the engine's state, then plays in what was held. @param {{ release(): number }} [early] */
  start(early) {
    const doc = this.doc;
    const win = /** @type {Window} */ (doc.defaultView);
    const byId = (id) => /** @type {HTMLElement} */ (doc.getElementById(id));
    this.menu.attach(byId('window'));

    for (let i = 0; i < skillNames.length; i++) {
      const slider = byId(`hs_Skill-${i}`);
      const steps = {
        arrowStep: Number(slider.dataset.arrowStep),
        trackStep: Number(slider.dataset.trackStep),
        maximum: Number(slider.getAttribute('aria-valuemax')),
      };
      wireSlider(slider, i, steps, (skill, position) => this.moveSlider(skill, position),
        (skill) => this.calculator.sliderPosition(skill));
      byId(`chk_Lock-${i}`).addEventListener('click', () => {
        if (this.calculator.setLock(i, !this.calculator.lockChecked(i))) this.changed(this.calculator.lockSaid(i));
      });
    }
    for (let b = 0; b < 2; b++) {
      wireAdvanceButton(/** @type {HTMLButtonElement} */ (byId(`cmd_lock-${b}`)),
        () => this.advance(b, false), () => this.advance(b, true));
    }
    byId('cmd_Reset').addEventListener('click', () => {
      this.calculator.reset();
      this.changed(this.calculator.resetSaid());
    });
    const about = /** @type {HTMLTemplateElement} */ (byId('about-box'));
    byId('cmdAbout').addEventListener('click', () =>
      this.messageBox.show(about.dataset.title ?? '', about.content.textContent ?? ''));
    byId('share-button').addEventListener('click', () => this.share.shareOrShow());
    wireShortcuts(doc, this);
    win.addEventListener('hashchange', () => this.plans.openAddress());

    this.displays.render();
    if (!early) byId('hs_Skill-0').focus(); // where the window's focus starts, unless it stands there already
    // Else the head put it there while the page loaded, where a screen reader first met it.
    else this.opening = new OpeningName(win, byId('hs_Skill-0'), (text) => this.announcer.say(text));
    this.plans.openAddress();
    early?.release();
    doc.documentElement.dataset.ready = 'true';
    performance.mark('vkcalc-ready');
  }

  /** Whether a dialog (a message box, Share) has the page, and the window's keys wait. */
  get dialogOpen() {
    return this.messageBox.open || this.share.open;
  }

  /** @param {number} skill @param {number} position */
  moveSlider(skill, position) {
    if (!this.calculator.moveSlider(skill, position)) return;
    this.sliderMoved = true;
    this.changed();
  }

  /** @param {number} button @param {boolean} said */
  advance(button, said) {
    this.calculator.advance(button);
    this.changed(said ? this.calculator.advanceSaid() : undefined);
  }

  /** Shows the engine's state; says what happened, if anything is to be said. @param {string} [said] */
  changed(said) {
    this.displays.render();
    if (said) this.say(said);
    this.plans.addressChanged();
    this.gestures.changeStarted();
  }

  /** @param {string} text */
  say(text) {
    if (!this.opening?.holds(text)) this.announcer.say(text);
  }

  gestureEnded() {
    this.calculator.endGesture();
    if (this.sliderMoved) {
      this.sliderMoved = false;
      this.say(this.calculator.resultsInWords());
    }
  }

  /** @param {string} command */
  available(command) {
    if (command === 'undo') return this.calculator.canUndo();
    if (command === 'redo') return this.calculator.canRedo();
    return true;
  }

  /** A command of the context menu or its keys. @param {string} command */
  run(command) {
    const nav = /** @type {Window} */ (this.doc.defaultView).navigator;
    switch (command) {
      case 'undo':
      case 'redo': {
        const said = command === 'undo' ? this.calculator.undo() : this.calculator.redo();
        this.changed(said);
        break;
      }
      case 'copy':
        nav.clipboard.writeText(this.plans.text).then(() => this.plans.copied(), () => this.say('Copy refused: the clipboard is not available'));
        break;
      case 'paste':
        nav.clipboard.readText().then((text) => this.plans.paste(text), () => this.say('Paste refused: the clipboard could not be read'));
        break;
      case 'open':
        this.plans.chooseFile();
        break;
      case 'save':
        this.plans.save();
        break;
      case 'share':
        this.share.show();
        break;
    }
  }
}
