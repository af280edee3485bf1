// The game's sounds, made in the browser with the Web Audio API (no sound
// files): a soft knock for a move, a lower double knock for a capture, a
// bright two-note call for check, and three falling notes at the end of the
// game. The checkbox "Sounds" turns them off; its choice is kept.
const key = 'tormalind-sounds';

// Each sound: its notes as [start in seconds, frequency in Hz, length in seconds].
const tunes = {
  move: [[0, 520, 0.07]],
  capture: [[0, 330, 0.06], [0.07, 260, 0.09]],
  check: [[0, 880, 0.08], [0.1, 1175, 0.1]],
  end: [[0, 660, 0.15], [0.17, 523, 0.15], [0.34, 392, 0.3]],
};

export class Sounds {
  // checkbox: the checkbox "Sounds".
  constructor(checkbox) {
    this.checkbox = checkbox;
    this.context = null;
    try {
      const kept = localStorage.getItem(key);
      checkbox.checked = kept !== 'off';
    } catch {
      checkbox.checked = true;
    }
    checkbox.addEventListener('change', () => {
      try { localStorage.setItem(key, checkbox.checked ? 'on' : 'off'); } catch { /* not kept */ }
    });
    // Some browsers start the sound only from within a touch, click or key
    // press: the first of them on the page wakes it.
    const wake = () => {
      if (!this.checkbox.checked || !window.AudioContext) return;
      if (!this.context) this.context = new AudioContext();
      if (this.context.state === 'suspended') this.context.resume().catch(() => {});
    };
    for (const type of ['pointerdown', 'keydown']) addEventListener(type, wake, { capture: true, passive: true });
  }

  // The sound of a move just played (chess.js's record of it); over: the game ended with it.
  afterMove(move, over) {
    if (over) this.play('end');
    else if (move.san.includes('+')) this.play('check');
    else if (move.captured) this.play('capture');
    else this.play('move');
  }

  // Plays one of the sounds of `tunes`. A browser lets a page make sound
  // only after the person has done something on it: before that, nothing.
  play(name) {
    if (!this.checkbox.checked || !window.AudioContext) return;
    if (!this.context) {
      if (navigator.userActivation && !navigator.userActivation.hasBeenActive) return;
      this.context = new AudioContext();
    }
    const c = this.context;
    if (c.state === 'suspended') c.resume().catch(() => {});
    const now = c.currentTime + 0.01;
    for (const [at, frequency, length] of tunes[name]) {
      const tone = c.createOscillator();
      const volume = c.createGain();
      tone.type = 'triangle';
      tone.frequency.value = frequency;
      // A quick rise and a fall to silence, so that no note clicks.
      volume.gain.setValueAtTime(0.0001, now + at);
      volume.gain.exponentialRampToValueAtTime(0.25, now + at + 0.01);
      volume.gain.exponentialRampToValueAtTime(0.0001, now + at + length);
      tone.connect(volume).connect(c.destination);
      tone.start(now + at);
      tone.stop(now + at + length + 0.02);
    }
  }
}
