// The textbox "Move": a move typed in algebraic form (e4, Nf3, O-O, e8=Q) or
// in coordinates (e2e4, e7e8q), then Enter.
export class MoveInput {
  // input: the textbox; message: where a refused move is explained;
  // onMove(text): plays it, returns null or the reason it was refused.
  constructor(input, message, onMove) {
    input.addEventListener('keydown', (e) => {
      if (e.key !== 'Enter') return;
      e.preventDefault();
      const text = input.value.trim();
      if (!text) return;
      const refused = onMove(text);
      message.textContent = refused || '';
      if (!refused) input.value = '';
    });
  }
}
