// Starts the page. The window is already in the HTML at its start, with the
// engine's start texts written in at build time, and paints without waiting
// for any of this. The engine's module compiles from the moment its bytes
// come (engine_start.js, in the page's head); until it is ready, input is
// held (early_input.js) and the focus already stands where the window's
// starts. Then the calculator is made with the browser's decimal separator,
// every control is handed to its input handling, and what was held is played
// into it.
import { loadCalculatorModule } from '../engine/calculator.js';
import { EarlyInput } from './early_input.js';
import { decimalSeparator } from './locale.js';
import { Page } from './page.js';

const loading = loadCalculatorModule(globalThis.vkcalcEngineCompiling);
const early = new EarlyInput(window, /** @type {HTMLElement} */ (document.getElementById('window')));
document.getElementById('hs_Skill-0')?.focus(); // where the window's focus starts
document.documentElement.dataset.accepting = 'true';
performance.mark('vkcalc-accepting');
const module = await loading;
const page = new Page(document, module, module.createCalculator(decimalSeparator(navigator.language)));
page.start(early);
// The worker that keeps the page for use offline registers in a task of its
// own (its registration takes a few milliseconds of this thread), so what
// was held meanwhile has its result in the page first.
if ('serviceWorker' in navigator) setTimeout(() => navigator.serviceWorker.register('sw.js'));
