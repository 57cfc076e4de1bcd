// The program's editor: CodeMirror with line numbers, undo and redo, search, the dialect's
// highlighting, breakpoints in the gutter, the marks a run leaves (the statement about to run and
// the point where an error stopped reading) and the marks of checking as one types, where a run
// would stop. Every line is read by the interpreter's own reader (reader.js).
import {
  Decoration, EditorSelection, EditorState, EditorView, GutterMarker, RangeSet, RangeSetBuilder,
  StateEffect, StateField, ViewPlugin, WidgetType, defaultKeymap, drawSelection, gutter,
  highlightActiveLine, highlightActiveLineGutter, highlightSelectionMatches, highlightSpecialChars,
  forceLinting, history, historyKeymap, invertedEffects, keymap, lineNumbers, lintGutter, linter, placeholder, search,
  searchKeymap,
} from './codemirror.js';
import { lineNumber, linePieces, lineNumbers as filedNumbers } from './reader.js';
import { wordHelp } from './word-help.js';

// The number a line is shown by, of the number it is filed under (reader.js): 0 for a line
// without one, or with one that wrapped below 1.
const shownNumber = (filed) => (filed >= 1 ? filed : 0);
const lineNumberOf = (text) => shownNumber(lineNumber(text));

// How long typing rests before the program is checked again.
const CHECK_DELAY_MS = 600;

// Where the line that began at start (in the text before the changes) begins now, or null when it
// is gone: its whole text deleted with a line end, or its start joined to the line before.
function followLine(changes, before, after, start) {
  const end = before.lineAt(start).to;
  let gone = false;
  changes.iterChangedRanges((fromA, toA) => {
    if (fromA <= start && toA >= end && (toA > end || fromA < start)) gone = true;
  });
  if (gone) return null;
  // Text typed at the line's start (a line end, say) pushes the line on; text replacing its
  // first characters keeps it where it was.
  for (const assoc of [1, -1]) {
    const at = changes.mapPos(start, assoc);
    if (after.lineAt(at).from === at) return at;
  }
  return null;
}

// The breakpoints, as the starts of their lines, in order; they follow their lines through edits.
const setBreakpoints = StateEffect.define();    // line starts, replacing all
const toggleBreakpoint = StateEffect.define();  // a line start
// Line starts given back by undoing the edit that took their lines away.
const restoreBreakpoints = StateEffect.define({
  map: (starts, changes) => starts.map((start) => changes.mapPos(start, 1)),
});

const breakpointField = StateField.define({
  create: () => [],
  update(starts, tr) {
    let next = starts;
    if (tr.docChanged && next.length) {
      next = [...new Set(next.map((s) => followLine(tr.changes, tr.startState.doc, tr.state.doc, s))
        .filter((s) => s !== null))].sort((a, b) => a - b);
    }
    for (const e of tr.effects) {
      if (e.is(setBreakpoints)) next = [...new Set(e.value)].sort((a, b) => a - b);
      if (e.is(restoreBreakpoints)) next = [...new Set([...next, ...e.value])].sort((a, b) => a - b);
      if (e.is(toggleBreakpoint)) {
        next = next.includes(e.value) ? next.filter((s) => s !== e.value)
          : [...next, e.value].sort((a, b) => a - b);
      }
    }
    return next;
  },
});

// An edit taking a line away takes its breakpoint; undoing the edit gives it back.
const breakpointsBack = invertedEffects.of((tr) => {
  if (!tr.docChanged) return [];
  const gone = tr.startState.field(breakpointField)
    .filter((start) => followLine(tr.changes, tr.startState.doc, tr.state.doc, start) === null);
  return gone.length ? [restoreBreakpoints.of(gone)] : [];
});

// The marks of the run: the statement about to run ({line, from, to}: its line's start and its
// range) and an error's point ({line, at, kind, message}); each goes when an edit takes its line
// away.
const setRunMarks = StateEffect.define();  // the marks to change, by name

function followMark(mark, tr, ...ends) {
  if (!mark) return null;
  const line = followLine(tr.changes, tr.startState.doc, tr.state.doc, mark.line);
  if (line === null) return null;
  const { to } = tr.state.doc.lineAt(line);
  const moved = { ...mark, line };
  for (const [name, assoc] of ends) moved[name] = Math.max(line, Math.min(to, tr.changes.mapPos(mark[name], assoc)));
  return moved;
}

const runMarksField = StateField.define({
  create: () => ({ paused: null, error: null }),
  update(marks, tr) {
    let next = marks;
    if (tr.docChanged && (next.paused || next.error)) {
      next = {
        paused: followMark(next.paused, tr, ['from', 1], ['to', -1]),
        error: followMark(next.error, tr, ['at', -1]),
      };
    }
    for (const e of tr.effects) if (e.is(setRunMarks)) next = { ...next, ...e.value };
    return next;
  },
});

class TextMarker extends GutterMarker {
  constructor(text, className) {
    super();
    this.text = text;
    this.elementClass = className;
  }

  eq(other) { return other.text === this.text && other.elementClass === this.elementClass; }

  toDOM() { return document.createTextNode(this.text); }
}

const BREAKPOINT = new TextMarker('●', 'cm-bas-breakpoint');
const SPACER = new TextMarker('●', '');  // the gutter's width
const PAUSED_HERE = new TextMarker('▶', 'cm-bas-paused-here');
const PAUSED_AT_BREAKPOINT = new TextMarker('▶', 'cm-bas-paused-here cm-bas-breakpoint');

// What an error says: its word, and why (the explanation the interpreter raised it with).
const errorText = (kind, message) => (message ? `${kind} ${message}` : kind);

// The point where reading stopped, with the error's word: a click on it moves the cursor there.
class ErrorMark extends WidgetType {
  constructor(kind, message) {
    super();
    this.kind = kind;
    this.message = message;
  }

  eq(other) { return other.kind === this.kind && other.message === this.message; }

  toDOM(view) {
    const mark = document.createElement('span');
    mark.className = 'cm-bas-error-mark';
    mark.textContent = this.kind;
    mark.title = `${errorText(this.kind, this.message)}: reading stopped here`;
    mark.addEventListener('mousedown', (e) => {
      e.preventDefault();
      const at = view.posAtDOM(mark);
      view.dispatch({ selection: EditorSelection.cursor(at), scrollIntoView: true });
      view.focus();
    });
    return mark;
  }

  ignoreEvent() { return true; }
}

const PIECES = Object.fromEntries(['lineNumber', 'statement', 'builtin', 'number', 'string', 'remark',
  'operator', 'variable'].map((kind) => [kind, Decoration.mark({ class: `cm-bas-${kind}` })]));

// How a piece is coloured: @ as a variable, a ";" or ":" as an operator and THEN as a statement
// word, and a remark's word (REM) with the remark it begins, as one.
function colouredPieces(pieces) {
  const coloured = [];
  for (const piece of pieces) {
    let { kind } = piece;
    if (kind === 'at') kind = 'variable';
    if (kind === 'separator') kind = piece.to - piece.from > 1 ? 'statement' : 'operator';
    const before = coloured.at(-1);
    if (kind === 'remark' && before?.kind === 'statement') {
      before.to = piece.to;
      before.kind = kind;
    } else {
      coloured.push({ ...piece, kind });
    }
  }
  return coloured;
}

// The dialect's pieces in the lines on view, each line read on its own.
const highlighter = (piecesOf) => ViewPlugin.fromClass(class {
  constructor(view) { this.decorations = this.build(view); }

  update(update) {
    if (update.docChanged || update.viewportChanged) this.decorations = this.build(update.view);
  }

  build(view) {
    const builder = new RangeSetBuilder();
    let done = -1;
    for (const { from, to } of view.visibleRanges) {
      for (let pos = from; pos <= to;) {
        const line = view.state.doc.lineAt(pos);
        if (line.from > done) {
          for (const piece of colouredPieces(piecesOf(view.state, line))) {
            if (piece.to > piece.from) builder.add(line.from + piece.from, line.from + piece.to, PIECES[piece.kind]);
          }
          done = line.from;
        }
        pos = line.to + 1;
      }
    }
    return builder.finish();
  }
}, { decorations: (plugin) => plugin.decorations });

const PAUSED_LINE = Decoration.line({ class: 'cm-bas-paused-line' });
const PAUSED_STATEMENT = Decoration.mark({ class: 'cm-bas-paused' });
const ERROR_LINE = Decoration.line({ class: 'cm-bas-error-line' });

const runMarkDecorations = EditorView.decorations.compute([runMarksField], (state) => {
  const { paused, error } = state.field(runMarksField);
  const marks = [];
  if (paused) {
    marks.push(PAUSED_LINE.range(paused.line));
    if (paused.to > paused.from) marks.push(PAUSED_STATEMENT.range(paused.from, paused.to));
  }
  if (error) {
    marks.push(ERROR_LINE.range(error.line));
    marks.push(Decoration.widget({ widget: new ErrorMark(error.kind, error.message), side: 1 }).range(error.at));
  }
  return Decoration.set(marks, true);
});

const THEME = EditorView.theme({
  '&': { height: '100%', background: '#fff' },
  '.cm-scroller': {
    fontFamily: 'var(--mono)', fontSize: '14px',
    lineHeight: '1.35',
  },
  '.cm-gutters': { background: '#f0f0f0', borderRight: '1px solid #ddd', cursor: 'pointer' },
  '.cm-breakpoints .cm-gutterElement': { width: '1.3em', textAlign: 'center' },
  // A warning sign, not a dot: a breakpoint's dot is red too.
  '.cm-lint-marker-error': {
    content: 'url(\'data:image/svg+xml,<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 40 40">'
      + '<path fill="%23d11" d="M20 3 39 37H1z"/><path stroke="%23fff" stroke-width="5" d="M20 14v12m0 3v5"/></svg>\')',
  },
});

// A mark under the character where reading stops, or the line's last where it stops at its end.
function findingRange(doc, at) {
  const line = doc.line(Math.min(Math.max(at.line, 1), doc.lines));
  const from = Math.min(line.from + at.ch, line.to);
  if (from < line.to) return { from, to: from + 1 };
  return { from: Math.max(line.from, from - 1), to: from };
}

export class ProgramEditor {
  // hooks: edited() after any change of the text by its user; breakpoints(lines) when the line
  // numbers of the breakpoints changed; message(text) to say why a click did nothing; findings():
  // a promise of where a run of the program as it stands would stop ({at: {line, ch}, kind,
  // message}).
  constructor(host, hooks) {
    this.hooks = hooks;
    this.shownLines = [];
    this.opened = null;     // the text as opened, with its lines read from the file's own bytes
    this.runDoc = null;     // the text as the current run began with it
    this.sinceRun = null;   // the changes made to it since
    const toggle = (view, line) => { this.toggleAt(line.from); return true; };
    this.extensions = [
      gutter({
        class: 'cm-breakpoints',
        markers: (view) => this.gutterMarkers(view.state),
        initialSpacer: () => SPACER,
        domEventHandlers: { mousedown: toggle },
      }),
      lineNumbers({ domEventHandlers: { mousedown: toggle } }),
      highlightActiveLineGutter(),
      highlightSpecialChars(),
      history(),
      drawSelection(),
      highlightActiveLine(),
      highlightSelectionMatches(),
      search({ top: true }),
      keymap.of([...defaultKeymap, ...historyKeymap, ...searchKeymap]),
      EditorState.tabSize.of(8),
      placeholder('Type a program here, open a .bas file or choose an example.'),
      EditorView.contentAttributes.of({ 'aria-label': 'Program', spellcheck: 'false', autocapitalize: 'off' }),
      breakpointField,
      breakpointsBack,
      runMarksField,
      runMarkDecorations,
      highlighter(this.piecesOf),
      wordHelp(this.piecesOf),
      linter((view) => this.diagnostics(view.state), { delay: CHECK_DELAY_MS }),
      lintGutter(),
      THEME,
      EditorView.updateListener.of((update) => this.updated(update)),
    ];
    this.view = new EditorView({ parent: host, state: EditorState.create({ extensions: this.extensions }) });
  }

  // A line's pieces: read from the file's bytes while the text is as opened (where a run reads it
  // in the file's own encoding), else from the line's text.
  piecesOf = (state, line) => (state.doc === this.opened?.doc ? this.opened.lines.get(line.number) ?? []
    : linePieces(line.text));

  // The marks of checking: each finding, and the error that ended the last run while its mark is
  // there (once only, where a finding says the same). The lint package drops them if the text has
  // changed meanwhile.
  async diagnostics(state) {
    const findings = await this.hooks.findings().catch(() => []);  // none where the reader is missing
    const marks = [];
    const seen = new Set();
    const mark = (at, kind, message) => {
      const range = findingRange(state.doc, at);
      const key = `${range.from} ${kind} ${message}`;
      if (seen.has(key)) return;
      seen.add(key);
      marks.push({ ...range, severity: 'error', message: errorText(kind, message) });
    };
    const { error } = state.field(runMarksField);
    if (error) {
      const line = state.doc.lineAt(error.at);
      mark({ line: line.number, ch: error.at - line.from }, error.kind, error.message);
    }
    for (const f of findings) if (f.at) mark(f.at, f.kind, f.message);
    return marks.sort((a, b) => a.from - b.from);
  }

  // A new text, with its own history and no breakpoints or marks; lines: the pieces of each line as
  // read from the file's own bytes (reader.js), where they are not those of its text.
  setText(text, lines = null) {
    const state = EditorState.create({ doc: text, extensions: this.extensions });
    this.opened = lines ? { doc: state.doc, lines } : null;
    this.view.setState(state);
    this.runDoc = null;
    this.sinceRun = null;
    this.announceBreakpoints();
  }

  text() { return this.view.state.doc.toString(); }

  updated(update) {
    if (update.docChanged) {
      if (this.sinceRun) this.sinceRun = this.sinceRun.compose(update.changes);
      this.hooks.edited();
    }
    if (update.startState.field(breakpointField) !== update.state.field(breakpointField)) this.announceBreakpoints();
  }

  gutterMarkers(state) {
    const { paused } = state.field(runMarksField);
    const here = paused ? paused.line : -1;
    const starts = state.field(breakpointField);
    const markers = starts.map((start) => (start === here ? PAUSED_AT_BREAKPOINT : BREAKPOINT).range(start));
    if (here >= 0 && !starts.includes(here)) markers.push(PAUSED_HERE.range(here));
    return RangeSet.of(markers, true);
  }

  // The line numbers of the breakpoints, in order, once each (a breakpoint on a line that has
  // lost its number stays shown and stops nothing).
  breakpointLines() {
    const { doc } = this.view.state;
    const numbers = this.view.state.field(breakpointField).map((start) => lineNumberOf(doc.lineAt(start).text));
    return [...new Set(numbers.filter((n) => n > 0))].sort((a, b) => a - b);
  }

  announceBreakpoints() {
    const lines = this.breakpointLines();
    if (lines.join() === this.shownLines.join()) return;
    this.shownLines = lines;
    this.hooks.breakpoints(lines);
  }

  toggleAt(pos) {
    const line = this.view.state.doc.lineAt(pos);
    const set = this.view.state.field(breakpointField).includes(line.from);
    if (!set && lineNumberOf(line.text) === 0) {
      this.hooks.message(`Line ${line.number} of the editor has no line number: a breakpoint needs one.`);
      return;
    }
    this.view.dispatch({ effects: toggleBreakpoint.of(line.from) });
  }

  // Breakpoints on the lines of these numbers (every line of a number, as the run stops at each);
  // gives the numbers no line has.
  setBreakpointLines(numbers) {
    const wanted = new Set(numbers);
    const starts = [];
    const found = new Set();
    const { doc } = this.view.state;
    // Every line's number in one reading of the text.
    filedNumbers(doc.toString()).forEach((number, i) => {
      const n = shownNumber(number);
      if (wanted.has(n)) {
        starts.push(doc.line(i + 1).from);
        found.add(n);
      }
    });
    this.view.dispatch({ effects: setBreakpoints.of(starts) });
    return [...wanted].filter((n) => !found.has(n));
  }

  // The text runs from now on: what a run reports is placed in it, followed through edits.
  beginRun() {
    this.runDoc = this.view.state.doc;
    this.sinceRun = this.view.state.changes([]);
    this.view.dispatch({ effects: setRunMarks.of({ paused: null, error: null }) });
  }

  // A place {line, ch} of the run's text as a position in the editor's text now; null when the
  // line is no longer there.
  fromRun(place, assoc = -1) {
    if (!this.runDoc || !place || place.line > this.runDoc.lines) return null;
    const line = this.runDoc.line(place.line);
    const start = followLine(this.sinceRun, this.runDoc, this.view.state.doc, line.from);
    if (start === null) return null;
    const now = this.view.state.doc.lineAt(start);
    const at = this.sinceRun.mapPos(line.from + Math.min(place.ch, line.length), assoc);
    return Math.max(now.from, Math.min(at, now.to));
  }

  // Marks the statement about to run (positions of the text now), or none.
  showPaused(from, to) {
    const paused = from === null ? null
      : { line: this.view.state.doc.lineAt(from).from, from, to: Math.max(from, to) };
    this.view.dispatch({
      effects: [setRunMarks.of({ paused }),
        ...(paused ? [EditorView.scrollIntoView(paused.from, { y: 'nearest', yMargin: 60 })] : [])],
    });
  }

  // The point where an error stopped reading, with its word and why.
  showError(at, kind, message) {
    this.view.dispatch({
      effects: [setRunMarks.of({ error: { line: this.view.state.doc.lineAt(at).from, at, kind, message } }),
        EditorView.scrollIntoView(at, { y: 'center' })],
    });
    forceLinting(this.view);
  }

  // The cursor to a position, shown, with the focus.
  reveal(at) {
    this.view.dispatch({ selection: EditorSelection.cursor(at), scrollIntoView: true });
    this.view.focus();
  }

  errorAt() { return this.view.state.field(runMarksField).error?.at ?? null; }
}
