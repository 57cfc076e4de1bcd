// A program's message box (the message of messages.js): its title, text and subject, and OK.
export class MessageBox {
  // elements: {dialog, title, text, subject, ok}; closed(): after OK.
  constructor(elements, closed) {
    this.elements = elements;
    elements.ok.addEventListener('click', () => {
      elements.dialog.close();
      closed();
    });
  }

  show(msg) {
    const { dialog, title, text, subject } = this.elements;
    title.textContent = String(msg.title ?? '');
    text.textContent = String(msg.text ?? '');
    subject.textContent = msg.subject ? String(msg.subject) : '';
    if (!dialog.open) dialog.show();
  }

  close() {
    if (this.elements.dialog.open) this.elements.dialog.close();
  }
}
