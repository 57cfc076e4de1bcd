// The panel beside the terminal while a run is paused: where it stopped, A to Z (those the last
// statement changed marked), the data stack, the open GOSUB calls and FOR loops, TIME, the @ cells
// the user picks and the last lines run.

import { AT_CELLS } from './facts.js';
import { lineName } from './run-text.js';

export const MAX_CELLS_SHOWN = 256;


// What the panel shows, as window.atbasic.inspect() gives it.
export function summary(view, statement) {
  return {
    line: view.line,
    index: view.index,
    column: view.column,
    statement,
    variables: { ...view.variables },
    changed: [...view.changed],
    stack: [...view.stack],
    depth: view.stack.length,
    gosub: view.gosub.map((frame) => frame.line),
    loops: view.loops.map((frame) => frame.line),
    loopVariables: view.loops.map((frame) => frame.variable),
    time: view.time,
    cells: { from: view.cells.from, values: [...view.cells.values] },
    history: view.history.map((place) => place.line),
  };
}

function element(tag, className, text) {
  const e = document.createElement(tag);
  if (className) e.className = className;
  if (text !== undefined) e.textContent = text;
  return e;
}

export class WatchPanel {
  // root: the panel's element; hooks: goto(index) when a line is clicked, cells(from, count)
  // when other @ cells are picked.
  constructor(root, hooks) {
    this.root = root;
    this.hooks = hooks;
    this.part = (name) => root.querySelector(`[data-part="${name}"]`);
    this.from = this.part('from');
    this.count = this.part('count');
    this.from.max = String(AT_CELLS - 1);
    this.count.max = String(MAX_CELLS_SHOWN);
    const picked = () => {
      const [from, count] = this.cellsWanted();
      this.from.value = String(from);
      this.count.value = String(count);
      hooks.cells(from, count);
    };
    this.from.addEventListener('change', picked);
    this.count.addEventListener('change', picked);
    root.addEventListener('click', (e) => {
      const ref = e.target.closest('[data-index]');
      if (ref) hooks.goto(Number(ref.dataset.index));
    });
  }

  // The @ cells picked: from the first to the last, at most MAX_CELLS_SHOWN of them.
  cellsWanted() {
    const whole = (input, low, high, otherwise) => {
      const n = Math.trunc(Number(input.value));
      return Number.isFinite(n) && input.value !== '' ? Math.max(low, Math.min(high, n)) : otherwise;
    };
    const from = whole(this.from, 0, AT_CELLS - 1, 0);
    return [from, whole(this.count, 0, Math.min(MAX_CELLS_SHOWN, AT_CELLS - from), 0)];
  }

  lineRef(place) {
    const ref = element('button', 'line-ref', lineName(place));
    ref.type = 'button';
    ref.dataset.index = String(place.index);
    ref.title = place.line > 0 ? `Show line ${place.line} in the editor` : `Show line ${place.index} of the file in the editor`;
    return ref;
  }

  // Hidden until the run first pauses; then it stays, dimmed while the run goes on, until the next run.
  reset() {
    this.root.hidden = true;
    this.root.classList.remove('stale');
  }

  stale() { this.root.classList.add('stale'); }

  // view: the worker's view of the stop; statement: its text; inEditor: whether its line is still
  // in the editor's text.
  show(view, statement, inEditor) {
    const note = inEditor ? null : `Line ${lineName(view)} of the program as it was run is no longer in the editor.`;
    this.root.hidden = false;
    this.root.classList.remove('stale');
    const where = this.part('where');
    where.replaceChildren('Before line ', this.lineRef(view), `, column ${view.column}: `,
      element('code', null, statement));
    this.part('note').textContent = note ?? '';
    this.part('time').textContent = `${view.time} ms`;

    const changed = new Set(view.changed);
    const cells = Object.keys(view.variables).map((letter) => {
      const cell = element('div', changed.has(letter) ? 'variable changed' : 'variable');
      cell.append(element('span', 'name', letter), element('span', 'value', String(view.variables[letter])));
      if (changed.has(letter)) cell.title = 'Changed by the last statement';
      return cell;
    });
    this.part('variables').replaceChildren(...cells);

    this.part('depth').textContent = String(view.stack.length);
    this.part('stack').replaceChildren(...(view.stack.length
      ? view.stack.map((n, i) => element('span', i === 0 ? 'item top' : 'item', String(n)))
      : [element('span', 'none', 'empty')]));
    this.part('gosub').replaceChildren(...(view.gosub.length
      ? view.gosub.map((frame) => this.lineRef(frame))
      : [element('span', 'none', 'none')]));
    this.part('loops').replaceChildren(...(view.loops.length
      ? view.loops.map((loop) => {
        const item = element('span', 'item');
        item.append(`${loop.variable} at `, this.lineRef(loop));
        return item;
      })
      : [element('span', 'none', 'none')]));
    const shownFrom = view.cells.from;
    this.part('cells').replaceChildren(...(view.cells.values.length
      ? view.cells.values.map((n, i) => {
        const cell = element('span', 'item', String(n));
        cell.title = `@(${shownFrom + i})`;
        return cell;
      })
      : [element('span', 'none', 'none picked')]));
    this.part('history').replaceChildren(...view.history.map((place) => this.lineRef(place)));
  }
}
