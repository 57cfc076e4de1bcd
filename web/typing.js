// The device's own keyboard for the program: a button focuses a field kept out of sight, and what is
// typed there goes to the run as if typed into the terminal (Return ends the line).
export class DeviceTyping {
  // field: the hidden input; button: the pad's button that brings the keyboard up or down;
  // type(text): text for the run, with \r for Return and \x7f for an erased character.
  constructor(field, button, type) {
    this.field = field;
    this.button = button;
    this.type = type;
    this.sent = ''; // the field's text as the run has it
    // A tap on the button leaves the focus where it is, so a second tap can put the keyboard away.
    button.addEventListener('mousedown', (e) => e.preventDefault());
    button.addEventListener('click', () => {
      if (document.activeElement === field) field.blur();
      else field.focus({ preventScroll: true });
    });
    field.addEventListener('focus', () => button.setAttribute('aria-pressed', 'true'));
    field.addEventListener('blur', () => button.setAttribute('aria-pressed', 'false'));
    // Keyboards that compose words change the field's text in any way they like: the run is sent
    // the difference, as erasures and new characters.
    field.addEventListener('input', () => this.follow());
    field.addEventListener('keydown', (e) => {
      if (e.isComposing) return;
      if (e.key === 'Enter') {
        e.preventDefault();
        this.follow();
        this.type('\r');
        this.clear();
      } else if (e.key === 'Backspace' && field.value === '') {
        this.type('\x7f');
      }
    });
  }

  follow() {
    const now = [...this.field.value];
    const before = [...this.sent];
    let same = 0;
    while (same < now.length && same < before.length && now[same] === before[same]) same++;
    const text = '\x7f'.repeat(before.length - same) + now.slice(same).join('');
    this.sent = this.field.value;
    if (text) this.type(text);
  }

  // A new line begins: nothing typed so far belongs to it.
  clear() {
    this.field.value = '';
    this.sent = '';
  }

  // The keyboard goes away, as when the run is over.
  close() {
    this.clear();
    if (document.activeElement === this.field) this.field.blur();
  }
}
