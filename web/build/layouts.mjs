// Which of the page's three layouts a screen gets, as media queries worked
// out from the window's size and its smallest target, and written into the
// style where it names them (WINDOW_LAYOUT, PHONE_LAYOUT, SIDEWAYS_LAYOUT):
// - the window, scaled to fit, wherever a mouse points, and on a touch
//   screen with room for it at a scale that makes its smallest target a
//   finger's 24 CSS pixels (a tablet);
// - the phone's layout below the window's width, and on a touch screen
//   without that room (a phone, or a narrow tablet);
// - on a touch screen held sideways with too little height for the phone's
//   rows, the sideways layout: two columns of controls on one screen.
// Each is a list of plain conditions (no "or", no "not"), which every engine
// reads alike, in a stylesheet and in an image's sizes.
import { focusOrder } from './geometry.mjs';

const touchTarget = 24; // CSS pixels: WCAG 2.2's minimum target size
const sidewaysWidth = 568; // CSS pixels the sideways layout's two columns need for the longest texts

export function layoutQueries(geometry) {
  const smallest = Math.min(...focusOrder(geometry).map((c) => Math.min(c.width, c.height)));
  const roomy = {
    width: Math.ceil((geometry.width * touchTarget) / smallest),
    height: Math.ceil((geometry.height * touchTarget) / smallest),
  };
  const cramped = [`(width < ${roomy.width}px)`, `(height < ${roomy.height}px)`];
  return {
    window: [
      `(width >= ${geometry.width}px) and (pointer: fine)`,
      `(width >= ${geometry.width}px) and (pointer: none)`,
      `(width >= ${roomy.width}px) and (height >= ${roomy.height}px)`,
    ],
    phone: [`(width < ${geometry.width}px)`, ...cramped.map((c) => `(pointer: coarse) and ${c}`)],
    sideways: cramped.map((c) => `(pointer: coarse) and (orientation: landscape) and (width >= ${sidewaysWidth}px) and ${c}`),
  };
}

/** The style's placeholders and what each stands for. */
export function stylePlaceholders(geometry) {
  const queries = layoutQueries(geometry);
  return [
    ['WINDOW_LAYOUT', queries.window.join(', ')],
    ['PHONE_LAYOUT', queries.phone.join(', ')],
    ['SIDEWAYS_LAYOUT', queries.sideways.join(', ')],
    ['WINDOW_WIDTH', `${geometry.width}px`],
    ['WINDOW_HEIGHT', `${geometry.height}px`],
  ];
}
