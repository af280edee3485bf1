#!/usr/bin/env node
// The page's levels really differ: on a fixed set of positions, with a fixed
// seed for the levels' random choices (the level's number), every level chooses a different move
// from the level above it in at least one position. The page's own level
// module and engine client drive the Node program of the web build.
//
//   levels-differ.js WEB_DIR
'use strict';
const path = require('path');
const { pageModules, enginePlayer, levelMove } = require('../../tools/web/level-play.js');

const dir = path.resolve(process.argv[2]);
const seconds = 2;
// Middlegames and endgames with tactics in them, where a deeper look changes the choice.
const positions = [
  'r1bqkb1r/pppp1ppp/2n2n2/4p2Q/2B1P3/8/PPPP1PPP/RNB1K1NR w KQkq - 4 4',
  'r2q1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP3PPP/R2QKB1R w KQ - 0 9',
  'r1b2rk1/2q1bppp/p1nppn2/1p6/3NPP2/2N1B3/PPPQB1PP/R4RK1 w - - 0 12',
  '2r3k1/pp3ppp/2n1b3/3p4/3P4/2PB1N2/P4PPP/4R1K1 b - - 0 22',
  'r4rk1/1b2qppp/p3pn2/1pn5/4P3/P1N2B2/1PQ1NPPP/R4RK1 b - - 0 16',
  '8/5pk1/6p1/3R4/7P/6P1/r4PK1/8 w - - 0 40',
  'r1bq1rk1/ppp2ppp/2np1n2/2b1p3/2B1P3/2NP1N2/PPP2PPP/R1BQ1RK1 w - - 0 7',
  '3r2k1/5ppp/1q6/8/1P6/P4Q2/5PPP/3R2K1 w - - 0 30',
];

async function main() {
  const m = await pageModules();
  const engine = enginePlayer(dir, m.client);
  const chosen = {};
  try {
    for (const { level } of m.levels.levels) {
      chosen[level] = [];
      const random = m.levels.seededRandom(level);
      for (const fen of positions) {
        chosen[level].push(await levelMove(m, engine, new m.chess.Chess(fen), fen, level, seconds, random));
      }
      console.log(`level ${level}: ${chosen[level].join(' ')}`);
    }
  } finally {
    engine.quit();
  }
  const same = m.levels.levels.slice(1).map(({ level }) => level)
    .filter((n) => chosen[n].every((move, i) => move === chosen[n - 1][i]));
  for (const n of same) console.log(`FAIL: levels ${n - 1} and ${n} choose the same moves in every position`);
  process.exit(same.length ? 1 : 0);
}

main().catch((e) => { console.error(e); process.exit(1); });
