// The levels of play, from 1 (for someone who has just learnt the moves) to
// 8 (the engine's full strength at the chosen time). A level limits the depth
// of the engine's search (xboard's "sd"), and at the lowest levels the page
// sometimes plays another legal move instead of the engine's: a random one,
// drawn from a seeded source so that a test can fix it. Nothing here knows
// the page: the level ladder imports it in Node too.

// depth: the engine's depth limit (none: as deep as its time allows);
// chance: how often another legal move than the engine's is played.
export const levels = [
  { level: 1, depth: 1, chance: 0.5, text: 'one move deep; every second move a random one' },
  { level: 2, depth: 1, chance: 0.2, text: 'one move deep; one move in five a random one' },
  { level: 3, depth: 2, chance: 0.1, text: 'two plies deep; one move in ten a random one' },
  { level: 4, depth: 2, chance: 0, text: 'two plies deep' },
  { level: 5, depth: 3, chance: 0, text: 'three plies deep' },
  { level: 6, depth: 4, chance: 0, text: 'four plies deep' },
  { level: 7, depth: 5, chance: 0, text: 'five plies deep' },
  { level: 8, depth: 0, chance: 0, text: 'full strength: as deep as its time allows' },
];

export const topLevel = levels.length;

export function levelOf(n) {
  return levels.find((l) => l.level === Number(n)) || levels[topLevel - 1];
}

// The seeded random source of the page's random moves is the one the book
// generator draws from (mulberry32): a function returning numbers in [0, 1).
export { makeRandom as seededRandom } from '../../../tools/bookgen/random.js';

// The engine's time for its next move, as xboard tells it. clock: null for
// no clock (then `seconds` a move, xboard's "st"), or {minutes, increment,
// engineMs, personMs} for a real clock ("level", then "time" and "otim" in
// centiseconds: the engine's own clock first).
export function timeCommands({ clock, seconds }) {
  if (!clock) return [`st ${seconds}`];
  const cs = (ms) => Math.max(0, Math.floor(ms / 10));
  return [`level 0 ${clock.minutes} ${clock.increment}`, `time ${cs(clock.engineMs)}`, `otim ${cs(clock.personMs)}`];
}

// The xboard lines that limit the search of a level: its depth ("sd").
export function levelCommands(n) {
  const { depth } = levelOf(n);
  return depth ? [`sd ${depth}`] : [];
}

// The move a level plays, given the engine's move and the legal moves (any
// representation; `same(a, b)` tells whether two are the same move) and a
// random source.
export function chooseMove(n, engineMove, legalMoves, random, same) {
  const { chance } = levelOf(n);
  if (!chance || random() >= chance) return engineMove;
  const others = legalMoves.filter((m) => !same(m, engineMove));
  if (!others.length) return engineMove;
  return others[Math.floor(random() * others.length)];
}
