#!/usr/bin/env node
// Algebraic text written by an independent library (chess.js), read by this
// engine's reader. chess.js plays seeded random games; in every position it
// writes every legal move, and the driver (notation_driver.cpp, built
// against the engine) reads each text back. The word read must be chess.js's
// move.
//
// The two writers count ambiguity over different sets: chess.js over legal
// moves, this engine over all generated moves. Where a second piece of the
// same kind could reach the same square but is pinned, chess.js leaves out a
// disambiguation this engine's reader relies on; such moves are found through
// this engine's own list of generated moves and texts, and skipped (counted).
// Everywhere else the engine's written text must also agree with chess.js's,
// up to "#" (this engine marks mate as a check), "=" before a promotion letter,
// and the rank-alone form (N1c3) that this engine's writer replaces by the
// whole origin square (Nb1c3).
//
// Usage: node compare-with-chessjs.js DRIVER [GAMES] [FIRST_SEED]
'use strict';

const fs = require('fs');
const path = require('path');
const { spawnSync } = require('child_process');

const libraryDir = path.join(__dirname, 'node_modules', 'chess.js');
if (!fs.existsSync(libraryDir)) {
  console.log(`chess.js is not installed: run "npm ci" in ${__dirname}`);
  // Under CI a missing library is a failure; elsewhere the test is skipped.
  process.exit(process.env.CI ? 1 : 77);
}
const { Chess } = require('chess.js');
// The book generator's seeded generator, so that every run plays the same games.
const { makeRandom } = require('../../tools/bookgen/random');

const driver = process.argv[2];
const games = Number(process.argv[3] || 60);
const firstSeed = Number(process.argv[4] || 1);
const maxPlies = 400;
if (!driver || !fs.existsSync(driver)) {
  console.log(`usage: node compare-with-chessjs.js DRIVER [GAMES] [FIRST_SEED] (no driver at "${driver}")`);
  process.exit(2);
}


// Every legal move with its text. The texts come from the public moves(); the
// squares of each come from the same list in its internal form (0x88 square
// numbers), which costs nothing, where moves({ verbose: true }) would make
// every move's text over again for each move. Each text's target must name
// the same square, which keeps the two lists in step.
const name0x88 = (s) => 'abcdefgh'[s & 15] + String(8 - (s >> 4));
function legalMoves(chess) {
  const texts = chess.moves();
  const internal = chess._moves({ legal: true });
  if (internal.length !== texts.length) throw new Error('chess.js move lists differ in length');
  return internal.map((m, i) => {
    const move = {
      san: texts[i],
      from: name0x88(m.from),
      to: name0x88(m.to),
      piece: m.piece,
      promotion: m.promotion,
    };
    const castles = /^O-O/.test(move.san);
    const target = castles ? null : move.san.match(/([a-h][1-8])[^1-8]*$/)[1];
    if (castles ? m.piece !== 'k' : target !== move.to) {
      throw new Error(`chess.js lists out of step: ${move.san} is not ${move.from}${move.to}`);
    }
    return move;
  });
}

const uciOf = (m) => m.from + m.to + (m.promotion || '');
// The kind this engine's text names: its piece letter, K for castling, P for a pawn.
const kindOfText = (san) => (san[0] === 'O' ? 'K' : /[NBRQK]/.test(san[0]) ? san[0] : 'P');
const normalised = (san) => san.replace('=', '').replace('#', '+');

// chess.js writes the origin rank alone (N1c3) where this engine writes the
// whole origin square (Nb1c3); both name the same origin.
function rankAloneForm(theirs, ours, from) {
  return /^[NBRQK][1-8]/.test(theirs) && ours === theirs[0] + from[0] + theirs.slice(1);
}

const totals = { games: 0, positions: 0, moves: 0, compared: 0, skipped: 0, skippedReadRight: 0, rankAlone: 0 };
const failures = [];
const fail = (text) => {
  if (failures.length < 25) failures.push(text);
  else failures.length++;
};

for (let g = 0; g < games; ++g) {
  const seed = firstSeed + g;
  const random = makeRandom(seed);
  const chess = new Chess();
  const played = [];
  const positions = [];
  while (!chess.isGameOver() && played.length < maxPlies) {
    const moves = legalMoves(chess);
    positions.push({ prefix: played.join(' '), moves });
    const chosen = moves[Math.floor(random() * moves.length)];
    chess.move({ from: chosen.from, to: chosen.to, promotion: chosen.promotion });
    played.push(uciOf(chosen));
  }
  ++totals.games;

  const input = positions.map((p) => `${p.prefix} | ${p.moves.map((m) => m.san).join(' ')}\n`).join('');
  const run = spawnSync(driver, [], { input, encoding: 'utf8', maxBuffer: 1 << 28 });
  const answers = (run.stdout || '').split('\n');
  if (run.status !== 0 || answers.length < positions.length) {
    fail(`game ${seed}: driver ended with status ${run.status} ${run.signal || ''}\n${answers.slice(-3).join('\n')}\n${run.stderr}`);
    continue;
  }

  positions.forEach((position, i) => {
    ++totals.positions;
    const [readPart, ownPart] = answers[i].split('|');
    const read = readPart.trim().split(' ');
    const ownText = new Map();      // this engine's text of each generated move
    const generatedTo = new Map();  // kind + target square -> generated moves' coordinates
    for (const entry of ownPart.trim().split(' ')) {
      const [uci, san] = entry.split(':');
      ownText.set(uci, san);
      const key = kindOfText(san) + uci.slice(2, 4);
      if (!generatedTo.has(key)) generatedTo.set(key, []);
      generatedTo.get(key).push(uci);
    }
    const legal = new Set(position.moves.map(uciOf));
    const where = `game ${seed}, after "${position.prefix}"`;

    position.moves.forEach((move, j) => {
      ++totals.moves;
      const uci = uciOf(move);
      const ours = ownText.get(uci);
      if (ours === undefined) {
        fail(`${where}: the legal move ${uci} (${move.san}) is not generated by this engine`);
        return;
      }
      const kind = move.piece.toUpperCase();
      const pinnedRival = kind !== 'P' && kind !== 'K' &&
        generatedTo.get(kind + move.to).some((other) => !legal.has(other));
      if (pinnedRival) {
        ++totals.skipped;
        if (read[j] === uci) ++totals.skippedReadRight;
        return;
      }
      ++totals.compared;
      if (read[j] !== uci) {
        fail(`${where}: "${move.san}" read as ${read[j]}, expected ${uci}`);
      }
      const theirs = normalised(move.san);
      if (ours !== theirs) {
        if (rankAloneForm(theirs, ours, move.from)) ++totals.rankAlone;
        else fail(`${where}: ${uci} written as "${ours}", chess.js writes "${move.san}"`);
      }
    });
  });
}

console.log(
  `${totals.games} games, ${totals.positions} positions, ${totals.moves} legal moves: ` +
    `${totals.compared} compared (${totals.rankAlone} of them written by chess.js with the rank alone), ` +
    `${totals.skipped} skipped for a pinned second piece (${totals.skippedReadRight} of those still read right)`,
);
if (failures.length > 0) {
  console.log(`${failures.length} mismatches; the first ones:`);
  for (const f of failures.filter(Boolean)) console.log('  ' + f);
  process.exit(1);
}
if (totals.compared === 0 || totals.rankAlone === 0) {
  console.log('the games met too few kinds of text to prove anything');
  process.exit(1);
}
console.log('all compared moves agree');
