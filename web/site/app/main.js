// Starts the page. The window is already in the HTML at its start, with the
// engine's start texts written in at build time, and paints without waiting
// for any of this. The page's head (engine_start.js) holds input from the
// first moment, puts the focus where the window's starts, compiles the
// engine's module and loads this script. Here the calculator is made with
// the browser's decimal separator, every control is handed to its input
// handling, and what was held is played into it.
import { loadCalculatorModule } from '../engine/calculator.js';
import { decimalSeparator } from './locale.js';
import { Page } from './page.js';

const start = globalThis.vkcalcStart;
let module;
let calculator;
try {
  module = await loadCalculatorModule(start.engine);
  calculator = module.createCalculator(decimalSeparator(navigator.language));
} catch (error) {
  start.failed(error); // the head has told the player already when the module did not come
}
if (module && calculator) {
  new Page(document, module, calculator).start(start.early);
  // The worker that keeps the page for use offline registers in a task of
  // its own (its registration takes a few milliseconds of this thread), so
  // what was held meanwhile has its result in the page first.
  if ('serviceWorker' in navigator) setTimeout(() => navigator.serviceWorker.register('sw.js'));
}
