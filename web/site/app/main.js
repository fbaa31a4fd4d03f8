// Starts the page: loads the engine's module while the window (already in
// the HTML, at its start) paints, makes the calculator with the browser's
// decimal separator, and hands every control to its input handling.
import { loadCalculatorModule } from '../engine/calculator.js';
import { decimalSeparator } from './locale.js';
import { Page } from './page.js';

const module = await loadCalculatorModule(fetch(new URL('../engine/vkcalc_engine.wasm', import.meta.url)));
const page = new Page(document, module, module.createCalculator(decimalSeparator(navigator.language)));
page.start();
if ('serviceWorker' in navigator) navigator.serviceWorker.register('sw.js');
