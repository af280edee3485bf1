// A question with two answers in a modal dialog (the page's <dialog>, with
// a question paragraph and two buttons): Enter or a click answers, Esc is
// the second answer. Resolves true for the first answer.
export function ask(dialog, { question, yes, no }) {
  dialog.querySelector('.question').textContent = question;
  dialog.querySelector('[value=yes]').textContent = yes;
  dialog.querySelector('[value=no]').textContent = no;
  dialog.returnValue = '';
  return new Promise((resolve) => {
    dialog.addEventListener('close', () => resolve(dialog.returnValue === 'yes'), { once: true });
    dialog.showModal();
    dialog.querySelector('[value=no]').focus();
  });
}
