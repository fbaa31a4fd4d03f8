// Compiles the engine's module from the page's first bytes. The build writes
// this script into the page's head, so it runs as the parser meets it, with
// no request of its own before it; the module (already coming, preloaded)
// then compiles as its bytes arrive, away from the page's thread. The page's
// script takes the compilation from here when it starts.
globalThis.vkcalcEngineCompiling = WebAssembly.compileStreaming(fetch('engine/vkcalc_engine.wasm'));
