// The textbox "Move": a move typed and sent with Enter is read against the
// position (move-text.js) and handed on; a move that is not legal, or typed
// when it is not the person's turn, gets a message under the box and
// changes nothing.
import { readMoveText } from './move-text.js';

export class MoveInput {
  // form: the form around the textbox; input: the textbox; message: where
  // the reason a move was refused is written.
  // position(): {fen} to read moves against, or {refusal}, a sentence
  // saying why no move can be made now; onMove({from, to, promotion}) plays a move
  // (promotion undefined when the person is still to choose the piece).
  constructor({ form, input, message }, { position, onMove }) {
    this.input = input;
    this.message = message;
    form.addEventListener('submit', (e) => {
      e.preventDefault();
      const now = position();
      const read = now.fen ? readMoveText(now.fen, input.value) : { error: now.refusal };
      if (read.error) {
        this.#refuse(read.error);
        return;
      }
      this.clear();
      input.value = '';
      onMove(read.move || read.choose);
    });
    input.addEventListener('input', () => this.clear());
  }

  #refuse(text) {
    this.message.textContent = text;
    this.input.setAttribute('aria-invalid', 'true');
    this.input.select();
  }

  clear() {
    this.message.textContent = '';
    this.input.removeAttribute('aria-invalid');
  }
}
