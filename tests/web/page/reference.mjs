// The engine the page's texts are compared with: the WebAssembly module the
// site serves, driven directly in Node (engine_parity proves it equal to the
// native engine, action for action), and what the page should show and say
// for the calls a test expects its input to make.
import { readFile } from 'node:fs/promises';
import { join } from 'node:path';
import { loadCalculatorModule } from '../../../web/engine/calculator.js';
import { siteDir } from './browser.mjs';

export const engineModule = await loadCalculatorModule(await readFile(join(siteDir, 'engine/vkcalc_engine.wasm')));

/** A plan made on the engine: skills raised in an order, two locks. */
export function somePlan() {
  const c = engineModule.createCalculator('.');
  c.moveSlider(0, 1234);
  c.endGesture();
  c.setLock(2, true);
  c.setLock(0, true);
  c.advance(1);
  c.moveSlider(1, 600);
  c.endGesture();
  return c;
}

const names = ['Melee level', 'Ranged level', 'Nature Magic level', 'Combat Magic level'];
const attributeNames = ['Strength level', 'Dexterity level', 'Intelligence level'];

/** What the page shows for a calculator, in readShown()'s terms; said is given. */
export function expectedShown(c, said) {
  const shown = {};
  for (let i = 0; i < 4; i++) {
    shown[`levelBox${i}`] = c.levelBox(i);
    shown[`lockCaption${i}`] = c.lockCaption(i);
    shown[`lockChecked${i}`] = String(c.lockChecked(i));
    shown[`sliderPosition${i}`] = String(c.sliderPosition(i));
    shown[`sliderValueInWords${i}`] = c.sliderValueInWords(i);
    shown[`levelBoxName${i}`] = `${names[i]} ${c.levelBoxInWords(i)}`;
  }
  shown.uberBox = c.uberBox();
  shown.uberBoxName = `Uber level ${c.uberBoxInWords()}`;
  for (let a = 0; a < 3; a++) {
    shown[`attributeBox${a}`] = c.attributeBox(a);
    shown[`attributeBoxName${a}`] = `${attributeNames[a]} ${c.attributeBoxInWords(a)}`;
  }
  shown.hitPoints = c.hitPoints();
  shown.mana = c.mana();
  shown.said = said;
  return shown;
}

/** The fields where two readings differ, for a failure's message. */
export function differences(actual, expected) {
  return Object.keys(expected)
    .filter((k) => actual[k] !== expected[k])
    .map((k) => `${k}: page ${JSON.stringify(actual[k])}, engine ${JSON.stringify(expected[k])}`);
}

/**
 * A reference calculator and what it said last. Each call is a function of
 * the calculator that returns what a listener hears, or undefined.
 */
export class Reference {
  constructor(separator) {
    this.calculator = engineModule.createCalculator(separator);
    this.said = '';
  }

  play(...calls) {
    for (const call of calls) {
      const said = call(this.calculator);
      if (said !== undefined) this.said = said;
    }
  }

  get shown() {
    return expectedShown(this.calculator, this.said);
  }
}

// The calls one gesture of each kind makes: the gesture before it ends as
// it starts, and it ends with its release.
const gesture = (...calls) => [(c) => void c.endGesture(), ...calls, (c) => void c.endGesture()];
export const calls = {
  moveBy: (i, delta) => gesture((c) => (c.moveSlider(i, c.sliderPosition(i) + delta) ? c.resultsInWords() : undefined)),
  moveTo: (i, position) => gesture((c) => (c.moveSlider(i, position) ? c.resultsInWords() : undefined)),
  toggleLock: (i) => gesture((c) => (c.setLock(i, !c.lockChecked(i)) ? c.lockSaid(i) : undefined)),
  advance: (b, repeats) =>
    gesture(...Array.from({ length: repeats }, () => (c) => void c.advance(b)), (c) => (c.advance(b), c.advanceSaid())),
  reset: () => gesture((c) => (c.reset(), c.resetSaid())),
  undo: () => gesture((c) => c.undo()),
  redo: () => gesture((c) => c.redo()),
};
