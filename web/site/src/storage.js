// The game in progress, kept in the browser's storage so that a reload (or a
// tab closed and opened again) brings it back. What cannot be read back is
// forgotten: the page then starts a fresh game.
const key = 'tormalind-game';
const version = 1;

export function saveGame(state) {
  try {
    localStorage.setItem(key, JSON.stringify({ version, ...state }));
  } catch {
    // Storage full or forbidden: the game is simply not kept.
  }
}

// The state saved by saveGame, or null when there is none that can be read.
export function loadGame() {
  try {
    const state = JSON.parse(localStorage.getItem(key));
    if (!state || state.version !== version || typeof state.startFen !== 'string' || !Array.isArray(state.moves)) {
      return null;
    }
    return state;
  } catch {
    return null;
  }
}

export function forgetGame() {
  try { localStorage.removeItem(key); } catch { /* nothing kept */ }
}
