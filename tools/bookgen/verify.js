'use strict';
// Checks the finished tables against every figure, from their text alone,
// and replays every line with chess.js. Throws on the first miss.

const F = require('./figures');
const { replay } = require('./lines');

const FILE_MOVE = /^[NBRQK][a-h]x?[a-h][1-8]\+?$/;
const RANK_MOVE = /^[NBRQK][1-8]x?[a-h][1-8]\+?$/;
const SAN_MOVE = /^(O-O(-O)?|[NBRQK][a-h1-8]?x?[a-h][1-8]|[a-h](x[a-h])?[1-8])\+?$/;

function moves(entry) {
  return entry.replace(/ $/, '').split(' ');
}

function verify(white, black) {
  const fail = (what) => {
    throw new Error('tables miss a figure: ' + what);
  };
  const check = (ok, what) => ok || fail(what);
  const tables = { white, black };
  const counts = {};
  for (const [name, t] of Object.entries(tables)) {
    const target = F.TARGETS[name];
    check(t.length === target.entries, `${name} entries ${t.length}`);
    for (let i = 1; i < t.length; i++) check(Buffer.compare(Buffer.from(t[i - 1]), Buffer.from(t[i])) <= 0, `${name} order at ${i}`);
    const c = new Map();
    for (const e of t) c.set(e, (c.get(e) || 0) + 1);
    counts[name] = c;
    check(c.size === target.distinct, `${name} distinct ${c.size}`);
    const firsts = {};
    for (const e of t) firsts[moves(e)[0]] = (firsts[moves(e)[0]] || 0) + 1;
    for (const k of new Set([...Object.keys(firsts), ...Object.keys(F.FIRST_MOVES[name])]))
      check((firsts[k] || 0) === (F.FIRST_MOVES[name][k] || 0), `${name} entries beginning ${k}: ${firsts[k] || 0}`);
    check(c.get(F.RUY_LOPEZ + ' ') === F.RUY_LOPEZ_COUNT[name], `${name} Ruy Lopez count`);
    const rankEntries = t.filter((e) => moves(e).some((m) => RANK_MOVE.test(m)));
    check(rankEntries.length === target.rankEntries, `${name} entries with an origin rank ${rankEntries.length}`);
    check(t.every((e) => moves(e).filter((m) => RANK_MOVE.test(m)).length <= 1), `${name} two origin ranks in one entry`);
    let longest = 0;
    let longestMove = '';
    for (const e of t) {
      longest = Math.max(longest, e.length);
      check(/^[A-Za-z0-9+\- ]+$/.test(e), `${name} character in ${e}`);
      for (const m of moves(e)) {
        check(SAN_MOVE.test(m), `${name} move ${m}`);
        if (m.length > longestMove.length) longestMove = m;
        if (m.length === F.LONGEST_MOVE.length) check(m === F.LONGEST_MOVE, `${name} move ${m}`);
      }
      const n = moves(e).length;
      if (n === 16) check(e.endsWith(' ') && !e.endsWith('  '), `${name} blank after ${e}`);
      else check(name === 'white' && !e.endsWith(' ') && (e === F.WHITE_SHORT || n === F.WHITE_SHORT_PLIES), `${name} short line ${e}`);
    }
    check(longest === F.LONGEST_LINE, `${name} longest line ${longest}`);
    check(longestMove === F.LONGEST_MOVE, `${name} longest move ${longestMove}`);
  }
  const w = counts.white;
  const b = counts.black;
  check(white[0] === F.WHITE_FIRST + ' ', 'first white entry');
  check(white[white.length - 1] === F.WHITE_LAST + ' ', 'last white entry');
  check(black[0] === F.BLACK_FIRST + ' ', 'first black entry');
  check(w.get(F.WHITE_SHORT) === 1, 'short white line');
  check(white.filter((e) => moves(e).length === F.WHITE_SHORT_PLIES).length === 1, '13-move line');
  check(white.filter((e) => moves(e).length !== 16).length === 2, 'two short lines');
  const top = [...w.entries()].sort((x, y) => y[1] - x[1]);
  check(top[0][0] === F.RUY_LOPEZ + ' ' && top[0][1] === F.TARGETS.white.mostFrequent && top[1][1] < top[0][1], 'most frequent');
  let shared = 0;
  for (const e of w.keys()) if (b.has(e)) shared++;
  check(shared === F.SHARED_LINES, `shared ${shared}`);
  check(new Set([...w.keys(), ...b.keys()]).size === F.ALL_LINES, 'all lines');
  const fileMoves = new Set();
  const rankMoves = new Set();
  for (const e of w.keys())
    for (const m of moves(e)) {
      if (FILE_MOVE.test(m)) fileMoves.add(m);
      if (RANK_MOVE.test(m)) rankMoves.add(m);
    }
  check(fileMoves.size === F.TARGETS.white.fileMoves, `white origin-file moves ${fileMoves.size}`);
  check(new Set([...fileMoves].map((m) => m.replace('+', ''))).size === fileMoves.size, 'origin-file moves apart from checks');
  check(rankMoves.size === F.TARGETS.white.rankMoves, `white origin-rank moves ${rankMoves.size}`);
  // Every line: legal, written by chess.js exactly so, and written alike by
  // this engine's writer, which counts pseudo-legal moves.
  for (const e of new Set([...w.keys(), ...b.keys()])) {
    for (const m of replay(e)) {
      check(m.engineAgrees, `the engine would write ${m.san} otherwise in ${e}`);
      check(!m.promotion, `promotion in ${e}`);
      check(m.disambiguation !== 'square', `whole origin square in ${e}`);
    }
  }
  return { shared, fileMoves: [...fileMoves].sort(), rankMoves: [...rankMoves].sort() };
}

module.exports = { verify };
