// The page's layouts against the rules they keep, in any browser engine: a
// table of screens (phones upright and sideways, tablets, desktops) with what
// each must get, a function run in the page that measures what it got, and
// the check of one against the other. measureLayout is plain DOM code with
// no outside names, so any driver can send it to the page as it is (as a
// function, or as its source text) and read back its figures.
import { createRequire } from 'node:module';
import { fileURLToPath } from 'node:url';

const require = createRequire(fileURLToPath(new URL('../../../web/package.json', import.meta.url)));
const { devices } = require('playwright-core');

/** The window's size in CSS pixels at its own scale, from the layout table. */
export const windowSize = { width: 391, height: 326 };

/** The window's scale for a viewport: as large as fits, from 1 to 2.5 times. */
export const expectedScale = ({ width, height }) =>
  Math.min(2.5, Math.max(1, Math.min(width / windowSize.width, height / windowSize.height)));

// What each layout must give (the rules): targets in CSS pixels, text in CSS pixels.
// Targets are 44 upright where the screen is tall enough for fourteen rows of them, and 32 sideways
// from the height of eight rows of them.
const upright = (height) => ({ layout: 'upright', target: height >= 720 ? 44 : 32, text: 12, firstScreen: true, apart: true });
const sideways = (height) => ({ layout: 'sideways', target: height >= 292 ? 32 : 24, text: 12, firstScreen: true, apart: true });
const touchWindow = { layout: 'window', target: 24, text: 12, firstScreen: true, apart: false };
// A mouse's window stays the desktop's at every size: its figures are the window's own, scaled.
const mouseWindow = { layout: 'window', target: 0, text: 0, firstScreen: true, apart: false };

const device = (name, expect) => {
  const { viewport, deviceScaleFactor, hasTouch, isMobile } = devices[name];
  return { name, viewport, deviceScaleFactor, hasTouch, isMobile, expect: expect(viewport.height) };
};
const phone = (name, width, height, expect) => ({
  name, viewport: { width, height }, deviceScaleFactor: 3, hasTouch: true, isMobile: true, expect: expect(height),
});
const desktop = (name, width, height, deviceScaleFactor = 1) => ({
  name, viewport: { width, height }, deviceScaleFactor, hasTouch: false, isMobile: false, expect: mouseWindow,
});

/**
 * Every screen the page is checked on. Each row: its name, the context's
 * viewport, pixel ratio and touch, and what it must get: the layout, the
 * smallest target and text (CSS pixels), whether every control and result is
 * on the first screen, and whether targets must be apart (no two overlap).
 */
export const viewports = [
  // Upright phones, the narrowest and widest with the shortest screen the layout is for, and today's phones.
  phone('the narrowest phone, 320 x 560', 320, 560, upright),
  device('iPhone SE', upright),
  device('Galaxy S9+', upright),
  device('Moto G4', upright),
  device('Pixel 10', upright),
  device('iPhone 13 Mini', upright),
  device('iPhone 16', upright),
  device('iPhone 16 Pro', upright),
  device('Pixel 7', upright),
  device('iPhone 16 Pro Max', upright),
  device('Pixel 10 Pro XL', upright),
  device('Galaxy A55', upright),
  phone('the widest phone, 480 x 560', 480, 560, upright),
  // Phones held sideways, from the narrowest and shortest screen the layout is for.
  phone('the narrowest phone sideways, 568 x 292', 568, 292, sideways),
  device('iPhone SE landscape', sideways),
  device('Moto G4 landscape', sideways),
  device('iPhone 16 landscape', sideways),
  device('Pixel 5 landscape', sideways),
  device('Pixel 9 landscape', sideways),
  device('iPhone 16 Pro Max landscape', sideways),
  device('Galaxy A55 landscape', sideways),
  // Tablets: a narrow one takes the upright phone's layout, a wide one the window.
  device('iPad (gen 11)', upright),
  device('iPad Mini', () => touchWindow),
  device('iPad Mini landscape', () => touchWindow),
  device('Galaxy Tab S9 landscape', () => touchWindow),
  // Desktops and laptops, and a desktop browser at 200 % zoom.
  desktop('a laptop, 1366 x 768', 1366, 768),
  desktop('a desktop, 1920 x 1080', 1920, 1080),
  desktop('the window\'s own size, 391 x 326', 391, 326),
  desktop('1024 x 768 at 200 %', 512, 384, 2),
  // A phone at 200 %: the phone's layout, one column, scrolling down.
  { ...phone('a phone at 200 %, 180 x 320', 180, 320, upright), deviceScaleFactor: 4, expect: { ...upright(0), firstScreen: false } },
];

/**
 * Run in the page: what its layout gives. Returns plain numbers and names:
 * the layout (from the page's --layout), the window's scale, the smallest
 * target and text, what is not on the first screen, overlapping targets,
 * cut texts and sideways scroll. A target is anything that takes the focus
 * or a tap; a text's size counts every CSS zoom above it.
 */
export function measureLayout() {
  const root = document.documentElement;
  const win = document.getElementById('window');
  const rendered = (e) => e.getClientRects().length > 0 && getComputedStyle(e).visibility !== 'hidden';
  const zoomOf = (e) => {
    let zoom = 1;
    for (let a = e; a; a = a.parentElement) zoom *= Number(getComputedStyle(a).zoom) || 1;
    return zoom;
  };
  // An engine with CSS zoom as the standard has it (currentCSSZoom) gives boxes as drawn; WebKit's
  // older zoom gives a zoomed element's box in its own unzoomed pixels.
  const drawnScale = 'currentCSSZoom' in Element.prototype ? () => 1 : zoomOf;
  const rect = (e) => {
    const r = e.getBoundingClientRect();
    const k = drawnScale(e);
    return { left: r.left * k, top: r.top * k, right: r.right * k, bottom: r.bottom * k, width: r.width * k, height: r.height * k };
  };
  const layout = getComputedStyle(root).getPropertyValue('--layout').trim();
  const windowWidth = parseFloat(getComputedStyle(root).getPropertyValue('--window-width'));
  const targets = [...win.querySelectorAll('button, input, [tabindex], [role="slider"]')].filter(rendered)
    .filter((e) => !e.closest('[role="menu"]'));
  let smallestTarget = { id: '', size: Infinity };
  for (const e of targets) {
    const r = rect(e);
    const size = Math.min(r.width, r.height);
    if (size < smallestTarget.size) smallestTarget = { id: e.id, size: Math.round(size * 100) / 100 };
  }
  let smallestText = { id: '', size: Infinity };
  const texts = [...win.querySelectorAll('*')].filter((e) => !e.closest('[role="menu"], .hidden-name') && rendered(e));
  for (const e of texts) {
    const shows = [...e.childNodes].some((n) => n.nodeType === 3 && n.textContent.trim() !== '')
      || (getComputedStyle(e, '::before').content ?? 'none').startsWith('attr');
    if (!shows) continue;
    const size = parseFloat(getComputedStyle(e).fontSize) * zoomOf(e);
    if (size < smallestText.size) smallestText = { id: e.id || e.parentElement.id, size: Math.round(size * 100) / 100 };
  }
  // Every control and result must be seen without scrolling; the logo and the notice may follow below.
  const wanted = [...targets, ...win.querySelectorAll('#lbl_hitpoints, #lbl_mana')];
  const offFirstScreen = wanted.map((e) => [e.id, rect(e)])
    .filter(([, r]) => r.left < -0.5 || r.top < -0.5 || r.right > innerWidth + 0.5 || r.bottom > innerHeight + 0.5)
    .map(([id]) => id);
  const missing = ['hs_Skill-0', 'hs_Skill-1', 'hs_Skill-2', 'hs_Skill-3', 'txt_skill_lvl-0', 'txt_skill_lvl-1',
    'txt_skill_lvl-2', 'txt_skill_lvl-3', 'chk_Lock-0', 'chk_Lock-1', 'chk_Lock-2', 'chk_Lock-3', 'cmd_lock-0',
    'cmd_lock-1', 'txt_uber', 'txt_attributes-0', 'txt_attributes-1', 'txt_attributes-2', 'lbl_hitpoints',
    'lbl_mana', 'cmd_Reset', 'cmdAbout', ...(layout === 'window' ? [] : ['share-button'])]
    .filter((id) => !rendered(document.getElementById(id)));
  const overlaps = [];
  for (let i = 0; i < targets.length; i++)
    for (let j = i + 1; j < targets.length; j++) {
      const [a, b] = [rect(targets[i]), rect(targets[j])];
      if (a.left < b.right - 0.5 && b.left < a.right - 0.5 && a.top < b.bottom - 0.5 && b.top < a.bottom - 0.5)
        overlaps.push(`${targets[i].id} ${targets[j].id}`);
    }
  const cut = [...win.querySelectorAll('.control')].filter(rendered)
    .filter((e) => !e.matches('[role="slider"], img') && (e.scrollWidth > e.clientWidth + 1 || e.scrollHeight > e.clientHeight + 1))
    .map((e) => e.id);
  return {
    layout,
    scale: Math.round((rect(win).width / windowWidth) * 1000) / 1000,
    smallestTarget,
    smallestText,
    offFirstScreen,
    missing,
    overlaps,
    cut,
    sidewaysScroll: Math.max(0, root.scrollWidth - root.clientWidth),
  };
}

/** What a row's figures break of its rules, as sentences; none when all is kept. */
export function layoutFaults(row, figures) {
  const { expect, viewport } = row;
  const faults = [];
  if (figures.layout !== expect.layout) faults.push(`the ${figures.layout || 'unnamed'} layout, not the ${expect.layout}`);
  if (expect.layout === 'window' && Math.abs(figures.scale - expectedScale(viewport)) > 0.005)
    faults.push(`the window at ${figures.scale} x, not ${expectedScale(viewport).toFixed(3)} x`);
  if (figures.smallestTarget.size < expect.target - 0.01)
    faults.push(`${figures.smallestTarget.id} is ${figures.smallestTarget.size} px, under ${expect.target}`);
  if (figures.smallestText.size < expect.text - 0.01)
    faults.push(`${figures.smallestText.id}'s text is ${figures.smallestText.size} px, under ${expect.text}`);
  if (expect.firstScreen && figures.offFirstScreen.length) faults.push(`off the first screen: ${figures.offFirstScreen.join(', ')}`);
  if (figures.missing.length) faults.push(`not shown: ${figures.missing.join(', ')}`);
  if (expect.apart && figures.overlaps.length) faults.push(`overlapping: ${figures.overlaps.join('; ')}`);
  if (figures.cut.length) faults.push(`text cut off in ${figures.cut.join(', ')}`);
  if (figures.sidewaysScroll > 0) faults.push(`scrolls ${figures.sidewaysScroll} px sideways`);
  return faults;
}
