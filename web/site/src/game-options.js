// The options a game is played with, the level, the time control and the
// seconds a move: read from their choices when a game begins. A choice
// changed once the game has begun is for the next game; the game goes on
// with what it began with, and its PGN says so.
import { timeControlOf } from './clock.js';

export class GameOptions {
  // choices: the selects {level, control, seconds}.
  constructor(choices) {
    this.choices = choices;
    this.playing = this.chosen();
  }

  chosen() {
    const c = this.choices;
    return { level: Number(c.level.value), control: timeControlOf(c.control.value), seconds: Number(c.seconds.value) };
  }

  // The game begins with the choices made, or with the options it was
  // played with before ({level, control: id, seconds}, from a kept game).
  begin(kept) {
    const now = this.chosen();
    this.playing = kept && Number.isFinite(kept.level) && Number.isFinite(kept.seconds)
      ? { level: kept.level, control: timeControlOf(kept.control), seconds: kept.seconds } : now;
  }

  // What is kept of them with the game.
  kept() { return { level: this.playing.level, control: this.playing.control.id, seconds: this.playing.seconds }; }

  // The sentence for a choice made once a game has begun (over: it has ended).
  later(what, over) {
    if (over) return `The new ${what} is for the next game.`;
    const p = this.playing;
    const clock = p.control.id === 'none' ? `${p.seconds} s a move` : p.control.id;
    return `The new ${what} is for the next game: this one goes on at level ${p.level}, ${clock}.`;
  }
}
