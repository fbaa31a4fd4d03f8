// Tells where one gesture of the player's ends, so that each is one step of
// the undo history: a press of a pointer while none was held, a key press
// that is not an auto-repeat, or a turn of the wheel starts a new gesture;
// the last release ends one once its own handling (a click) is done. Keys
// and pointers are forgotten when the page loses the focus or is hidden,
// as their releases will never come.
export class Gestures {
  /**
   * @param {Window} win
   * @param {() => void} ended called whenever the gesture in progress, if any, is over
   */
  constructor(win, ended) {
    this.ended = ended;
    this.pointers = new Set();
    this.keys = new Set();
    this.endQueued = false;
    const capture = { capture: true };
    win.addEventListener('pointerdown', (e) => {
      if (this.pointers.size === 0) this.ended();
      this.pointers.add(e.pointerId);
    }, capture);
    for (const type of ['pointerup', 'pointercancel'])
      win.addEventListener(type, (/** @type {PointerEvent} */ e) => {
        this.pointers.delete(e.pointerId);
        this.endWhenFree();
      }, capture);
    win.addEventListener('keydown', (e) => {
      if (e.repeat) return;
      this.ended();
      this.keys.add(e.code || e.key);
    }, capture);
    win.addEventListener('keyup', (e) => {
      this.keys.delete(e.code || e.key);
      this.endWhenFree();
    }, capture);
    win.addEventListener('wheel', () => {
      this.ended();
      this.endWhenFree(); // each turn of the wheel is a gesture of its own
    }, { capture: true, passive: true });
    win.addEventListener('blur', () => this.forgetHeld());
    win.document.addEventListener('visibilitychange', () => {
      if (win.document.visibilityState === 'hidden') this.forgetHeld();
    });
  }

  /** A change with no input held (a screen reader's click) ends as soon as it is handled. */
  changeStarted() {
    this.endWhenFree();
  }

  get inputHeld() {
    return this.pointers.size > 0 || this.keys.size > 0;
  }

  forgetHeld() {
    this.pointers.clear();
    this.keys.clear();
    this.endWhenFree();
  }

  // Queued, so the release's own handling (the click that follows it) comes first.
  endWhenFree() {
    if (this.endQueued) return;
    this.endQueued = true;
    setTimeout(() => {
      this.endQueued = false;
      if (!this.inputHeld) this.ended();
    });
  }
}
