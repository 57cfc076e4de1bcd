// The key pad: keys to touch or click, each down for the program exactly while a finger (or the
// mouse button) is on it, several at once; a finger that slides off a key lets it up.
import { SCAN_CODES } from './facts.js';

// The pad a link does not choose: the four arrows, then Esc, Shift, Ctrl, Return and Space.
const FULL_PAD = Object.freeze(['ArrowUp', 'ArrowLeft', 'ArrowRight', 'ArrowDown',
  'Escape', 'ShiftLeft', 'ControlLeft', 'Enter', 'Space']);

// The most keys a link's pad may have.
const MOST_KEYS = 16;

const ARROWS = { ArrowUp: '▲', ArrowLeft: '◀', ArrowRight: '▶', ArrowDown: '▼' };
const NAMES = {
  Escape: 'Esc', Enter: 'Return', Space: 'Space', Backspace: 'Back', Tab: 'Tab',
  ShiftLeft: 'Shift', ShiftRight: 'Shift R', ControlLeft: 'Ctrl', ControlRight: 'Ctrl R',
  AltLeft: 'Alt', AltRight: 'Alt R', PageUp: 'PgUp', PageDown: 'PgDn', CapsLock: 'Caps',
  NumLock: 'NumLk', ScrollLock: 'ScrLk', Minus: '-', Equal: '=', BracketLeft: '[', BracketRight: ']',
  Semicolon: ';', Quote: "'", Backquote: '`', Backslash: '\\', Comma: ',', Period: '.', Slash: '/',
  NumpadMultiply: 'Num *', NumpadAdd: 'Num +', NumpadSubtract: 'Num -', NumpadDecimal: 'Num .',
  NumpadDivide: 'Num /', NumpadEnter: 'Num Enter', IntlBackslash: '\\',
};
const SPOKEN = {
  ArrowUp: 'Up arrow', ArrowLeft: 'Left arrow', ArrowRight: 'Right arrow', ArrowDown: 'Down arrow',
  Escape: 'Esc', Enter: 'Return', ShiftLeft: 'Shift', ControlLeft: 'Ctrl',
};

// What a pad key shows: ◀ for ArrowLeft, A for KeyA, 1 for Digit1, Num 1 for Numpad1, ...
function keyLabel(code) {
  if (ARROWS[code] || NAMES[code]) return ARROWS[code] ?? NAMES[code];
  const single = /^(?:Key|Digit)(.)$/.exec(code);
  if (single) return single[1];
  const numpad = /^Numpad(\d)$/.exec(code);
  return numpad ? `Num ${numpad[1]}` : code;
}

// The keys of a list ("ArrowLeft,ArrowRight,Space"), as codes the program can read, each once and
// at most MOST_KEYS; the names that are no such key apart.
export function padKeys(text) {
  const keys = [];
  const unknown = [];
  for (const name of String(text).split(/[\s,]+/).filter(Boolean)) {
    if (!Object.hasOwn(SCAN_CODES, name)) unknown.push(name);
    else if (!keys.includes(name) && keys.length < MOST_KEYS) keys.push(name);
  }
  return { keys, unknown };
}

// What to say of names that are no key: the first few, each cut short, so that no link floods the
// status line.
export function notKeysText(unknown) {
  const named = unknown.slice(0, 4).map((name) => (name.length > 24 ? `${name.slice(0, 24)}…` : name));
  if (unknown.length > named.length) named.push(`${unknown.length - named.length} more`);
  return `${named.join(', ')} ${unknown.length === 1 ? 'is no key' : 'are no keys'} of the pad`
    + ' (keys are named as KeyboardEvent.code names them: ArrowLeft, Space, KeyZ, Digit1, Enter, Escape, ...)';
}

// What a pad key types into a line being read, as the same key on a keyboard would.
export function typedBy(code) {
  if (code === 'Enter' || code === 'NumpadEnter') return '\r';
  if (code === 'Space') return ' ';
  if (code === 'Backspace') return '\x7f';
  return /^Key([A-Z])$/.exec(code)?.[1].toLowerCase() ?? /^(?:Digit|Numpad)(\d)$/.exec(code)?.[1] ?? null;
}

export class KeyPad {
  // root: the pad (its .pad-arrows and .pad-actions are filled here; typing, the button for the
  // device's keyboard, is kept at the end of the actions); hooks: press(code, holder) and
  // release(code, holder), a holder for each finger.
  constructor(root, typing, hooks) {
    this.root = root;
    this.typing = typing;
    this.hooks = hooks;
    this.fingers = new Map(); // pointerId -> the key under it (null: on the pad between keys)
    this.keys = FULL_PAD;
    this.chosen = false;
    root.addEventListener('pointerdown', (e) => this.down(e));
    root.addEventListener('pointermove', (e) => {
      if (this.fingers.has(e.pointerId)) this.move(e.pointerId, this.keyAt(e.clientX, e.clientY));
    });
    for (const type of ['pointerup', 'pointercancel', 'lostpointercapture']) {
      root.addEventListener(type, (e) => this.lift(e.pointerId));
    }
    // The page neither scrolls, zooms nor selects while the pad is touched (touch-action in
    // page.css does as much where it is known); the typing button keeps its own tap.
    const still = (e) => { if (!e.target.closest?.('.pad-typing')) e.preventDefault(); };
    root.addEventListener('touchstart', still, { passive: false });
    root.addEventListener('touchmove', still, { passive: false });
    root.addEventListener('contextmenu', (e) => e.preventDefault());
    this.build();
  }

  // Shown or hidden by a button (aria-pressed while shown); shown(on) after each change.
  attachToggle(button, shown) {
    this.toggle = button;
    this.onShown = shown;
    button.addEventListener('click', () => this.setShown(this.root.hidden));
  }

  get shown() { return !this.root.hidden; }

  setShown(on) {
    if (!on) this.liftAll();
    this.root.hidden = !on;
    this.toggle?.setAttribute('aria-pressed', String(on));
    this.onShown?.(on);
  }

  // keys: codes to show, or null for the full pad; a chosen pad shows its keys large.
  setKeys(keys) {
    this.liftAll();
    this.chosen = keys !== null && keys.length > 0;
    this.keys = this.chosen ? keys : FULL_PAD;
    this.build();
  }

  build() {
    const arrows = this.root.querySelector('.pad-arrows');
    const actions = this.root.querySelector('.pad-actions');
    const button = (code) => {
      const key = document.createElement('button');
      key.type = 'button';
      key.className = `pad-key pad-${code}`;
      key.dataset.key = code;
      key.textContent = keyLabel(code);
      key.setAttribute('aria-label', SPOKEN[code] ?? keyLabel(code));
      key.tabIndex = -1;
      return key;
    };
    const shownArrows = this.keys.filter((code) => ARROWS[code]);
    arrows.replaceChildren(...shownArrows.map(button));
    // Up or down among them: the arrows make a cross; else a row.
    arrows.classList.toggle('cross', shownArrows.some((code) => code === 'ArrowUp' || code === 'ArrowDown'));
    arrows.hidden = shownArrows.length === 0;
    const others = this.keys.filter((code) => !ARROWS[code]);
    actions.replaceChildren(...others.map(button), this.typing);
    this.root.classList.toggle('chosen', this.chosen);
    // More than a column of them beside the arrows: a row of their own.
    this.root.classList.toggle('many', this.chosen && others.length > 4);
  }

  keyAt(x, y) {
    const key = document.elementFromPoint(x, y)?.closest('[data-key]');
    return key && this.root.contains(key) ? key : null;
  }

  down(e) {
    if (e.target.closest('.pad-typing') || (e.pointerType === 'mouse' && e.button !== 0)) return;
    e.preventDefault();
    // Its moves and its lift come to the pad wherever the finger goes.
    try { this.root.setPointerCapture(e.pointerId); } catch { /* a pointer already gone */ }
    this.fingers.set(e.pointerId, null);
    this.move(e.pointerId, this.keyAt(e.clientX, e.clientY));
  }

  // The finger is now on key (or on none): the key it left comes up, the one it reached goes down.
  move(id, key) {
    const was = this.fingers.get(id);
    if (was === key) return;
    this.fingers.set(id, key);
    const holder = `finger ${id}`;
    if (was) {
      this.hooks.release(was.dataset.key, holder);
      this.show(was);
    }
    if (key) {
      this.hooks.press(key.dataset.key, holder);
      this.show(key);
    }
  }

  lift(id) {
    if (!this.fingers.has(id)) return;
    this.move(id, null);
    this.fingers.delete(id);
  }

  liftAll() {
    for (const id of [...this.fingers.keys()]) this.lift(id);
  }

  show(key) {
    key.classList.toggle('down', [...this.fingers.values()].includes(key));
  }
}
