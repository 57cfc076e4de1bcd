// The keyboard while a program runs: KeyboardEvent.code to DirectInput scan codes (facts.js), keys
// going down and up, blur.
import { SCAN_CODES } from './facts.js';

// Keys a program may poll that would otherwise scroll or navigate the page.
const PAGE_KEYS = new Set([
  'ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight', 'Space', 'Tab', 'Backspace',
  'PageUp', 'PageDown', 'Home', 'End',
  'F1', 'F2', 'F3', 'F4', 'F5', 'F6', 'F7', 'F8', 'F9', 'F10', 'F11', 'F12',
]);

// Typing into the editor or a form field is not the program's keyboard; the terminal's own
// hidden textarea is.
function isEditingField(target) {
  if (!(target instanceof Element) || target.closest('.xterm')) return false;
  return target.isContentEditable || target.matches('textarea, input, select');
}

// hooks: active() a run is on; polling() it runs (not reading a typed line);
// send(scan, down); allUp(); interrupt() for Ctrl+C.
export function attachKeyboard(hooks) {
  const held = new Set();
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
    const scan = SCAN_CODES[e.code];
    // Auto-repeat says nothing new: the key is held either way.
    if (scan === undefined || e.repeat || held.has(scan)) return;
    held.add(scan);
    hooks.send(scan, true);
  }, true);
  // A key that went down for the program comes up for it wherever the focus went meanwhile.
  window.addEventListener('keyup', (e) => {
    const scan = SCAN_CODES[e.code];
    if (scan === undefined || !held.delete(scan)) return;
    if (hooks.active()) hooks.send(scan, false);
  }, true);
  window.addEventListener('blur', releaseAll);
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') releaseAll();
  });
  return { forget: () => held.clear() };
}
