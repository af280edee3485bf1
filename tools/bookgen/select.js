'use strict';
// Choosing the entries of the two tables.
//
// 1. Fixed rows go in first (the Ruy Lopez line with its counts, the rows
//    that are not book lines, the lines completed by the engine).
// 2. Every other entry is drawn, per first move, from the book's full lines
//    with that first move, each with its natural weight. So a line masters
//    play more often is drawn, and repeated, more often.
// 3. Swaps then replace single entries by other lines of the same first
//    move, still drawn by weight, until the tables hold exactly the wanted
//    origin-file and origin-rank moves, the longest line and move, and the
//    wanted numbers of distinct and shared lines. A swap never takes away the
//    last entry that carries something a figure counts.

const F = require('./figures');
const { makeRandom } = require('./random');

// Draws one item by weight; weightOf gives each item's weight.
function drawWeighted(items, weightOf, random) {
  let total = 0;
  for (const x of items) total += weightOf(x);
  if (!(total > 0)) throw new Error('nothing to draw from');
  let r = random() * total;
  for (const x of items) {
    r -= weightOf(x);
    if (r < 0) return x;
  }
  return items[items.length - 1];
}

// The lines of one first move with running sums of their weights, for fast
// draws by binary search.
class Pool {
  constructor(lines) {
    this.lines = lines;
    this.sums = new Float64Array(lines.length);
    let s = 0;
    lines.forEach((l, i) => {
      s += l.weight;
      this.sums[i] = s;
    });
    this.mass = s;
  }
  draw(random) {
    const r = random() * this.mass;
    let lo = 0;
    let hi = this.lines.length - 1;
    while (lo < hi) {
      const mid = (lo + hi) >> 1;
      if (this.sums[mid] > r) hi = mid;
      else lo = mid + 1;
    }
    return this.lines[lo];
  }
  // A draw among the lines that pass the test: by rejection first, then, if
  // such lines are rare, over the whole list.
  drawWhere(random, test) {
    for (let i = 0; i < 2000; i++) {
      const l = this.draw(random);
      if (test(l)) return l;
    }
    const some = this.lines.filter(test);
    return some.length ? drawWeighted(some, (l) => l.weight, random) : null;
  }
}

class Table {
  // allows: which book lines may be drawn into this table at all.
  constructor(name, firstCounts, allows) {
    this.name = name;
    this.firstCounts = firstCounts;
    this.extraTest = allows;
    this.counts = new Map(); // line -> entries
    this.version = 0;
    this.cache = null;
  }
  allows(line) {
    return !line.fixed && this.extraTest(line);
  }
  add(line, n = 1) {
    this.counts.set(line, (this.counts.get(line) || 0) + n);
    this.version++;
  }
  remove(line) {
    const n = this.counts.get(line);
    if (n === 1) this.counts.delete(line);
    else this.counts.set(line, n - 1);
    this.version++;
  }
  // What the figures count, kept until the table changes.
  stats() {
    if (this.cache && this.cache.version === this.version) return this.cache;
    const files = new Map();
    const ranks = new Map();
    let longLines = 0;
    let longMoves = 0;
    for (const [line, c] of this.counts) {
      for (const t of line.fileMoves) files.set(t, (files.get(t) || 0) + c);
      for (const t of line.rankMoves) ranks.set(t, (ranks.get(t) || 0) + c);
      if (line.entry.length === F.LONGEST_LINE) longLines += c;
      if (line.longMove === F.LONGEST_MOVE.length) longMoves += c;
    }
    this.cache = { version: this.version, files, ranks, longLines, longMoves };
    return this.cache;
  }
  count(line) {
    return this.counts.get(line) || 0;
  }
  has(line) {
    return this.counts.has(line);
  }
  entriesWhere(test) {
    let n = 0;
    for (const [line, c] of this.counts) if (test(line)) n += c;
    return n;
  }
  // Entries carrying each origin-file move, each origin-rank move.
  fileCarriers() {
    return this.stats().files;
  }
  rankCarriers() {
    return this.stats().ranks;
  }
}

function selectTables(pools, fixed, allows, random) {
  const tables = {
    white: new Table('white', F.FIRST_MOVES.white, allows.white),
    black: new Table('black', F.FIRST_MOVES.black, allows.black),
  };
  const log = [];
  const swaps = { file: 0, rank: 0, longest: 0, shared: 0, distinct: 0 };
  let phase = 'file';
  const other = (t) => (t === tables.white ? tables.black : tables.white);
  const target = (t) => F.TARGETS[t.name];
  // How many entries of the table a line would get by its weight alone.
  const expected = (t, line) => (line.weight / pools[line.first].mass) * (t.firstCounts[line.first] || 0);

  // 1. Fixed rows.
  for (const name of ['white', 'black'])
    for (const { line, count } of fixed[name]) {
      line.fixed = true;
      tables[name].add(line, count);
    }

  // 2. Weighted draws, per first move.
  for (const t of Object.values(tables)) {
    for (const [first, n] of Object.entries(t.firstCounts)) {
      let have = t.entriesWhere((l) => l.first === first);
      if (have > n) throw new Error(`${t.name}: too many fixed rows for ${first}`);
      const pool = pools[first];
      while (have < n) {
        if (!pool) throw new Error(`${t.name}: no book lines for ${first}`);
        t.add(pool.drawWhere(random, (l) => t.allows(l)));
        have++;
      }
    }
  }

  // Whether one entry of the line can be taken out of table t without losing
  // something that a figure counts.
  const removable = (t, line, keepRank) => {
    if (line.fixed) return false;
    if (keepRank && line.rankMoves.length) return false;
    if (t.count(line) > 1) return true;
    const files = t.fileCarriers();
    if (t === tables.white && line.fileMoves.some((m) => files.get(m) < 2)) return false;
    if (line.entry.length === F.LONGEST_LINE && t.stats().longLines < 2) return false;
    if (line.longMove === F.LONGEST_MOVE.length && t.stats().longMoves < 2) return false;
    return true;
  };
  // A line that adds nothing a figure counts, besides being one more line.
  const neutral = (t, line) => {
    if (line.rankMoves.length) return false;
    if (t === tables.white) {
      const files = t.fileCarriers();
      if (line.fileMoves.some((m) => !files.has(m))) return false;
    }
    return t.allows(line);
  };
  // One entry of first move `first`, drawn uniformly among the entries that
  // pass `test`; returns its line.
  const pickEntry = (t, first, test) => {
    const lines = [];
    for (const [line] of t.counts) if (line.first === first && test(line)) lines.push(line);
    return lines.length ? drawWeighted(lines, (l) => t.count(l), random) : null;
  };
  const pickAnyEntry = (t, test) => {
    const lines = [];
    for (const [line] of t.counts) if (test(line)) lines.push(line);
    return lines.length ? drawWeighted(lines, (l) => t.count(l), random) : null;
  };
  // Puts `line` in place of one removable entry of its first move.
  const swapIn = (t, line, keepRank = true, test = () => true) => {
    const out = pickEntry(t, line.first, (l) => l !== line && removable(t, l, keepRank) && test(l));
    if (!out) throw new Error(`${t.name}: no entry of ${line.first} to make room for ${line.text}`);
    t.remove(out);
    t.add(line);
    swaps[phase]++;
    return out;
  };
  // Replaces one entry of `line` by a neutral line of the same first move.
  const swapOut = (t, line, test = () => true) => {
    const repl = pools[line.first].drawWhere(random, (l) => l !== line && neutral(t, l) && test(l));
    if (!repl) throw new Error(`${t.name}: nothing to put in place of ${line.text}`);
    t.remove(line);
    t.add(repl);
    swaps[phase]++;
  };

  const sharedNow = () => {
    let n = 0;
    for (const [l] of tables.white.counts) if (tables.black.has(l)) n++;
    return n;
  };
  log.push(
    `drawn by weight: ${tables.white.counts.size} distinct lines in WHITE_LINES, ${tables.black.counts.size} in BLACK_LINES, ${sharedNow()} in both`
  );

  // 3a. Origin-file moves of WHITE_LINES: bring in the missing ones (by a line
  // without origin-rank moves where there is one), drop the rarest extra ones.
  {
    const t = tables.white;
    const all = new Map();
    for (const pool of Object.values(pools))
      for (const l of pool.lines)
        if (t.allows(l)) for (const m of l.fileMoves) all.set(m, (all.get(m) || 0) + expected(t, l));
    for (;;) {
      const files = t.fileCarriers();
      if (files.size === F.TARGETS.white.fileMoves) break;
      if (files.size < F.TARGETS.white.fileMoves) {
        const missing = [...all.keys()].filter((m) => !files.has(m)).sort((a, b) => all.get(b) - all.get(a) || (a < b ? -1 : 1));
        if (!missing.length) throw new Error('white: not enough origin-file moves in the book');
        const m = missing[0];
        const ok = (l) => l.fileMoves.includes(m) && l.fileMoves.every((x) => x === m || files.has(x)) && t.allows(l);
        const carriers = [];
        for (const pool of Object.values(pools)) for (const l of pool.lines) if (ok(l)) carriers.push(l);
        const plain = carriers.filter((l) => !l.rankMoves.length);
        const from = plain.length ? plain : carriers;
        if (!from.length) throw new Error(`white: no line brings ${m} alone`);
        swapIn(t, drawWeighted(from, (l) => expected(t, l), random), false);
      } else {
        const extra = [...files.keys()].sort((a, b) => files.get(a) - files.get(b) || (a < b ? -1 : 1));
        const m = extra.find((x) => {
          for (const [l] of t.counts) if (l.fileMoves.includes(x) && (l.fixed || l.rankMoves.length)) return false;
          return true;
        });
        if (!m) throw new Error('white: cannot drop an origin-file move');
        for (const [l, c] of [...t.counts])
          if (l.fileMoves.includes(m)) for (let i = 0; i < c; i++) swapOut(t, l, (x) => !x.fileMoves.includes(m));
      }
    }
  }

  phase = 'rank';
  // 3b. Origin-rank moves: the number of different ones (WHITE_LINES) and the
  // entries holding one. A move is added by its most likely absent kind and
  // dropped by its rarest; entries are added by weight and dropped at random.
  for (const t of Object.values(tables)) {
    const want = target(t);
    const carriersOf = (test) => {
      const out = [];
      for (const pool of Object.values(pools))
        for (const l of pool.lines) if (l.rankMoves.length === 1 && test(l) && neutralFiles(t, l) && t.allows(l)) out.push(l);
      return out;
    };
    const neutralFiles = (tt, l) => {
      if (tt !== tables.white) return true;
      const files = tt.fileCarriers();
      return l.fileMoves.every((m) => files.has(m));
    };
    if (want.rankMoves !== undefined) {
      const all = new Map();
      for (const l of carriersOf(() => true)) all.set(l.rankMoves[0], (all.get(l.rankMoves[0]) || 0) + expected(t, l));
      for (;;) {
        const ranks = t.rankCarriers();
        if (ranks.size === want.rankMoves) break;
        if (ranks.size < want.rankMoves) {
          const m = [...all.keys()].filter((x) => !ranks.has(x)).sort((a, b) => all.get(b) - all.get(a) || (a < b ? -1 : 1))[0];
          if (!m) throw new Error(`${t.name}: not enough origin-rank moves in the book`);
          swapIn(t, drawWeighted(carriersOf((l) => l.rankMoves[0] === m), (l) => expected(t, l), random));
        } else {
          const m = [...ranks.keys()]
            .sort((a, b) => ranks.get(a) - ranks.get(b) || (a < b ? -1 : 1))
            .find((x) => {
              for (const [l] of t.counts) if (l.rankMoves.includes(x) && !removable(t, l, false)) return false;
              return true;
            });
          if (!m) throw new Error(`${t.name}: cannot drop an origin-rank move`);
          for (const [l, c] of [...t.counts]) if (l.rankMoves.includes(m)) for (let i = 0; i < c; i++) swapOut(t, l);
        }
      }
    }
    for (;;) {
      const holding = t.entriesWhere((l) => l.rankMoves.length > 0);
      if (holding === want.rankEntries) break;
      const ranks = t.rankCarriers();
      if (holding < want.rankEntries) {
        const keep = want.rankMoves !== undefined ? (l) => ranks.has(l.rankMoves[0]) : () => true;
        swapIn(t, drawWeighted(carriersOf(keep), (l) => expected(t, l), random));
      } else {
        const out = pickAnyEntry(
          t,
          (l) => l.rankMoves.length > 0 && removable(t, l, false) && (want.rankMoves === undefined || ranks.get(l.rankMoves[0]) > 1)
        );
        if (!out) throw new Error(`${t.name}: cannot drop an origin-rank entry`);
        swapOut(t, out);
      }
    }
  }

  phase = 'longest';
  // 3c. The longest line and the longest move, in each table.
  for (const t of Object.values(tables)) {
    for (const has of [(l) => l.entry.length === F.LONGEST_LINE, (l) => l.longMove === F.LONGEST_MOVE.length]) {
      if (t.entriesWhere(has)) continue;
      const some = [];
      for (const pool of Object.values(pools)) for (const l of pool.lines) if (has(l) && neutral(t, l)) some.push(l);
      if (!some.length) throw new Error(`${t.name}: no line of the longest kind`);
      swapIn(t, drawWeighted(some, (l) => expected(t, l), random));
    }
  }

  // 3d. Shared lines, then distinct lines. A shared line that is a single
  // entry in one table gives way there to a line of neither table; a single
  // entry gives way to a line of the other table. Then a repeated entry
  // gives way to a new line, or a single entry to one more copy of a line
  // the table holds already. Both keep the shared count.
  const distinct = (t) => t.counts.size;
  const shared = sharedNow;
  const isNew = (l) => !tables.white.has(l) && !tables.black.has(l);
  for (let guard = 0; ; guard++) {
    if (guard > 100000) throw new Error('the swaps do not settle');
    const s = shared();
    phase = s !== F.SHARED_LINES ? 'shared' : 'distinct';
    if (s !== F.SHARED_LINES) {
      const lonely = [];
      for (const t of Object.values(tables))
        for (const [l, c] of t.counts)
          if (c === 1 && removable(t, l, true) && (s > F.SHARED_LINES) === other(t).has(l)) lonely.push([t, l]);
      if (!lonely.length) throw new Error('no entry to swap for the shared count');
      const [t, l] = lonely[Math.floor(random() * lonely.length)];
      if (s > F.SHARED_LINES) {
        swapOut(t, l, isNew);
      } else {
        const theirs = [];
        for (const [x] of other(t).counts) if (x.first === l.first && !t.has(x) && neutral(t, x)) theirs.push(x);
        if (!theirs.length) continue;
        t.remove(l);
        t.add(drawWeighted(theirs, (x) => x.weight, random));
        swaps.shared++;
      }
      continue;
    }
    const t = Object.values(tables).find((x) => distinct(x) !== target(x).distinct);
    if (!t) break;
    if (distinct(t) < target(t).distinct) {
      const dup = pickAnyEntry(t, (l) => t.count(l) > 1 && removable(t, l, true));
      if (!dup) throw new Error(`${t.name}: no repeated entry to swap`);
      swapOut(t, dup, isNew);
    } else {
      const single = pickAnyEntry(t, (l) => t.count(l) === 1 && !other(t).has(l) && removable(t, l, true));
      if (!single) throw new Error(`${t.name}: no single entry to swap`);
      const copy = pools[single.first].drawWhere(
        random,
        (l) => l !== single && t.has(l) && !l.fixed && t.count(l) + 1 < F.TARGETS.white.mostFrequent
      );
      if (!copy) continue;
      t.remove(single);
      t.add(copy);
      swaps.distinct++;
    }
  }
  log.push(`swaps: ${Object.entries(swaps).map(([k, v]) => `${v} for ${k}`).join(', ')}`);
  return { tables, log };
}

module.exports = { selectTables, makeRandom, Pool, Table };
