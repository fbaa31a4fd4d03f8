// Tells the player, in the window's own message box, that the calculator
// could not be loaded, why, and what to do; the window stays as it is. Only
// the first reason is told: one failure often brings others after it.
import { loadFailure } from './floor.js';
import { LoadFailure } from './engine_fetch.js';
import { MessageBox } from './message_box.js';

let told = false;

/** @param {Document} doc @param {unknown} error a LoadFailure, or what instantiating the module threw */
export function tellLoadFailure(doc, error) {
  if (told) return;
  told = true;
  const failure = error instanceof LoadFailure ? error : new LoadFailure('damaged');
  const text = loadFailure.lead + loadFailure.reasons[failure.reason].replace('{answer}', failure.answer);
  const show = () => {
    new MessageBox(/** @type {HTMLDialogElement} */ (doc.getElementById('message-box'))).show(loadFailure.title, text);
    doc.documentElement.dataset.failed = failure.reason;
  };
  if (doc.readyState === 'loading') doc.addEventListener('DOMContentLoaded', show);
  else show();
}
