// The page's start, from its head: the build bundles this script into the
// page, so it runs as the parser meets it, with no request of its own. Input
// is held from the first moment (early_input.js), and once the first slider
// is parsed, the focus stands where the window's starts. The window is
// drawn first, with its typeface and logo, or on a slow network its first
// frame (window_drawn.js); then the engine's module and the page's script
// are fetched together, the module
// compiling as it arrives; the page's script (main.js, app.js) takes over. When
// any of it cannot be had, the player is told why and what to do
// (load_failure.js), and the window stays as it is.
import { EarlyInput } from './early_input.js';
import { compileEngine, LoadFailure } from './engine_fetch.js';
import { tellLoadFailure } from './load_failure.js';
import { windowDrawn } from './window_drawn.js';

/** @param {unknown} error */
const failed = (error) => tellLoadFailure(document, error);
const early = new EarlyInput(window, document);
const parsed = new Promise((done) => {
  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', done, { once: true });
  else done(undefined);
});
// The focus stands where the window's starts as soon as that slider is
// parsed, in the parser's own task, so what the browser first reports of the
// page has it in place even when the page arrives in parts: a screen reader
// meets the page with the focus there. (A microtask later, so the logo's
// request, which waits for one too, is made before the typeface's that the
// focus brings.)
const focusFirst = () => {
  const slider = document.getElementById('hs_Skill-0');
  if (!slider) return false;
  queueMicrotask(() => slider.focus());
  return true;
};
if (!focusFirst()) {
  const parsing = new MutationObserver(() => focusFirst() && parsing.disconnect());
  parsing.observe(document, { childList: true, subtree: true });
  parsed.then(() => parsing.disconnect());
}
parsed.then(() => {
  document.documentElement.dataset.accepting = 'true';
  performance.mark('vkcalc-accepting');
});

const drawn = windowDrawn(document, parsed);

/** @type {Promise<WebAssembly.Module>} */
let engine;
if (location.protocol === 'file:') {
  // Browsers run neither the page's script nor its module from the disk.
  engine = Promise.reject(new LoadFailure('disk'));
} else {
  engine = drawn.then(() => compileEngine('engine/vkcalc_engine.wasm'));
  drawn.then(() => {
    const script = document.createElement('script');
    script.type = 'module';
    script.src = 'app.js';
    script.addEventListener('error', () => failed(new LoadFailure('scriptMissing')));
    document.head.append(script);
  });
}
engine.catch(failed);
globalThis.vkcalcStart = { engine, early, failed };
