// The game in progress, kept in the browser's storage so that a reload (or a
// tab closed and opened again) brings it back. What cannot be read back is
// forgotten: the page then starts a fresh game.
//
// Every tab has a name of its own, kept in its session storage (which lives
// as long as the tab and outlasts its reloads), and holds a lock of that name
// for as long as it is open. The kept game says which tab keeps it. A tab
// opened while that tab is still open does not take its game over: it plays
// a game of its own, kept apart under its own name, so that neither tab
// overwrites the other's. Where the browser has no locks (a page that is
// not a secure context) every tab takes the kept game, as one tab would.
const key = 'tormalind-game';
const version = 1;
// A game kept apart by a tab that is gone is forgotten after a week.
const apartFor = 7 * 24 * 3600 * 1000;

function tabName() {
  try {
    let name = sessionStorage.getItem('tormalind-tab');
    if (!name) {
      name = `${Date.now().toString(36)}-${Math.floor(Math.random() * 2 ** 32).toString(36)}`;
      sessionStorage.setItem('tormalind-tab', name);
    }
    return name;
  } catch {
    return 'tab';
  }
}

const me = tabName();
let ownKey = key;

function read(name) {
  try {
    const state = JSON.parse(localStorage.getItem(name));
    if (!state || state.version !== version || typeof state.startFen !== 'string' || !Array.isArray(state.moves)) {
      return null;
    }
    return state;
  } catch {
    return null;
  }
}

const lockOf = (tab) => `tormalind-tab-${tab}`;

async function openTabs() {
  if (!navigator.locks) return null;
  navigator.locks.request(lockOf(me), () => new Promise(() => {}));
  const { held } = await navigator.locks.query();
  return new Set(held.map((l) => l.name));
}

export function saveGame(state) {
  try {
    localStorage.setItem(ownKey, JSON.stringify({ version, tab: me, savedAt: Date.now(), ...state }));
  } catch {
    // Storage full or forbidden: the game is simply not kept.
  }
}

// The game this tab goes on with: {kept, elsewhere}. kept: the state saved
// by saveGame, or null when there is none that can be read; elsewhere: the
// kept game is open in another tab, so this one begins a game of its own.
export async function claimGame() {
  const open = await openTabs();
  const apart = `${key}:${me}`;
  try {
    for (let i = localStorage.length - 1; i >= 0; i--) {
      const name = localStorage.key(i);
      if (name.startsWith(`${key}:`) && name !== apart && !(Date.now() - read(name)?.savedAt < apartFor)) {
        localStorage.removeItem(name);
      }
    }
  } catch { /* nothing kept */ }
  const own = read(apart);
  if (own) {
    ownKey = apart;
    return { kept: own, elsewhere: false };
  }
  const kept = read(key);
  if (kept?.tab && kept.tab !== me && open?.has(lockOf(kept.tab))) {
    ownKey = apart;
    return { kept: null, elsewhere: true };
  }
  ownKey = key;
  return { kept, elsewhere: false };
}

export function forgetGame() {
  try { localStorage.removeItem(ownKey); } catch { /* nothing kept */ }
}
