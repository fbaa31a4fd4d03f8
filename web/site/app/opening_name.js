// Names the control where the window's focus starts, once, as the desktop
// window's screen reader does on opening ("Melee slider 0.00"). A screen
// reader such as Orca names a page's focus only when it moves: when the focus
// is in place already as it first meets the page, it says the page's title
// and nothing of the control. So the page says it, through its live region,
// two frames after the load event, by when the browser has reported the page
// loaded (a change made before then can be part of what the screen reader
// first meets, and is not read out), and
// only while the player has not begun: once a key or a pointer is used, or
// the focus has moved, there is nothing to tell. What the page says while it
// opens (a plan opened from its link) waits, and follows the name in the same
// words: two texts in a row can reach a screen reader as one change.

const inputs = ['keydown', 'pointerdown'];

export class OpeningName {
  /**
   * @param {Window} win
   * @param {HTMLElement} control the focused control, named by its aria-label and aria-valuetext
   * @param {(text: string) => void} say
   */
  constructor(win, control, say) {
    this.win = win;
    this.say = say;
    /** @type {string[] | null} what was said meanwhile; null once the name is said or not needed */
    this.waiting = [];
    this.begin = () => this.end(null);
    for (const type of inputs) win.addEventListener(type, this.begin, true);
    const doc = control.ownerDocument;
    const name = () => win.requestAnimationFrame(() => win.requestAnimationFrame(() => {
      if (doc.activeElement !== control) this.end(null);
      else this.end(`${control.getAttribute('aria-label')} ${control.getAttribute('aria-valuetext')}`);
    }));
    if (doc.readyState === 'complete') name();
    else win.addEventListener('load', name, { once: true });
  }

  /** Whether text waits to follow the name (else it is the caller's to say). @param {string} text */
  holds(text) {
    this.waiting?.push(text);
    return this.waiting !== null;
  }

  /** Says the name, if any, and what waited. @param {string | null} name */
  end(name) {
    if (this.waiting === null) return;
    const words = name === null ? this.waiting : [name, ...this.waiting];
    this.waiting = null;
    for (const type of inputs) this.win.removeEventListener(type, this.begin, true);
    if (words.length > 0) this.say(words.join('. '));
  }
}
