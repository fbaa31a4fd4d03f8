// Says a text to a screen reader through a live region. The same text twice
// in a row is said twice: the region's content alternates a trailing
// no-break space, so each one is a change.
export class Announcer {
  /** @param {HTMLElement} region */
  constructor(region) {
    this.region = region;
    this.alternate = false;
  }

  /** @param {string} text */
  say(text) {
    this.alternate = !this.alternate;
    this.region.textContent = this.alternate ? text : `${text}\u00a0`;
  }

  /** What was said last, as it was given. */
  get last() {
    return (this.region.textContent ?? '').replace(/\u00a0$/, '');
  }
}
