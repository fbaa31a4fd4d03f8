// Loads the engine's module as early as the page can. The page loads this
// small script on its own, async, so it runs the moment it arrives, while
// the page's joined script still downloads and parses: the module (already
// coming, preloaded) compiles as its bytes arrive, away from the page's
// thread, and is instantiated at once, so the page's script finds the engine
// ready. The page's script imports it, and the browser runs it only once.
import { loadCalculatorModule } from '../engine/calculator.js';

export const loading = loadCalculatorModule(fetch(new URL('engine/vkcalc_engine.wasm', document.baseURI)));
