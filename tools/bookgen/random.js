// A small fixed-seed generator (mulberry32): the same draws on every run and
// every machine, numbers from 0 up to but not including 1. The book's
// selection draws from it, and so do the tests that play seeded random games
// and the play page's random moves at its lowest levels (web/site/src/levels.js).
function makeRandom(seed) {
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

module.exports = { makeRandom };
