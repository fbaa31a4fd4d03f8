// The engine's WebAssembly module under Node: its size, and what one action
// costs through calculator.js, reading back every display as a front end
// does. The same actions as engine_bench measures natively.
//
// Usage: node engine_wasm_bench.mjs MODULE.wasm
import { readFile } from 'node:fs/promises';
import { performance } from 'node:perf_hooks';
import { gzipSync } from 'node:zlib';
import { loadCalculatorModule } from '../../web/engine/calculator.js';

const bytes = await readFile(process.argv[2]);
const module = await loadCalculatorModule(bytes);
console.log(`module: ${bytes.length} bytes, ${gzipSync(bytes, { level: 9 }).length} gzipped`);

function readDisplays(c) {
  let length = 0;
  for (let i = 0; i < 4; i++) length += c.levelBox(i).length + c.lockCaption(i).length;
  length += c.uberBox().length + c.hitPoints().length + c.mana().length;
  for (let a = 0; a < 3; a++) length += c.attributeBox(a).length;
  return length;
}

// Runs action until about a second has passed, five times; the median per action.
function measure(name, setUp, action) {
  const rounds = [];
  for (let round = 0; round < 5; round++) {
    const c = module.createCalculator('.');
    setUp(c);
    let n = 0;
    let sink = 0;
    const start = performance.now();
    let now = start;
    while (now - start < 1000) {
      for (let k = 0; k < 1000; k++, n++) sink += action(c, n);
      now = performance.now();
    }
    rounds.push(((now - start) * 1e6) / n);
    c.destroy();
    if (sink < 0) console.log(sink);
  }
  rounds.sort((a, b) => a - b);
  console.log(`${name}: ${Math.round(rounds[2])} ns per action (median of 5 rounds)`);
}

const noSetUp = () => {};
// Up one hundredth at a time, back to the start at the top (a reset).
measure('slider move, displays read', noSetUp, (c, n) => {
  const position = (n % 15000) + 1;
  if (position === 1) c.reset();
  c.moveSlider(n % 4, position);
  return readDisplays(c);
});
measure(
  'advance with four locks, displays read',
  (c) => [0, 1, 2, 3].forEach((i) => c.setLock(i, true)),
  (c, n) => {
    if (n % 1400 === 0) {
      c.reset();
      [0, 1, 2, 3].forEach((i) => c.setLock(i, true));
    }
    c.advance(0);
    return readDisplays(c);
  },
);
measure(
  'undo and redo of one move, displays read',
  (c) => {
    c.moveSlider(0, 1234);
    c.endGesture();
  },
  (c) => c.undo().length + c.redo().length + readDisplays(c),
);
