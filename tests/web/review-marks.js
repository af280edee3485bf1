#!/usr/bin/env node
// The page's judgement of moves (web/site/src/review-marks.js) on a table of
// cases: the mark a drop in winning chances earns at each edge, a mate as a
// whole win or loss, the engine's own choice never marked, a missing score
// leaving the move unjudged; and the move text of a reviewed game that
// begins with Black to move, with its numbers, the review's NAGs and
// [%eval] commands beside the game's own notes, and a hint, read back by
// chess.js as the same game.
//
//   review-marks.js
'use strict';
const path = require('path');
const { pathToFileURL } = require('url');
const { Chess } = require(path.join(__dirname, '..', 'web_browser', 'node_modules', 'chess.js'));

const source = (name) => pathToFileURL(path.join(__dirname, '..', '..', 'web', 'site', 'src', name)).href;
let failed = 0;
function check(ok, what) {
  if (!ok) { console.log(`FAIL ${what}`); failed++; }
}

async function main() {
  const { winChance, judgeMoves, reviewedNotes, evalText, moveAccuracy } = await import(source('review-marks.js'));
  const { moveText } = await import(source('pgn-notes.js'));

  // The centipawns at which White's chances are exactly `chances`.
  const cpAt = (chances) => Math.log((1 + chances) / (1 - chances)) / 0.00368208;
  check(winChance({ cp: 0 }) === 0 && winChance({ mate: 3 }) === 1 && winChance({ mate: -1 }) === -1, 'winning chances at 0 and at mates');
  check(Math.abs(winChance({ cp: 300 }) + winChance({ cp: -300 })) < 1e-12, 'winning chances are symmetric');

  // One move each: [mover, score before, score after, engine's move the one played, mark].
  const cases = [
    ['white', { cp: 0 }, { cp: -cpAt(0.099) }, false, null],
    ['white', { cp: 0 }, { cp: -cpAt(0.101) }, false, 'inaccuracy'],
    ['white', { cp: 0 }, { cp: -cpAt(0.201) }, false, 'mistake'],
    ['white', { cp: 0 }, { cp: -cpAt(0.301) }, false, 'blunder'],
    ['black', { cp: 0 }, { cp: cpAt(0.201) }, false, 'mistake'],
    ['black', { cp: 0 }, { cp: -cpAt(0.5) }, false, null], // Black gains
    // A mate let slip from a won game, and a mate walked into.
    ['white', { mate: 2 }, { cp: 700 }, false, 'inaccuracy'],
    ['white', { mate: 2 }, { cp: 0 }, false, 'blunder'],
    ['black', { cp: -200 }, { mate: 1 }, false, 'blunder'],
    // Two won positions a long way apart in centipawns are nearly the same.
    ['white', { cp: 1500 }, { cp: 900 }, false, null],
    // The engine's own move is never marked, whatever the next search says.
    ['white', { cp: 0 }, { cp: -400 }, true, null],
  ];
  for (const [mover, before, after, engines, mark] of cases) {
    const whiteFirst = mover === 'white';
    const positions = [{ win: winChance(before), best: engines ? 'e2e4' : 'd2d4' }, { win: winChance(after), best: null }];
    const { plies, accuracy } = judgeMoves(positions, ['e2e4'], whiteFirst);
    const got = plies[0].mark?.name ?? null;
    check(got === mark, `${mover} from ${JSON.stringify(before)} to ${JSON.stringify(after)}: ${got}, not ${mark}`);
    check(plies[0].mover === mover, `the mover of the first move with whiteFirst ${whiteFirst}`);
    check(accuracy[mover] === moveAccuracy(plies[0].loss) && accuracy[whiteFirst ? 'black' : 'white'] === null, 'the accuracy of one move');
  }
  const unknown = judgeMoves([{ win: 0, best: null }, { win: undefined, best: null }], ['e2e4'], true);
  check(unknown.plies[0].loss === null && unknown.accuracy.white === null, 'a move whose score is missing is not judged');
  check(moveAccuracy(0) > 99.99 && moveAccuracy(0.3) > 40 && moveAccuracy(0.3) < 60 && moveAccuracy(2) === 0, 'the accuracy curve');

  // A game from a position with Black to move, at move 12, with notes of its own.
  const fen = 'r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 0 12';
  const game = new Chess(fen);
  const sans = ['Nf6', 'Nc3', 'Bc5', 'Nxe5'].map((san) => game.move(san).san);
  const own = [];
  own[2] = { nags: [1, 14], comments: ['an old comment', '[%eval 9.99] with an old score'] };
  own[4] = { nags: [], comments: ['kept'] };
  const notes = reviewedNotes(own, {
    marks: [null, null, { nag: 2 }, { nag: 4 }, { nag: 6 }],
    scores: [undefined, { cp: 20 }, { cp: 35 }, { cp: -150 }],
    hints: ['Nf6'],
  }, sans.length);
  const movetext = moveText(sans, { number: 12, blackFirst: true }, notes, '*');
  // The first position's hint, a move's own ! replaced by the review's
  // judgement but its other NAG kept, the old score replaced and the
  // comments made one, a position without a score keeping its comment.
  const wanted = '{A hint was asked for here: Nf6} 12... Nf6 {[%eval 0.20]} 13. Nc3 $2 $14 {[%eval 0.35] an old comment ' +
    'with an old score} 13... Bc5 $4 {[%eval -1.50]} 14. Nxe5 $6 {kept} *';
  check(movetext === wanted, `the movetext is\n  ${movetext}\nnot\n  ${wanted}`);
  const back = new Chess();
  back.loadPgn(`[SetUp "1"]\n[FEN "${fen}"]\n\n${movetext}`);
  check(back.history().join(' ') === sans.join(' '), `chess.js reads ${back.history().join(' ')}`);
  check(evalText({ mate: -3 }) === '#-3' && evalText({ cp: 5 }) === '0.05' && evalText({ cp: -120 }) === '-1.20', 'the [%eval] texts');

  console.log(failed ? `${failed} failed` : `${cases.length} moves judged and an annotated PGN: all as expected`);
  process.exit(failed ? 1 : 0);
}

main().catch((e) => { console.error(e); process.exit(1); });
