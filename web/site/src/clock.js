// The two clocks of a game with a time control: the side to move's clock
// runs, a move adds the increment to its mover's clock, and a clock that
// reaches zero calls its flag. Times are in milliseconds.

export const timeControls = [
  { id: 'none', text: 'No clock (seconds per move)' },
  { id: '3+2', minutes: 3, increment: 2, text: '3+2 (3 minutes, 2 seconds a move)' },
  { id: '5+3', minutes: 5, increment: 3, text: '5+3 (5 minutes, 3 seconds a move)' },
  { id: '10+5', minutes: 10, increment: 5, text: '10+5 (10 minutes, 5 seconds a move)' },
  { id: '15+10', minutes: 15, increment: 10, text: '15+10 (15 minutes, 10 seconds a move)' },
];

export function timeControlOf(id) {
  return timeControls.find((t) => t.id === id) || timeControls[0];
}

// m:ss, with tenths under 10 seconds (0:09.4).
export function clockText(ms) {
  const t = Math.max(0, ms);
  if (t < 10000) return `0:0${(Math.floor(t / 100) / 10).toFixed(1)}`;
  const s = Math.floor(t / 1000);
  return `${Math.floor(s / 60)}:${String(s % 60).padStart(2, '0')}`;
}

export class Clock {
  // onTick(): the times have changed; onFlag(colour): its time is up.
  constructor(onTick, onFlag) {
    this.onTick = onTick;
    this.onFlag = onFlag;
    this.control = timeControls[0];
    this.left = { white: 0, black: 0 };
    this.running = null;
    this.since = 0;
    this.timer = null;
  }

  // A time control, with the times left ({white, black}) or its full time.
  set(control, left) {
    this.stop();
    this.control = control;
    const full = (control.minutes || 0) * 60000;
    this.left = left ? { ...left } : { white: full, black: full };
    this.onTick();
  }

  enabled() { return this.control.id !== 'none'; }

  remaining(colour) {
    const running = this.running === colour ? performance.now() - this.since : 0;
    return Math.max(0, this.left[colour] - running);
  }

  times() { return { white: this.remaining('white'), black: this.remaining('black') }; }

  // Runs the clock of `colour` (the other stops).
  run(colour) {
    if (!this.enabled() || this.running === colour) return;
    this.stop();
    this.running = colour;
    this.since = performance.now();
    this.timer = setInterval(() => this.#tick(), 100);
  }

  stop() {
    if (this.running) this.left[this.running] = this.remaining(this.running);
    clearInterval(this.timer);
    this.timer = null;
    this.running = null;
  }

  // `colour` has moved: its clock stops and gains the increment.
  moved(colour) {
    if (!this.enabled()) return;
    if (this.running === colour) this.stop();
    this.left[colour] += this.control.increment * 1000;
    this.onTick();
  }

  #tick() {
    const colour = this.running;
    if (colour && this.remaining(colour) <= 0) {
      this.stop();
      this.left[colour] = 0;
      this.onTick();
      this.onFlag(colour);
      return;
    }
    this.onTick();
  }
}
