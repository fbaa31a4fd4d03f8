// What the page's head leaves for its script (engine_start.js).
declare var vkcalcEngineCompiling: Promise<WebAssembly.Module>;
