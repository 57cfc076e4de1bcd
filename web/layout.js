// The page on small screens: the terminal's font sized so that all its 80x25 cells fit the room
// page.css gives it, and the sections that fold away below it.

const SMALLEST_FONT = 4;
const FONT_STEP = 0.25;

// Sizes the terminal's font to the room of slot, as page.css asks through slot's --fit: "none"
// keeps the font as made (the desktop's layout), "width" fits the slot's width, "both" its width
// and height. Sizes again whenever the room changes.
export function fitTerminal(term, slot, frame, fullSize) {
  const fits = (size, room) => {
    if (term.options.fontSize !== size) term.options.fontSize = size;
    return frame.offsetWidth <= room.width && frame.offsetHeight <= room.height;
  };
  const fit = () => {
    const mode = getComputedStyle(slot).getPropertyValue('--fit').trim();
    if (mode !== 'width' && mode !== 'both') {
      if (term.options.fontSize !== fullSize) term.options.fontSize = fullSize;
      return;
    }
    const room = { width: slot.clientWidth, height: mode === 'both' ? slot.clientHeight : Infinity };
    if (room.width <= 0 || room.height <= 0) return;
    // A guess from the size now (the terminal's size is close to proportional to its font's),
    // then the largest step that fits.
    const now = term.options.fontSize;
    const scale = Math.min(room.width / frame.offsetWidth, room.height / frame.offsetHeight);
    let size = Math.max(SMALLEST_FONT, Math.min(fullSize, Math.floor((now * scale) / FONT_STEP) * FONT_STEP));
    while (size > SMALLEST_FONT && !fits(size, room)) size -= FONT_STEP;
    while (size + FONT_STEP <= fullSize && fits(size + FONT_STEP, room)) size += FONT_STEP;
    fits(size, room);
  };
  let pending = false;
  const soon = () => {
    if (pending) return;
    pending = true;
    requestAnimationFrame(() => { pending = false; fit(); });
  };
  new ResizeObserver(soon).observe(slot);
  window.addEventListener('resize', soon);
  document.fonts?.ready.then(soon);
  fit();
  return fit;
}

// The sections with a .fold button: on small screens each shows only that button until opened.
// They begin open where the screen has room for them (a tablet).
export function foldSections(roomy) {
  const sections = new Map();
  for (const button of document.querySelectorAll('.fold')) {
    const section = button.parentElement;
    const set = (open) => {
      section.classList.toggle('open', open);
      button.setAttribute('aria-expanded', String(open));
    };
    button.addEventListener('click', () => set(!section.classList.contains('open')));
    set(roomy);
    sections.set(section.id, set);
  }
  return { open: (id) => sections.get(id)?.(true) };
}
