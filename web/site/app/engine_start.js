// Compiles the engine's module as early as the page can. The page loads this
// small script on its own, async, so it runs the moment it arrives, while
// the page's joined script still downloads and parses; the module (already
// coming, preloaded) then compiles as its bytes arrive, away from the page's
// thread. The page's script imports it, and the browser runs it only once.
export const compiling = WebAssembly.compileStreaming(fetch(new URL('engine/vkcalc_engine.wasm', document.baseURI)));
