// The pace of the engine's replies: a reply is shown no sooner than a
// moment after the person's move, so that the person sees their own piece
// land before the answer comes, however fast the engine found it.
export class ReplyPace {
  // least: the milliseconds from the person's move to the reply at the soonest.
  constructor(least = 500) {
    this.least = least;
    this.since = -Infinity;
    this.timer = null;
  }

  personMoved() { this.since = performance.now(); }

  // Calls show() at once or when the moment is up; a reply held before is dropped.
  hold(show) {
    this.cancel();
    const wait = this.since + this.least - performance.now();
    if (wait <= 0) { show(); return; }
    this.timer = setTimeout(() => { this.timer = null; show(); }, wait);
  }

  // Drops a reply that is held (a new game, a take back, the end).
  cancel() {
    clearTimeout(this.timer);
    this.timer = null;
  }

  pending() { return this.timer !== null; }
}
