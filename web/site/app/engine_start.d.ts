// What the page's head leaves for its script (engine_start.js).
declare var vkcalcStart: {
  /** The engine's module, compiled; it rejects with a LoadFailure. */
  engine: Promise<WebAssembly.Module>;
  /** Input held until the page takes it. */
  early: import('./early_input.js').EarlyInput;
  /** Tells the player the calculator could not be loaded. */
  failed(error: unknown): void;
};
