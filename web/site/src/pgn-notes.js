// What a PGN says about its moves besides the moves: the comments ({...}
// and ; to the line's end) and the NAGs ($1, or the signs !, ?, !!, ??, !?,
// ?! after a move), read from a PGN's move text and written back into the
// move text of a game. Variations are skipped. Notes are kept by ply:
// notes[0] before the first move, notes[n] after the n-th move.

const signNag = { '!': 1, '?': 2, '!!': 3, '??': 4, '!?': 5, '?!': 6 };

// One token of the move text: a comment, a line comment, a variation's
// bracket, a NAG, a sign, a move number, a result, or a move.
const token = /\{([^}]*)\}|;([^\n]*)|(\()|(\))|\$(\d+)|([!?]{1,2})(?=\s|$)|(\d+\.+)|(1-0|0-1|1\/2-1\/2|\*)(?=\s|$)|([^\s{}();$]+)/g;

// The notes of a PGN text: an array, by ply, of {nags, comments} (or undefined).
export function readNotes(pgn) {
  const body = pgn.replace(/^\uFEFF?\s*(\[[^\]]*\]\s*)*/, '');
  const notes = [];
  const at = (ply) => (notes[ply] ||= { nags: [], comments: [] });
  let ply = 0, depth = 0;
  for (const m of body.matchAll(token)) {
    if (m[3]) { depth++; continue; }
    if (m[4]) { depth = Math.max(0, depth - 1); continue; }
    if (depth || m[7] || m[8]) continue;
    if (m[1] !== undefined || m[2] !== undefined) {
      const text = (m[1] ?? m[2]).replace(/\s+/g, ' ').trim();
      if (text) at(ply).comments.push(text);
    } else if (m[5]) at(ply).nags.push(Number(m[5]));
    else if (m[6]) at(ply).nags.push(signNag[m[6]]);
    else if (m[9]) {
      ply++;
      const sign = /[!?]{1,2}$/.exec(m[9]);
      if (sign && signNag[sign[0]]) at(ply).nags.push(signNag[sign[0]]);
    }
  }
  return notes;
}

function noteText(note) {
  if (!note) return [];
  return [...note.nags.map((n) => `$${n}`), ...note.comments.map((c) => `{${c.replaceAll('}', ')')}}`)];
}

// The move text of a game: sans, its moves; number and blackFirst, the
// number and side of its first move; notes, as readNotes gives them;
// result: 1-0, 0-1, 1/2-1/2 or *.
export function moveText(sans, { number, blackFirst }, notes, result) {
  const out = noteText(notes[0]);
  let numberNext = true;
  sans.forEach((san, i) => {
    const black = (i + (blackFirst ? 1 : 0)) % 2 === 1;
    const n = number + Math.floor((i + (blackFirst ? 1 : 0)) / 2);
    if (!black) out.push(`${n}.`);
    else if (numberNext) out.push(`${n}...`);
    out.push(san);
    const said = noteText(notes[i + 1]);
    out.push(...said);
    numberNext = said.length > 0;
  });
  out.push(result);
  return out.join(' ');
}
