// The review of a game and the hint during one. The review has the engine
// judge every position of the game in workers of its own (analyst.js),
// with a progress bar and a Stop button, while the page stays usable; then
// every move carries its mark in the record and on the graph, each side's
// accuracy is written, "Next mistake" steps through the person's marked
// moves, and the position shown gets the engine's better move as an arrow
// and in words. The hint is the engine's best move for the person's turn,
// noted in the PGN. The game itself is never changed here: the page hands
// in the game and reads back only scores, marks and words.
import { Chess } from 'chess.js';
import { Analyst } from './analyst.js';
import { moveInWords, plyLabel } from './announcer.js';
import { judgeMoves, reviewedNotes, winChance } from './review-marks.js';

// The engine's move (as the engine client reads it) in the position `fen`:
// {from, to, san, lan} and what moveInWords needs of it, or null.
function moveIn(fen, move) {
  try {
    const m = new Chess(fen).move(move.castle ? move.castle : { from: move.from, to: move.to, promotion: move.promotion });
    const { from, to, san, lan, piece, captured, promotion, flags } = m;
    return { from, to, san, lan, piece, captured, promotion, flags };
  } catch {
    return null;
  }
}

export class Review {
  // elements: {start, running, progress, stop, next, accuracy, white, black,
  //   whiteText, blackText, hint, advice, moves, graph}; page: {game, board,
  //   workerUrl, person(), shown() (the ply shown), look(ply), readScore(line,
  //   mover, fen), setScore(ply, score), redraw(), canHint(), keep() (the
  //   game is to be saved, with what review.kept() gives)}.
  constructor(elements, page) {
    this.el = elements;
    this.page = page;
    this.reviewer = new Analyst(page.workerUrl, 2, page.readScore);
    this.hinter = new Analyst(page.workerUrl, 1, page.readScore);
    this.#clear();
    elements.start.addEventListener('click', () => this.start());
    elements.stop.addEventListener('click', () => this.stop());
    elements.next.addEventListener('click', () => this.nextMistake());
    elements.hint.addEventListener('click', () => this.hint());
  }

  #clear() {
    // positions[p]: the judgement of the position after p plies, {score,
    // win, best: the engine's move there ({from, to, san, lan, ...}), or null};
    // hints: {ply, san} for each hint asked for.
    this.state = { startFen: this.page.game.startFen, moves: [], positions: [], hints: [], imported: false };
    this.asking = null; // the ply whose hint is being searched
    this.failure = '';
    this.finished = ''; // the words at the end of a review, said while the position shown stays
    this.finishedAt = 0;
    this.total = 0;
    this.done = 0;
  }

  // A new game: whatever was judged is forgotten.
  forget() {
    this.reviewer.stop();
    this.hinter.stop();
    this.#clear();
  }

  // The game in progress has just been imported: it may be reviewed before it ends.
  imported() {
    this.state.imported = true;
    this.#save();
  }

  // What is kept with the game, for restore() after a reload.
  kept() { return this.state; }

  // After a reload: the kept review, if it was of this game. What does not
  // read as a judgement is left out, to be judged again.
  restore(kept) {
    if (!kept || kept.startFen !== this.page.game.startFen || !Array.isArray(kept.moves) ||
        !Array.isArray(kept.positions) || !Array.isArray(kept.hints)) return;
    const square = /^[a-h][1-8]$/;
    const sound = (p) => p && (p.win === undefined || Number.isFinite(p.win)) &&
      (p.score === undefined || Number.isFinite(p.score?.cp) || Number.isInteger(p.score?.mate)) &&
      (p.best === null || (square.test(p.best?.from) && square.test(p.best?.to) && typeof p.best.san === 'string'));
    this.state = {
      startFen: kept.startFen, moves: kept.moves.filter((m) => typeof m === 'string'), imported: !!kept.imported,
      positions: kept.positions.map((p) => (sound(p) ? p : undefined)),
      hints: kept.hints.filter((h) => Number.isInteger(h?.ply) && typeof h.san === 'string'),
    };
    this.#sync();
  }

  #save() { this.page.keep(); }

  // Keeps only what holds for the game as it is now: after a take back,
  // what was judged of the moves taken back goes.
  #sync() {
    const game = this.page.game;
    const moves = game.coordinateMoves();
    const s = this.state;
    if (s.startFen !== game.startFen) { this.forget(); return; }
    let same = 0;
    while (same < s.moves.length && same < moves.length && s.moves[same] === moves[same]) same++;
    if (same < s.moves.length) {
      s.positions = s.positions.slice(0, same + 1);
      s.hints = s.hints.filter((h) => h.ply <= same);
      this.reviewer.stop();
    }
    s.moves = moves;
  }

  // The jobs for the analyst: every position not judged yet in which the
  // side to move has a move (the others are judged by the rules here).
  #jobs(from, to) {
    const game = this.page.game;
    const jobs = [];
    for (let p = from; p <= to; p++) {
      if (this.state.positions[p]) continue;
      const fen = game.positionAt(p).fen;
      const at = new Chess(fen);
      if (at.isGameOver()) {
        // Mate is the whole game; a position drawn by rule is even.
        this.state.positions[p] = { win: at.isCheckmate() ? (at.turn() === 'w' ? -1 : 1) : 0, best: null };
        continue;
      }
      jobs.push({ setUp: game.setUp(), moves: game.coordinateMoves().slice(0, p), fen,
        mover: at.turn() === 'w' ? 'white' : 'black', key: p });
    }
    return jobs;
  }

  #judged(p, { score, move }) {
    const fen = this.page.game.positionAt(p).fen;
    this.state.positions[p] = { score, win: score ? winChance(score) : undefined, best: moveIn(fen, move) };
    if (score && p >= 1) this.page.setScore(p, score);
  }

  start() {
    this.#sync();
    const jobs = this.#jobs(0, this.page.game.plies());
    this.total = jobs.length;
    this.done = 0;
    this.failure = '';
    this.finished = '';
    this.reviewer.run(jobs, (p, result) => {
      this.#judged(p, result);
      this.done++;
      if (!this.reviewer.running) {
        const { accuracy } = this.#verdict();
        const side = (c) => (accuracy[c] === null ? 'not judged' : `${Math.round(accuracy[c])}%`);
        this.finished = `The review is done: White's accuracy ${side('white')}, Black's ${side('black')}.`;
        this.finishedAt = this.page.shown();
        this.#save();
      }
      this.page.redraw();
    }, (message) => { this.failure = `The review stopped: ${message}`; this.page.redraw(); });
    this.#save();
    this.page.redraw();
    this.el.stop.focus();
  }

  stop() {
    this.reviewer.stop();
    this.#save();
    this.page.redraw();
    if (!this.el.start.hidden) this.el.start.focus();
  }

  hint() {
    if (!this.page.canHint()) return;
    const game = this.page.game;
    const ply = game.plies();
    const noted = () => {
      const best = this.state.positions[ply]?.best;
      if (best && !this.state.hints.some((h) => h.ply === ply)) this.state.hints.push({ ply, san: best.san });
      this.#save();
      this.page.redraw();
    };
    const job = this.#jobs(ply, ply)[0];
    // Judged already (by a review of an imported game): the hint is at hand.
    if (!job) { noted(); return; }
    this.asking = ply;
    this.hinter.run([job], (p, result) => {
      this.asking = null;
      this.#sync();
      if (p !== game.plies()) { this.page.redraw(); return; } // moved on meanwhile
      this.#judged(p, result);
      noted();
    }, (message) => { this.asking = null; this.failure = `No hint: ${message}`; this.page.redraw(); });
    this.page.redraw();
  }

  // Shows the position before the next move of the person's that is marked,
  // after the one shown (from the first again at the end).
  nextMistake() {
    const { plies } = this.#verdict();
    const person = this.page.person();
    const marked = plies.map((v, i) => (v.mark && v.mover === person ? i : -1)).filter((i) => i >= 0);
    if (!marked.length) { this.#say('No move of yours is marked'); return; }
    const shown = this.page.shown();
    const next = marked.find((i) => i > shown) ?? marked[0];
    this.page.look(next);
  }

  #verdict() {
    const game = this.page.game;
    return judgeMoves(this.state.positions, game.coordinateMoves(), !game.firstMove().blackFirst);
  }

  // The game's PGN, with the marks, the scores and the hints when there are any.
  pgn() {
    const game = this.page.game;
    this.#sync();
    const s = this.state;
    if (!s.hints.length && !s.positions.some((p) => p?.score)) return game.pgn();
    const plies = game.plies();
    const { plies: verdicts } = this.#verdict();
    const marks = [null, ...verdicts.map((v) => v.mark)];
    // The score of the position before the first move is not the move's.
    const scores = s.positions.slice(0, plies + 1).map((p, i) => (i ? p?.score : undefined));
    const hints = [];
    for (const h of s.hints) hints[h.ply] = h.san;
    return game.pgn(reviewedNotes(game.notes, { marks, scores, hints }, plies));
  }

  // After every redraw of the page: the review's controls, the marks in the
  // record and on the graph, the arrow and the words for the position shown.
  decorate() {
    this.#sync();
    const game = this.page.game;
    const plies = game.plies();
    const s = this.state;
    const running = this.reviewer.running;
    const judged = s.positions.slice(0, plies + 1).filter(Boolean).length;
    const complete = judged === plies + 1;
    this.el.start.hidden = running || complete || !plies || !(game.outcome() || s.imported);
    this.el.start.textContent = judged > 1 && !complete ? 'Review the game (go on)' : 'Review the game';
    this.el.running.hidden = !running;
    this.el.progress.max = Math.max(1, this.total);
    this.el.progress.value = this.done;
    this.el.progress.textContent = `${this.done} of ${this.total} positions`;
    this.el.progress.setAttribute('aria-valuetext', `${this.done} of ${this.total} positions`);

    const verdict = this.#verdict();
    const reviewed = verdict.plies.some((v) => v.loss !== null);
    this.el.next.hidden = !reviewed;
    this.el.accuracy.hidden = !reviewed;
    for (const side of ['white', 'black']) {
      const accuracy = verdict.accuracy[side];
      const counts = ['inaccuracy', 'mistake', 'blunder'].map((name) => {
        const n = verdict.plies.filter((v) => v.mover === side && v.mark?.name === name).length;
        return `${n} ${n === 1 ? name : name === 'inaccuracy' ? 'inaccuracies' : `${name}s`}`;
      });
      const text = accuracy === null ? 'not judged' : `${Math.round(accuracy)}%`;
      const meter = this.el[side];
      meter.value = accuracy ?? 0;
      meter.setAttribute('aria-valuetext', text);
      this.el[`${side}Text`].textContent = accuracy === null ? text : `${text}: ${counts.join(', ')}`;
    }
    this.#markRecord(verdict.plies);
    this.#markGraph(verdict.plies);
    this.el.hint.disabled = !this.page.canHint() || this.asking === plies;
    this.#advise(verdict.plies);
  }

  #markRecord(verdicts) {
    for (const button of this.el.moves.querySelectorAll('button[data-ply]')) {
      const mark = verdicts[Number(button.dataset.ply) - 1]?.mark;
      if (!mark) continue;
      button.classList.add(`mark-${mark.name}`);
      const sign = Object.assign(document.createElement('span'), { className: 'mark-sign', textContent: mark.sign });
      sign.setAttribute('aria-hidden', 'true');
      button.append(sign, Object.assign(document.createElement('span'), { className: 'visually-hidden', textContent: `, ${mark.name}` }));
    }
  }

  #markGraph(verdicts) {
    const ns = 'http://www.w3.org/2000/svg';
    for (const dot of this.el.graph.querySelectorAll('circle[data-ply]')) {
      const mark = verdicts[Number(dot.dataset.ply) - 1]?.mark;
      if (!mark) continue;
      dot.classList.add(`mark-${mark.name}`);
      dot.setAttribute('r', '4');
      const label = document.createElementNS(ns, 'text');
      const y = Number(dot.getAttribute('cy'));
      Object.entries({ x: dot.getAttribute('cx'), y: y > 20 ? y - 7 : y + 15, class: `mark-sign mark-${mark.name}`, 'text-anchor': 'middle' })
        .forEach(([k, v]) => label.setAttribute(k, v));
      label.textContent = mark.sign;
      this.el.graph.append(label);
    }
  }

  // The arrow and the words: the hint on the person's turn, or in a
  // review the engine's better move in a position of the past (never in
  // the position the person is about to move in: that would be a hint).
  #advise(verdicts) {
    const game = this.page.game;
    const plies = game.plies();
    const shown = this.page.shown();
    const s = this.state;
    let arrow = null, words = this.failure || '';
    const hint = s.hints.find((h) => h.ply === plies);
    if (this.asking === plies) words = 'Looking for a hint\u2026';
    else if (shown === plies && hint && this.page.canHint()) {
      arrow = s.positions[plies]?.best;
      words = arrow ? `Hint: ${arrow.san} (${moveInWords(arrow)})` : '';
    } else if (shown < plies || (shown === plies && game.outcome())) {
      const best = s.positions[shown]?.best;
      if (best) {
        arrow = best;
        const played = game.chess.history({ verbose: true })[shown];
        const verdict = verdicts[shown];
        const name = played && plyLabel(shown + 1, played.san, game.firstMove());
        if (!played) words = `Best was ${best.san}`;
        else if (played.lan === best.lan) words = `Best was ${best.san}, as played`;
        else words = `Best was ${best.san}; ${name} was played${verdict?.mark ? `: ${an(verdict.mark.name)}` : ''}`;
      }
    }
    // The end of the review is said first, until another position is shown.
    if (this.finished && shown !== this.finishedAt) this.finished = '';
    this.page.board.arrow(arrow);
    this.#say([this.finished, words].filter(Boolean).join(' '));
  }

  #say(words) {
    if (this.el.advice.textContent !== words) this.el.advice.textContent = words;
  }
}

const an = (word) => `${/^[aeiou]/.test(word) ? 'an' : 'a'} ${word}`;
