// The keyboard while a program runs: KeyboardEvent.code to DirectInput scan codes (facts.js), keys
// going down and up, blur; the key pad's keys come through here too.
import { SCAN_CODES } from './facts.js';

// Keys a program may poll that would otherwise scroll or navigate the page.
const PAGE_KEYS = new Set([
  'ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight', 'Space', 'Tab', 'Backspace',
  'PageUp', 'PageDown', 'Home', 'End',
  'F1', 'F2', 'F3', 'F4', 'F5', 'F6', 'F7', 'F8', 'F9', 'F10', 'F11', 'F12',
]);

// Typing into the editor or a form field is not the program's keyboard; the terminal's own
// hidden textarea, and the field the device's keyboard types into for the program, are.
function isEditingField(target) {
  if (!(target instanceof Element) || target.closest('.xterm, .program-typing')) return false;
  return target.isContentEditable || target.matches('textarea, input, select');
}

const KEYBOARD = 'keyboard';

// hooks: active() a run is on; polling() it runs (not reading a typed line);
// send(scan, down); allUp(); interrupt() for Ctrl+C.
// Gives press(code, holder) and release(code, holder) for other sources of keys (the pad, each
// finger a holder): a key is down from its first holder's press to its last holder's release.
export function attachKeyboard(hooks) {
  const held = new Map(); // scan -> the holders holding it
  const press = (code, holder) => {
    const scan = SCAN_CODES[code];
    if (scan === undefined || !hooks.active()) return false;
    const holders = held.get(scan) ?? new Set();
    if (holders.has(holder)) return false;
    holders.add(holder);
    held.set(scan, holders);
    if (holders.size === 1) hooks.send(scan, true);
    return true;
  };
  const release = (code, holder) => {
    const scan = SCAN_CODES[code];
    const holders = held.get(scan);
    if (!holders?.delete(holder)) return;
    if (holders.size > 0) return;
    held.delete(scan);
    if (hooks.active()) hooks.send(scan, false);
  };
  const releaseAll = () => {
    held.clear();
    if (hooks.active()) hooks.allUp();
  };
  window.addEventListener('keydown', (e) => {
    if (!hooks.active() || isEditingField(e.target)) return;
    if (e.ctrlKey && !e.altKey && !e.metaKey && e.code === 'KeyC') {
      e.preventDefault();
      hooks.interrupt();
      return;
    }
    if (hooks.polling() && PAGE_KEYS.has(e.code)) e.preventDefault();
    // Auto-repeat says nothing new: the key is held either way.
    if (!e.repeat) press(e.code, KEYBOARD);
  }, true);
  // A key that went down for the program comes up for it wherever the focus went meanwhile.
  window.addEventListener('keyup', (e) => release(e.code, KEYBOARD), true);
  window.addEventListener('blur', releaseAll);
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') releaseAll();
  });
  return { forget: () => held.clear(), press, release };
}
