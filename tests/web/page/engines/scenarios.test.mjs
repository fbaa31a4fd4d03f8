// The page's scenarios in one browser engine, VKCALC_ENGINE: chromium,
// firefox or webkit, each behind the same small driver (open, keys,
// pointer, evaluate, screenshot). Input is real: WebDriver BiDi or W3C
// WebDriver actions, or playwright's, never events made in the page. Every
// text is compared with the engine's own for the calls the input should
// make; what an engine cannot do is said in the output, and what it can
// do instead is tested.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { mkdir, mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { promisify } from 'node:util';
import { after, before, test } from 'node:test';
import { readShown, startServer } from '../browser.mjs';
import { calls, differences, engineModule, expectedShown, Reference, somePlan } from '../reference.mjs';
import { layoutFaults, measureLayout, viewports } from '../layout_rules.mjs';
import { layout, misplaced, placed, scaleFor } from '../window_geometry.mjs';
import { clipboardOf, startDisplay } from './display.mjs';
import { boxOf, centre, click, focus, press, ready, waitFor } from './tab_input.mjs';
import * as chromium from './chromium.mjs';
import * as firefox from './firefox.mjs';
import * as webkit from './webkit.mjs';

const engineName = process.env.VKCALC_ENGINE ?? 'chromium';
const driver = { chromium, firefox, webkit }[engineName];
const screenshots = process.env.VKCALC_SCREENSHOTS;

let server;
let display;
let engine;
let clipboard;
before(async () => {
  server = await startServer();
  if (engineName !== 'chromium') {
    display = await startDisplay();
    clipboard = clipboardOf(display.display);
  }
  engine = await driver.launch({ display: display?.display });
  for (const limit of driver.limits) console.log(`${engineName} cannot: ${limit}`);
  if (screenshots) await mkdir(screenshots, { recursive: true });
});
after(async () => {
  await engine?.close();
  await clipboard?.stop();
  await display?.stop();
  await server?.close();
});

/** Runs body on a tab at a viewport, the page ready; then requires a quiet console and closes the tab. */
async function inTab(viewport, hash, body, { mayBeWider = false, ...options } = {}) {
  const tab = await engine.open(`${server.url}${hash}`, viewport, options);
  try {
    await ready(tab);
    const given = await tab.evaluate(() => ({ width: innerWidth, height: innerHeight }));
    if (!mayBeWider || given.height !== viewport.height || given.width < viewport.width)
      assert.deepEqual(given, viewport, 'the viewport asked for');
    await body(tab, given);
    assert.deepEqual(await tab.messages(), [], 'the console stays quiet');
  } finally {
    await tab.close();
  }
}

async function screenshot(tab, name) {
  if (!screenshots) return;
  const path = join(screenshots, `${engineName}-${name}.png`);
  await tab.screenshot(path);
  console.log(`screenshot: ${path}`);
}

/**
 * Whether the logo is drawn where it stands: its box in a screenshot is not one flat colour
 * (ImageMagick's standard deviation of the crop; the page's background alone gives about 0.01).
 */
async function logoDrawn(tab) {
  const folder = await mkdtemp(join(tmpdir(), 'vkcalc-logo-'));
  try {
    const shot = join(folder, 'page.png');
    // Its picture loaded and decoded, and a frame drawn since.
    await tab.evaluate(() => document.getElementById('Image1').decode().then(() => new Promise((frame) => requestAnimationFrame(() => frame(true)))));
    await tab.screenshot(shot);
    const ratio = await tab.evaluate(() => devicePixelRatio);
    const box = await boxOf(tab, '#Image1');
    const crop = `${Math.floor(box.width * ratio)}x${Math.floor(box.height * ratio)}+${Math.ceil(box.x * ratio)}+${Math.ceil(box.y * ratio)}`;
    const { stdout } = await promisify(execFile)(process.env.VKCALC_CONVERT ?? 'convert', [shot, '-crop', crop, '-format', '%[fx:standard_deviation]', 'info:']);
    return Number(stdout) > 0.1;
  } finally {
    await rm(folder, { recursive: true, force: true });
  }
}

/** Waits until the page shows and says what the reference does; fails with the differences. */
async function settle(tab, expected, what, deadlineMs = 30_000) {
  const end = Date.now() + deadlineMs;
  for (;;) {
    const wrong = differences(await readShown(tab), expected);
    if (wrong.length === 0) return;
    if (Date.now() > end) assert.fail(`${engineName}, ${what}:\n${wrong.join('\n')}`);
    await tab.evaluate(() => new Promise((frame) => requestAnimationFrame(() => frame(true))));
  }
}

const positionOf = (tab, i) => tab.evaluate((i) => Number(document.getElementById(`hs_Skill-${i}`).getAttribute('aria-valuenow')), i);

/**
 * Holds ">" (b 0) or ">>" (b 1) by the left button or a key until it has repeated `repeats`
 * times, then lets go. The page keeps, in order, the press, each advance and the release, with
 * their times: the first repeat no sooner than a second after the press, each next one at least
 * 100 ms later than the one before could have come (timers never fire early, so a busy machine
 * only makes them later), and the release's one advance after it. The calls are those of the advances seen.
 */
async function hold(tab, b, how, repeats) {
  const button = `#cmd_lock-${b}`;
  await tab.evaluate(() => {
    const w = /** @type {any} */ (window);
    const log = (what) => w.holdLog.push([what, performance.now()]);
    w.holdLog = [];
    w.holdEnd = new AbortController();
    const listening = { capture: true, signal: w.holdEnd.signal };
    for (const type of ['pointerdown', 'keydown']) document.addEventListener(type, () => log('press'), listening);
    for (const type of ['pointerup', 'keyup']) document.addEventListener(type, () => log('release'), listening);
    const watch = new MutationObserver((changes) => changes.forEach(() => log('advance')));
    watch.observe(document.getElementById('hs_Skill-0'), { attributes: true, attributeFilter: ['aria-valuenow'] });
    w.holdEnd.signal.addEventListener('abort', () => watch.disconnect());
  });
  if (how === 'mouse') await tab.pointer('mouse', [['move', ...(await centre(tab, button))], ['down', 0]]);
  else await focus(tab, button).then(() => tab.keys([['down', how]]));
  await waitFor(tab, (n) => /** @type {any} */ (window).holdLog.filter(([what]) => what === 'advance').length >= n, repeats, `${repeats} repeats`);
  if (how === 'mouse') await tab.pointer('mouse', [['up', 0]]);
  else await tab.keys([['up', how]]);
  await waitFor(tab, (s) => !document.querySelector(s).classList.contains('held'), button, 'the release');
  const log = await tab.evaluate(() => {
    const w = /** @type {any} */ (window);
    w.holdEnd.abort();
    return w.holdLog;
  });
  const order = log.map(([what]) => what);
  const released = order.indexOf('release');
  assert.equal(order[0], 'press', order.join(' '));
  assert.deepEqual(order.slice(released), ['release', 'advance'], `the release advances once: ${order.join(' ')}`);
  const times = log.filter(([what]) => what === 'advance').slice(0, released - 1).map(([, t]) => t);
  assert.ok(times[0] - log[0][1] >= layout.hold.firstRepeatMs - 1, `the first repeat ${times[0] - log[0][1]} ms after the press`);
  // Each repeat's timer is set when the one before fires, so the k-th comes no sooner than the
  // first repeat's delay and k - 1 repeat delays after the press. Measured from the press, not from
  // the repeat before: a busy machine may show one repeat late and the next on time.
  for (let k = 1; k < times.length; k++) {
    const soonest = layout.hold.firstRepeatMs + k * layout.hold.repeatMs;
    assert.ok(times[k] - log[0][1] >= soonest - 1, `repeat ${k + 1} ${times[k] - log[0][1]} ms after the press, sooner than ${soonest} ms`);
  }
  return calls.advance(b, order.length - 3); // all but the press, the release and its advance are repeats
}

/** A thumb dragged by the mouse to about a share of its track; the calls are those of where it stopped. */
async function drag(tab, i, share) {
  const track = await boxOf(tab, `#hs_Skill-${i} .track`);
  const thumb = await boxOf(tab, `#hs_Skill-${i} .thumb`);
  const span = track.width - thumb.width;
  const from = [thumb.x + thumb.width / 2, thumb.y + thumb.height / 2];
  const to = from[0] + (track.x - thumb.x) + share * span;
  await tab.pointer('mouse', [['move', ...from], ['down', 0], ['move', (from[0] + to) / 2, from[1] + 2], ['move', to, from[1] + 3], ['up', 0]]);
  const position = await positionOf(tab, i);
  // Whole pixels at both ends (WebDriver's are integers): a pixel either way of the share.
  assert.ok(Math.abs(position - share * 15000) <= (2 * 15000) / span, `let go at ${position}, about ${share * 15000}`);
  return calls.moveTo(i, position);
}

/** A tap at an element's centre; checks the pointer type the page saw, which is the engine driver's to say. */
async function tap(tab, selector) {
  await tab.evaluate(() => {
    const w = /** @type {any} */ (window);
    w.seenPointer = undefined;
    addEventListener('pointerdown', (e) => (w.seenPointer = e.pointerType), { capture: true, once: true });
  });
  await click(tab, selector, { kind: 'touch' });
  const seen = await waitFor(tab, () => /** @type {any} */ (window).seenPointer, undefined, 'the tap\'s pointerdown');
  assert.equal(seen, driver.touchArrivesAs ?? 'touch', 'the pointer type of a tap');
}

/** The right button on the Attributes frame opens the menu at the pointer; a click on an entry chooses it. */
async function fromMenu(tab, command) {
  const frame = await boxOf(tab, '#frm_attributes');
  const at = [Math.round(frame.x + frame.width / 3), Math.round(frame.y + frame.height / 2)];
  await click(tab, at, { button: 2 });
  await waitFor(tab, () => !document.getElementById('context-menu').hidden, undefined, 'the context menu');
  const menu = await boxOf(tab, '#context-menu');
  // At the pointer, unless that would take it past the viewport's edge: then against that edge.
  const [vw, vh] = await tab.evaluate(() => [document.documentElement.clientWidth, document.documentElement.clientHeight]);
  const want = [Math.min(at[0], vw - menu.width), Math.min(at[1], vh - menu.height)];
  assert.ok(Math.abs(menu.x - want[0]) <= 2 && Math.abs(menu.y - want[1]) <= 2, `the menu opens at ${want}: ${JSON.stringify(menu)}`);
  await click(tab, `#context-menu [data-command="${command}"]`);
  await waitFor(tab, () => document.getElementById('context-menu').hidden, undefined, 'the menu to close');
}

// Each step's real input, and the engine calls it should make.
const inputSteps = [
  ['PageDown on the focused Melee slider', async (t) => (await press(t, 'PageDown'), calls.moveBy(0, 10))],
  ['Tab to Ranged, then the right arrow key', async (t) => (await press(t, 'Tab'), await press(t, 'ArrowRight'), calls.moveBy(1, 1))],
  ['Home on Ranged (springs back)', async (t) => (await press(t, 'Home'), calls.moveTo(1, 0))],
  ['a click on Nature Magic\'s higher arrow', async (t) => (await click(t, '#hs_Skill-2 .arrow-higher'), calls.moveBy(2, 1))],
  ['a click on Combat Magic\'s track, right of its thumb', async (t) => {
    const track = await boxOf(t, '#hs_Skill-3 .track');
    await click(t, [track.x + track.width * 0.8, track.y + track.height / 2]);
    return calls.moveBy(3, 10);
  }],
  ['Ranged\'s thumb dragged to 40 %', (t) => drag(t, 1, 0.4)],
  ['a click on the Melee lock', async (t) => (await click(t, '#chk_Lock-0'), calls.toggleLock(0))],
  ['Space on the Nature Magic lock', async (t) => (await focus(t, '#chk_Lock-2'), await press(t, 'Space'), calls.toggleLock(2))],
  ['a click on ">"', async (t) => (await click(t, '#cmd_lock-0'), calls.advance(0, 0))],
  ['">" held by the left button through 3 repeats', (t) => hold(t, 0, 'mouse', 3)],
  ['">>" held by Enter through 2 repeats', (t) => hold(t, 1, 'Enter', 2)],
  ['">" held by Space through 2 repeats', (t) => hold(t, 0, 'Space', 2)],
  ['a tap on the Ranged lock', async (t) => (await tap(t, '#chk_Lock-1'), calls.toggleLock(1))],
  ['a tap on Melee\'s higher arrow', async (t) => (await tap(t, '#hs_Skill-0 .arrow-higher'), calls.moveBy(0, 1))],
  ['Ctrl+Z', async (t) => (await press(t, 'Control+z'), calls.undo())],
  ['Ctrl+Shift+Z', async (t) => (await press(t, 'Control+Shift+z'), calls.redo())],
  ['Ctrl+Z twice, then Ctrl+Y', async (t) => {
    for (const chord of ['Control+z', 'Control+z', 'Control+y']) await press(t, chord);
    return [...calls.undo(), ...calls.undo(), ...calls.redo()];
  }],
  ['Undo from the context menu', async (t) => (await fromMenu(t, 'undo'), calls.undo())],
  ['Redo from the context menu', async (t) => (await fromMenu(t, 'redo'), calls.redo())],
  ['a click on Reset All', async (t) => (await click(t, '#cmd_Reset'), calls.reset())],
  ['Ctrl+Z after Reset All', async (t) => (await press(t, 'Control+z'), calls.undo())],
];

test('keys, clicks, holds, taps and the context menu: after each, every text the page shows and says is the engine\'s', async () => {
  await inTab({ width: 1024, height: 768 }, '', async (tab) => {
    const reference = new Reference('.');
    for (const [what, act] of inputSteps) {
      reference.play(...(await act(tab)));
      await settle(tab, reference.shown, what);
    }
  });
});

// From before the page's own scripts: the window's box at every frame, from the first it is in.
const recordWindowFrames = () => {
  const w = /** @type {any} */ (window);
  w.windowFrames = [];
  const record = () => {
    const box = document.getElementById('window')?.getBoundingClientRect();
    if (box) w.windowFrames.push([box.left, box.top, box.width, box.height].map((v) => Math.round(v * 100) / 100).join(' '));
    if (!w.windowFramesDone) requestAnimationFrame(record);
  };
  requestAnimationFrame(record);
};
const windowBox = (tab) =>
  tab.evaluate(() => {
    const box = document.getElementById('window').getBoundingClientRect();
    return [box.left, box.top, box.width, box.height].map((v) => Math.round(v * 100) / 100).join(' ');
  });
/** The window's distinct boxes from its first frame to now; one when nothing moved. */
const windowBoxesSinceFirstFrame = (tab) =>
  tab.evaluate(() => {
    const w = /** @type {any} */ (window);
    w.windowFramesDone = true;
    return [...new Set(w.windowFrames)];
  });

for (const viewport of [{ width: 1366, height: 768 }, { width: 768, height: 1024 }]) {
  const { width, height } = viewport;
  test(`at ${width} x ${height} the window is centred at ${scaleFor(viewport).toFixed(2)} x, every control where the table puts it, the logo drawn, nothing scrolls`, async () => {
    await inTab(viewport, '', async (tab) => {
      await screenshot(tab, `${width}x${height}`);
      assert.deepEqual(misplaced(await placed(tab), viewport), []);
      assert.equal(await tab.evaluate(() => document.documentElement.scrollHeight > innerHeight || document.documentElement.scrollWidth > innerWidth), false);
      assert.equal(await tab.evaluate(() => document.title), layout.caption);
      assert.ok(await logoDrawn(tab), 'the logo is drawn');
      if (driver.runsBeforeThePage) assert.deepEqual(await windowBoxesSinceFirstFrame(tab), [await windowBox(tab)], 'the window where it is from its first frame');
    }, { beforeThePage: recordWindowFrames });
  });
}

const textsOf = (shown) => Object.fromEntries(Object.entries(shown).filter(([k]) => k !== 'said'));
const shows = async (tab, c, what) => {
  const wrong = differences(textsOf(await readShown(tab)), textsOf(expectedShown(c, '')));
  assert.deepEqual(wrong, [], what);
};
const said = (tab) => tab.evaluate(() => document.getElementById('announcer').textContent);

test('as the page opens, it names the focused Melee slider with its level', async () => {
  await inTab({ width: 1024, height: 768 }, '', async (tab) => {
    assert.equal(await tab.evaluate(() => document.activeElement?.id), 'hs_Skill-0');
    await waitFor(tab, () => document.getElementById('announcer').textContent === 'Melee slider 0.00', undefined, '"Melee slider 0.00"')
      .catch(async (e) => assert.fail(`${e.message}; the page said ${JSON.stringify(await said(tab))}`));
  });
});

test('a link opens its plan; the address follows a change, replaced, never pushed', async () => {
  const plan = somePlan();
  await inTab({ width: 1024, height: 768 }, `#${plan.planCode()}`, async (tab) => {
    await shows(tab, plan, 'the linked plan');
    const entries = await tab.evaluate(() => history.length);
    await focus(tab, '#hs_Skill-3');
    await press(tab, 'End');
    plan.moveSlider(3, 15000);
    await waitFor(tab, (code) => location.hash === `#${code}`, plan.planCode(), 'the address to follow');
    await shows(tab, plan, 'after End');
    assert.equal(await tab.evaluate(() => history.length), entries, 'no entry added');
  });
});

test('a damaged link says the engine\'s reason; Enter closes the message, the calculator at its start', async () => {
  const plan = somePlan().planCode();
  const code = plan.slice(0, 30) + (plan[30] === '0' ? '1' : '0') + plan.slice(31);
  const start = engineModule.createCalculator('.');
  const reason = engineModule.refusalMessage(engineModule.createCalculator('.').applyPlanText(code));
  await inTab({ width: 1024, height: 768 }, `#${code}`, async (tab) => {
    await waitFor(tab, () => document.querySelector('#message-box[open]') !== null, undefined, 'the message box');
    assert.equal(await tab.evaluate(() => document.getElementById('message-text').textContent), reason);
    await shows(tab, start, 'the start');
    await waitFor(tab, (wanted) => location.hash === `#${wanted}`, start.planCode(), 'the start\'s code in the address');
    await press(tab, 'Enter');
    await waitFor(tab, () => !document.querySelector('#message-box[open]'), undefined, 'the message box to close');
  });
});

test('Ctrl+C puts the engine\'s plan text on the clipboard byte for byte (the display\'s, read by xclip, in Firefox and WebKit); Ctrl+V takes a quoted, broken code back', async () => {
  const plan = somePlan();
  await inTab({ width: 1024, height: 768 }, `#${plan.planCode()}`, async (tab) => {
    const board = clipboard ?? tab.clipboard;
    await press(tab, 'Control+c');
    await waitFor(tab, () => document.getElementById('announcer').textContent.startsWith('Plan copied'), undefined, '"Plan copied"');
    assert.deepEqual(await board.read(), Buffer.from(plan.planText()), 'the bytes the desktop copies');

    const other = engineModule.createCalculator('.');
    other.moveSlider(2, 4321);
    await board.write(`> ${other.planText().replace(/(VKPLAN1-[0-9A-F-]{30})/, '$1\n> ')}`);
    await press(tab, 'Control+v');
    await waitFor(tab, () => document.getElementById('announcer').textContent.startsWith('Plan pasted'), undefined, '"Plan pasted"', 30_000)
      .catch(async (e) => assert.fail(`${e.message}; the page said ${JSON.stringify(await said(tab))}`));
    await shows(tab, other, 'the pasted plan');
  });
});

// The rules every pointer keeps, where an engine cannot be the row's touch screen.
const anyPointer = (faults) => faults.filter((f) => /^(not shown|text cut off|scrolls)/.test(f));

for (const row of viewports) {
  const { width, height } = row.viewport;
  const touch = row.hasTouch && !driver.touchScreens;
  test(`${row.name} (${width} x ${height}${row.hasTouch ? ', touch' : ''}): the ${row.expect.layout} layout, its targets, texts and first screen`, async () => {
    if (touch) console.log(`${engineName} cannot: be the touch screen of ${row.name}; with the mouse it is held to what any pointer keeps: everything shown, nothing cut off, no sideways scroll`);
    await inTab(row.viewport, '', async (tab, given) => {
      const narrower = given.width !== width;
      if (narrower) console.log(`${engineName} cannot: be ${width} px wide for ${row.name} (its window stays ${given.width} px); at ${given.width} x ${height} it is held to what any pointer keeps`);
      await screenshot(tab, row.name.replace(/[^A-Za-z0-9]+/g, '_'));
      if (row.hasTouch && driver.touchScreens)
        assert.ok(await tab.evaluate(() => matchMedia('(pointer: coarse)').matches), 'a coarse pointer, as a touch screen\'s');
      const figures = await tab.evaluate(measureLayout);
      const faults = layoutFaults(row, figures);
      assert.deepEqual(touch || narrower ? anyPointer(faults) : faults, [], JSON.stringify(figures));
    }, { touch: row.hasTouch, pixelRatio: row.deviceScaleFactor, mayBeWider: true });
  });
}
