// The run's keys from every source, each reaching the run as a keyboard's do (keys down and up for
// VKEY and WAIT(0), text for a line being read): the keyboard (keys.js), the key pad (pad.js) with
// its Keys button, the device's keyboard (typing.js) and the text typed into the terminal.
import { attachKeyboard } from './keys.js';
import { Msg, RunState } from './messages.js';
import { KeyPad, typedBy } from './pad.js';
import { DeviceTyping } from './typing.js';

export class RunKeys {
  // elements: {pad, padTyping, typing, padToggle}; hooks: stop() for Ctrl+C, padShown(on) after
  // Keys showed or hid the pad.
  constructor(runner, term, elements, hooks) {
    const send = (msg) => runner.send(msg);
    this.keyboard = attachKeyboard({
      active: () => runner.active(),
      polling: () => runner.state === RunState.running,
      send: (scan, down) => send({ type: Msg.key, scan, down }),
      allUp: () => send({ type: Msg.keysUp }),
      interrupt: hooks.stop,
    });
    const typeText = (text) => send({ type: Msg.data, text });
    this.typing = new DeviceTyping(elements.typing, elements.padTyping, typeText);
    this.pad = new KeyPad(elements.pad, elements.padTyping, {
      press: (code, holder) => {
        this.keyboard.press(code, holder);
        const text = typedBy(code);
        if (text !== null) typeText(text);
      },
      release: (code, holder) => this.keyboard.release(code, holder),
    });
    this.pad.attachToggle(elements.padToggle, hooks.padShown);
    term.onData((text) => {
      if (text === '\x03') hooks.stop();
      else typeText(text);
    });
  }

  // The run's state changed: whatever was typed before belongs to no line the run reads now.
  showState(state) {
    if (state === RunState.ended) this.typing.close();
    else this.typing.clear();
  }

  // The run ended: no key is held for the next.
  forget() { this.keyboard.forget(); }
}
