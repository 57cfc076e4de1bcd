// Where a run plays: the terminal, the sounds and the movies, made ready before each run (a clean
// screen, the files beside the program loaded for the slots) and quieted after it.
import { MediaSlots } from './media.js';
import { MessageBox } from './message-box.js';
import { Msg } from './messages.js';
import { TerminalOutput } from './output.js';
import { SoundSlots } from './sound.js';
import { RESET_SEQUENCE } from './terminal.js';

export class RunStage {
  // parts: {output, term, sound, media, messageBox, focusTerminal}.
  constructor(parts) { Object.assign(this, parts); }

  // The runner's handlers (runner.js) for what a run shows here: its output, the lines the command
  // line would print on its standard streams (such as a refused program), its sounds, movies and
  // message boxes, and why it failed.
  runHandlers() {
    return {
      out: (text) => this.output.write(text),
      log: (text) => this.output.write(`${text.replace(/\r?\n/g, '\r\n')}\r\n`),
      sound: (msg) => this.sound.handle(msg),
      media: (msg) => this.media.handle(msg),
      message: (msg) => this.messageBox.show(msg),
      failed: (text) => { this.term.write(`${RESET_SEQUENCE}\r\n${text}\r\n`); },
    };
  }

  // First thing in the user's action that starts a run: browsers allow audio only from it.
  open() {
    this.sound.ensureContext();
    this.messageBox.close();
  }

  // files: name -> Blob, as they are when the run starts.
  async ready(files) {
    this.quiet();
    // Output of an earlier run still on its way must not land on the new screen.
    this.output.discard();
    await this.output.settled();
    this.term.reset();
    this.focusTerminal();
    await this.sound.prepare(files);
    this.media.prepare(files);
  }

  quiet() {
    this.sound.stopEverything();
    this.media.clear();
  }

  // The run was stopped: what it still had on its way is dropped, and the terminal says so.
  stopped() {
    this.output.discard();
    this.term.write(`${RESET_SEQUENCE}\r\n\x1b[0m*** Stopped ***\r\n`);
  }
}

// The stage as the page and a published game's player both lay it out: the terminal, the movies in
// #media-layer over it, the message box #message. send(msg): to the run (the output's
// acknowledgements); status: where dropped output is told.
export function documentStage(term, { send, status, focusTerminal }) {
  const $ = (id) => document.getElementById(id);
  const sound = new SoundSlots();
  return new RunStage({
    term, sound, focusTerminal,
    media: new MediaSlots($('media-layer'), sound),
    messageBox: new MessageBox({
      dialog: $('message'), title: $('message-title'), text: $('message-text'), subject: $('message-subject'),
      ok: $('message-ok'),
    }, focusTerminal),
    output: new TerminalOutput(
      term,
      (chars) => send({ type: Msg.ack, chars }),
      () => status.say('The program writes faster than the page can show: some of its output was dropped.', 'error'),
    ),
  });
}
