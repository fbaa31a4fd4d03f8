// The bare page's one handler: ready for input as soon as it is attached,
// and a press shows its result at once.
const only = /** @type {HTMLButtonElement} */ (document.getElementById('only'));
let presses = 0;
only.addEventListener('click', () => (only.dataset.pressed = String(++presses)));
only.focus();
document.documentElement.dataset.accepting = 'true';
document.documentElement.dataset.ready = 'true';
performance.mark('vkcalc-accepting');
performance.mark('vkcalc-ready');
