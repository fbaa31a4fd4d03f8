// The window's controls as HTML and their places as CSS, generated from the
// window's geometry (geometry.mjs) and, for the texts the window shows when
// it opens, from the engine itself: the page paints its start before any
// script runs. The elements come in the window's tab order, so Tab walks
// them as it walks the window's controls; frames and lines only draw.

import { focusOrder } from './geometry.mjs';
import { layoutQueries } from './layouts.mjs';

// The logo at 1 and 2 device pixels per CSS pixel of the window's size (web/logo_images.cpp writes
// them), and the picture itself for a phone's larger logo on a dense screen.
export const logoFiles = ['logo.png', 'logo@2x.png'];
const phoneLogoWidth = 118; // #Image1 in phone.css
const largestScale = 2.5; // the window's largest scale in fit.css
const logoSources = (c, pictureWidth) =>
  [...logoFiles.map((file, k) => `images/${file} ${c.width * (k + 1)}w`), `images/logo.gif ${pictureWidth}w`].join(', ');

export const escapeHtml = (text) =>
  String(text).replace(/[&<>"]/g, (c) => ({ '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;' })[c]);

/** The start texts, read from a calculator at its start, for the floor's skills and attributes. */
export function startTexts(calculator, floor) {
  const texts = new Map();
  for (let i = 0; i < floor.skills.length; i++) {
    texts.set(`txt_skill_lvl-${i}`, calculator.levelBox(i));
    texts.set(`chk_Lock-${i}`, calculator.lockCaption(i));
  }
  for (let a = 0; a < floor.attributes.length; a++) texts.set(`txt_attributes-${a}`, calculator.attributeBox(a));
  texts.set('txt_uber', calculator.uberBox());
  texts.set('lbl_hitpoints', calculator.hitPoints());
  texts.set('lbl_mana', calculator.mana());
  return texts;
}

// A width in the window drawn at the scale fit.css gives it, as sizes the browser's image choice
// understands: the scale's bounds and its two sides as media conditions, since WebKit takes no
// min() or clamp() in sizes (it reads the whole list as 100vw, picks the largest picture, and at
// a scale above 1 draws none of it).
const scaledSize = (width, { windowWidth, windowHeight }) => {
  const per = (viewport, window) => `${+((width * 100) / window).toFixed(3)}${viewport}`;
  const largest = (length) => +(length * largestScale).toFixed(3);
  return [
    `(min-width: ${largest(windowWidth)}px) and (min-height: ${largest(windowHeight)}px) ${largest(width)}px`,
    `(max-aspect-ratio: ${windowWidth} / ${windowHeight}) ${per('vw', windowWidth)}`,
    `(max-height: ${windowHeight}px) ${width}px`,
    per('vh', windowHeight),
  ].join(', ');
};

/** What a screen reader hears of the start texts: a box's number in words, a slider's level. */
export function startWords(calculator, floor) {
  const words = new Map();
  for (let i = 0; i < floor.skills.length; i++) {
    words.set(`txt_skill_lvl-${i}`, calculator.levelBoxInWords(i));
    words.set(`hs_Skill-${i}`, calculator.sliderValueInWords(i));
  }
  for (let a = 0; a < floor.attributes.length; a++) words.set(`txt_attributes-${a}`, calculator.attributeBoxInWords(a));
  words.set('txt_uber', calculator.uberBoxInWords());
  return words;
}

function controlHtml(c, texts, words, slider, logo) {
  const id = escapeHtml(c.id);
  const name = escapeHtml(c.accessibleName);
  const classes = `control ${c.kind} align-${c.align}`;
  const text = escapeHtml(texts.get(c.id) ?? c.caption);
  switch (c.kind) {
    case 'frame':
      return `<div id="${id}" class="${classes}" aria-hidden="true"><span class="frame-caption">${escapeHtml(c.caption)}</span></div>`;
    case 'label':
      // Hit points and mana are read as their name and number, as in the window.
      if (texts.has(c.id))
        return `<p id="${id}" class="${classes}"><span class="hidden-name">${name} </span><span class="value">${text}</span></p>`;
      return `<p id="${id}" class="${classes}"${c.name === 'lbl_skills' ? ' aria-hidden="true"' : ''}>${text}</p>`;
    case 'image':
      return (
        `<img id="${id}" class="${classes}" src="images/${logoFiles[0]}" srcset="${logoSources(c, logo.pictureWidth)}" ` +
        `sizes="${logo.phoneQueries.map((q) => `${q} ${phoneLogoWidth}px`).join(', ')}, ${scaledSize(c.width, logo)}" ` +
        `alt="${name}" width="${c.width}" height="${c.height}" ` +
        'elementtiming="logo">' // the page's start waits for its paint (web/site/app/window_drawn.js)
      );
    case 'textBox':
      // Read as its name and its number in words ("Strength level 17.9, experience 9163"), never as
      // the brackets it shows: the shown text is hidden from screen readers, and nothing selects it on Tab.
      return (
        `<div id="${id}" class="${classes}" role="textbox" aria-readonly="true" tabindex="0" ` +
        `aria-label="${name} ${escapeHtml(words.get(c.id))}" data-name="${name}"><span class="box-text" aria-hidden="true">${text}</span></div>`
      );
    case 'scrollBar':
      return (
        `<div id="${id}" class="${classes}" role="slider" tabindex="0" aria-label="${name}" aria-orientation="horizontal" ` +
        `aria-valuemin="${slider.minimum}" aria-valuemax="${slider.maximum}" aria-valuenow="${slider.minimum}" ` +
        `aria-valuetext="${escapeHtml(words.get(c.id))}" ` +
        `data-arrow-step="${slider.arrowStep}" data-track-step="${slider.trackStep}">` +
        '<span class="arrow arrow-lower"></span><span class="track"><span class="thumb"></span></span>' +
        '<span class="arrow arrow-higher"></span></div>'
      );
    case 'toggleBox':
      // The caption ("U", or the place in the lock order) is read as words, in the description.
      return `<button id="${id}" class="${classes}" type="button" aria-pressed="false" aria-label="${name}" data-caption="${text}"></button>`;
    case 'pushButton': {
      const label = c.caption === c.accessibleName ? '' : ` aria-label="${name}"`;
      return `<button id="${id}" class="${classes}" type="button"${label}>${escapeHtml(c.caption)}</button>`;
    }
    default:
      throw new Error(`${c.id}: no markup for a ${c.kind}`);
  }
}

/**
 * The window's markup: what takes no focus first, then the rest in tab order.
 * @param {Map<string, string>} texts the start texts, shown
 * @param {Map<string, string>} words the start texts as a screen reader hears them
 * @param {number} pictureWidth the logo's own picture's width, in pixels
 */
export function windowHtml(geometry, texts, words, pictureWidth) {
  const logo = { windowWidth: geometry.width, windowHeight: geometry.height, pictureWidth, phoneQueries: layoutQueries(geometry).phone };
  const focusable = focusOrder(geometry);
  const still = geometry.controls.filter((c) => !focusable.includes(c));
  const lines = geometry.lines.map((_, k) => `<span class="line" id="line-${k}" aria-hidden="true"></span>`);
  return [...still, ...focusable].map((c) => controlHtml(c, texts, words, geometry.slider, logo)).concat(lines).join('\n');
}

/** Every control's place and size at desktop size, one CSS pixel per window pixel before fit.css scales the window. */
export function geometryCss(geometry) {
  const rules = [
    '/* Generated from the window\'s layout table (shared/layout_table.cpp) by web/build/markup.mjs. */',
    `:root { --window-width: ${geometry.width}px; --window-height: ${geometry.height}px; }`,
    '@media WINDOW_LAYOUT {',
  ];
  const place = (selector, g) =>
    `  ${selector} { left: ${g.left}px; top: ${g.top}px; width: ${g.width}px; height: ${g.height}px; }`;
  for (const c of geometry.controls) rules.push(place(`#${c.id}`, c));
  geometry.lines.forEach((line, k) => rules.push(place(`#line-${k}`, line)));
  rules.push('}');
  return rules.join('\n') + '\n';
}
