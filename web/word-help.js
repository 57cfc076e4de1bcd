// The editor's help on the dialect: what a statement or built-in word does (also through its
// abbreviations), the key a number given to VKEY names, and whether the line a GOTO or GOSUB goes
// to exists. It shows in a tooltip when the pointer rests on a piece of a line, on F1 at the
// cursor, or on a long press of a finger, and with the words offered as they are typed. What a
// piece is comes from the pieces the interpreter's reader reads the editor's lines into
// (reader.js); every description comes from the interpreter's own (WORD_HELP in facts.js).
import {
  EditorView, Facet, StateEffect, StateField, autocompletion, closeHoverTooltips, hoverTooltip, keymap, showTooltip,
} from './codemirror.js';
import { VKEY_KEYS, WORD_HELP, WORDS } from './facts.js';
import { lineNumber, lineNumbers } from './reader.js';

// Where the manual is, from the page, and the one window (a tab) it opens in.
const MANUAL = 'help/';
const MANUAL_WINDOW = 'atbasic-manual';
// The manual's page of every word, where each has its entry.
const MANUAL_WORDS = 'words.html';

// How long a finger rests on a word before its help shows, and how far it may move meanwhile.
const LONG_PRESS_MS = 500;
const LONG_PRESS_SLOP = 10;

// The reader of lines: (state, line) => the line's pieces, [{from, to, kind}] in order.
const readerFacet = Facet.define({ combine: (values) => values[0] });

// A word's or a number's piece as the interpreter reads it, upper case: whatever else the piece
// spans (blanks, characters led by 0x81 in Shift-JIS) the loader drops.
const spelled = (text) => text.replace(/[^\x21-\x7e]/g, '').toUpperCase();

// Each described word by every way of writing it, statements and built-in words apart (S. is STOP
// or SIZE), and the statement each word read inside one belongs to (TO to FOR, THEN to IF).
const byKind = { statement: new Map(), builtin: new Map() };
const owners = new Map();
for (const entry of WORD_HELP) {
  for (const spelling of [...entry.names, ...entry.others]) byKind[entry.kind].set(spelling, entry);
  for (const word of entry.inner ?? []) owners.set(word, entry);
}

// The word a dotted abbreviation stands for among words: ST. is STEP.
const abbreviated = (spelling, words) => words.find((w) => /^[A-Z]+$/.test(w) && w.startsWith(spelling.slice(0, -1)));

// ---- What a piece of a line is ----------------------------------------------------------------

// The pieces of the line at pos, with the index of the one pos is in (side -1: the one ending at
// pos wins, 1: the one starting there); index -1 when pos is in none.
function piecesAt(state, pos, side) {
  const line = state.doc.lineAt(pos);
  const pieces = state.facet(readerFacet)(state, line);
  const at = pos - line.from;
  const inside = (p) => (side < 0 ? p.from < at && at <= p.to : p.from <= at && at < p.to);
  let index = pieces.findIndex(inside);
  if (index < 0) index = pieces.findIndex((p) => p.from <= at && at <= p.to && p.to > p.from);
  return { line, pieces, index };
}

const textOf = (line, piece) => line.text.slice(piece.from, piece.to);
const isSeparator = (piece) => piece.kind === 'separator';

// The statement word a 'statement' piece at index stands for: {entry, note}. A word read inside a
// statement (FOR's TO and STEP, IF's THEN) gives the help of its statement: STEP's abbreviations,
// which are also STOP's, where a FOR comes before them in the statement.
function statementWord(line, pieces, index) {
  let spelling = spelled(textOf(line, pieces[index]));
  const statement = byKind.statement.get(spelling);
  // REM is read first, and what follows it is its remark: REMARK is REM with ARK.
  if (statement && pieces[index + 1]?.kind === 'remark') {
    const text = spelled(line.text.slice(pieces[index].from));
    spelling = [...statement.names, ...statement.others].filter((s) => text.startsWith(s))
      .reduce((a, b) => (b.length > a.length ? b : a), spelling);
  }
  const owner = owners.get(spelling);
  if (owner) {
    let inOwner = !statement;
    for (let i = index - 1; i >= 0 && !inOwner && !isSeparator(pieces[i]); i--) {
      inOwner = pieces[i].kind === 'statement' && byKind.statement.get(spelled(textOf(line, pieces[i]))) === owner;
    }
    if (inOwner) {
      const name = spelling.endsWith('.') ? abbreviated(spelling, owner.inner) : spelling;
      const is = name === spelling ? `\`${spelling}\` is part of` : `\`${spelling}\` is ${name}, part of`;
      return { entry: owner, note: [is, owner.names[0]] };
    }
  }
  return statement ? { entry: statement, note: noteFor(spelling, statement) } : null;
}

// "`PR.` is PRINT" (and "`E.` is END") for a spelling that is not a name of the word.
const noteFor = (spelling, entry) => (entry.names.includes(spelling) ? null
  : [`\`${spelling}\` is`, (spelling.endsWith('.') && abbreviated(spelling, entry.names)) || entry.names[0]]);

// The help at pos: {from, to, title, build()} (from and to: the piece's range in the document;
// title: what it is, in a word or a few; build: its DOM), or null where there is none.
export function helpAt(state, pos, side = 1) {
  const at = piecesAt(state, pos, side);
  const { line, pieces } = at;
  let { index } = at;
  if (index < 0) return null;
  // Just past REM, at its remark's start: REM's help.
  if (pieces[index].kind === 'remark' && pieces[index - 1]?.to === pos - line.from) index--;
  const piece = pieces[index];
  const range = { from: line.from + piece.from, to: line.from + piece.to };
  const text = textOf(line, piece);
  // THEN ends a statement as ";" does, and belongs to IF.
  if (piece.kind === 'statement' || (piece.kind === 'separator' && spelled(text) === WORDS.then)) {
    const word = statementWord(line, pieces, index);
    return word && { ...range, title: word.entry.names[0], build: () => wordDom(word.entry, word.note) };
  }
  if (piece.kind === 'builtin') {
    const spelling = spelled(text);
    const entry = byKind.builtin.get(spelling);
    return entry && { ...range, title: entry.names[0], build: () => wordDom(entry, noteFor(spelling, entry)) };
  }
  if (piece.kind === 'number') return numberHelp(state, line, pieces, index, range);
  return null;
}

// A key's code given to VKEY, alone in its parentheses; a line number GOTO or GOSUB goes to.
function numberHelp(state, line, pieces, index, range) {
  const before = pieces[index - 1];
  const after = pieces[index + 1];
  const piece = pieces[index];
  const digits = spelled(textOf(line, piece));
  const value = lineNumber(digits);  // digits read as the loader reads a line's number: wrapped
  const between = (a, b) => line.text.slice(a, b);
  if (before?.kind === 'builtin' && byKind.builtin.get(spelled(textOf(line, before)))?.names.includes(VKEY_KEYS.word)
    && /^\s*\(\s*$/.test(between(before.to, piece.from)) && /^\s*\)/.test(between(piece.to, after?.from ?? line.length))) {
    const name = VKEY_KEYS.names[value];
    const title = name ? `Key ${value}: ${name}` : `No key has the code ${value}`;
    return { ...range, title, build: () => keyDom(digits, value, name) };
  }
  const jump = before?.kind === 'statement' ? statementWord(line, pieces, index - 1)?.entry : null;
  if (jump?.jumps && (!after || isSeparator(after)) && between(piece.to, after?.from ?? line.length).trim() === '') {
    const found = lineFiledUnder(state.doc, value);
    const title = found ? `Line ${value} exists` : `No line ${value}`;
    return { ...range, title, build: () => jumpDom(jump, digits, value, found) };
  }
  return null;
}

// Each text's line numbers (reader.js), read once.
const numbersOf = new WeakMap();

// The line of the editor a jump to the number reaches (the last of that number, as the
// interpreter files them), or null.
function lineFiledUnder(doc, number) {
  if (!numbersOf.has(doc)) numbersOf.set(doc, lineNumbers(doc.toString()));
  const i = numbersOf.get(doc).lastIndexOf(number);
  return i < 0 ? null : doc.line(i + 1);
}

// ---- The help's DOM ---------------------------------------------------------------------------

function element(tag, className, ...children) {
  const e = document.createElement(tag);
  if (className) e.className = className;
  for (const child of children) e.append(child);
  return e;
}

// A description's text, with its program text (between backquotes) as code.
function described(tag, className, text) {
  return element(tag, className, ...text.split('`').map((part, i) => (i % 2 ? element('code', '', part) : part)));
}

function manualLink(anchor, text) {
  const a = element('a', 'cm-bas-help-manual', text);
  a.href = `${MANUAL}${MANUAL_WORDS}#${anchor}`;
  a.target = MANUAL_WINDOW;
  return a;
}

// A word's description: what a spelling of it is, how it is written, what it does, takes and
// gives, its other spellings, an example with what it prints, and its entry in the manual.
function wordDom(entry, note) {
  const dom = element('div', 'cm-bas-help');
  dom.dataset.word = entry.names[0];
  if (note) dom.append(described('div', 'cm-bas-help-note', `${note[0]} ${note[1]}.`));
  const kind = entry.kind === 'statement' ? 'statement' : `built-in word: ${entry.group.toLowerCase()}`;
  dom.append(element('div', 'cm-bas-help-forms',
    ...entry.forms.flatMap((form, i) => [...(i ? [' or '] : []), element('code', '', form)]),
    element('span', 'cm-bas-help-kind', ` (${kind})`)));
  dom.append(described('p', '', entry.does));
  const facts = element('dl');
  const fact = (term, text) => facts.append(element('dt', '', term), described('dd', '', text));
  if (entry.accepts) fact(entry.kind === 'builtin' ? entry.operands : 'Takes', entry.accepts);
  if (entry.gives) fact('Gives', entry.gives);
  if (entry.others.length) fact('Also written', entry.others.map((o) => `\`${o}\``).join(' '));
  if (facts.childElementCount) dom.append(facts);
  dom.append(element('pre', 'cm-bas-help-example', entry.example));
  if (entry.prints) dom.append(element('div', 'cm-bas-help-prints', 'prints'), element('pre', 'cm-bas-help-example', entry.prints));
  dom.append(manualLink(entry.anchor, `${entry.names.join(', ')} in the manual`));
  if (entry.names.includes(VKEY_KEYS.word)) dom.append(' · ', manualLink(VKEY_KEYS.anchor, VKEY_KEYS.title));
  return dom;
}

function keyDom(digits, value, name) {
  const dom = element('div', 'cm-bas-help');
  dom.dataset.key = String(value);
  const code = wrapNote(digits, value);
  dom.append(name
    ? element('p', '', element('code', '', `${VKEY_KEYS.word}(${value})`), ` asks whether this key is down: `,
      element('strong', '', name), code)
    : element('p', '', `No key has the code ${value}`, code, '.'));
  dom.append(manualLink(VKEY_KEYS.anchor, VKEY_KEYS.title));
  return dom;
}

function jumpDom(entry, digits, value, found) {
  const dom = element('div', 'cm-bas-help');
  dom.dataset.line = found ? String(found.number) : '';
  const word = `${entry.names[0]} ${digits}`;
  if (found) {
    dom.append(element('p', '', element('code', '', word), ' goes to line ', element('strong', '', String(found.number)),
      ' of the editor', wrapNote(digits, value), ':'), element('pre', 'cm-bas-help-example', found.text));
  } else {
    dom.append(element('p', '', 'No line of the program has the number ', element('strong', '', String(value)),
      wrapNote(digits, value), '.'));
    dom.append(element('dl', '', element('dt', '', entry.operands), described('dd', '', entry.accepts)));
  }
  dom.append(manualLink(entry.anchor, `${entry.names[0]} in the manual`));
  return dom;
}

// Digits that wrap to another 32-bit number are read as that number.
const wrapNote = (digits, value) => (String(value) === digits.replace(/^0+(?=.)/, '') ? ''
  : ` (${digits} wraps to ${value})`);

// ---- Asking for help: F1 at the cursor, a long press ------------------------------------------

const askHelp = StateEffect.define();  // a help (as helpAt gives it), or null to close it

// The help asked for, shown until the cursor leaves its piece, the text changes or Escape.
const askedField = StateField.define({
  create: () => null,
  update(asked, tr) {
    let next = asked;
    if (next && tr.docChanged) next = null;
    if (next && tr.selection) {
      const { head } = tr.state.selection.main;
      if (head < next.from || head > next.to) next = null;
    }
    for (const e of tr.effects) if (e.is(askHelp)) next = e.value;
    return next;
  },
  provide: (field) => showTooltip.from(field, (help) => help && {
    pos: help.from, end: help.to, above: false, create: () => ({ dom: tooltipDom(help) }),
  }),
});

// A tooltip's content, its box being CodeMirror's.
const tooltipDom = (help) => element('div', '', help.build ? help.build() : element('div', 'cm-bas-help', help.text));

const NOTHING_HERE = `Help tells of statement and built-in words, a key number given to ${VKEY_KEYS.word} and a line `
  + `number after ${WORD_HELP.filter((e) => e.jumps).map((e) => e.names[0]).join(' or ')}: put the cursor on one, `
  + 'then press F1.';

// F1: the help of the piece at the cursor, or what help there is.
function helpAtCursor(view) {
  const { head } = view.state.selection.main;
  const help = helpAt(view.state, head, 1) ?? helpAt(view.state, head, -1)
    ?? { from: head, to: head, title: '', text: NOTHING_HERE };
  view.dispatch({ effects: [askHelp.of(help), closeHoverTooltips] });
  return true;
}

function closeHelp(view) {
  if (!view.state.field(askedField)) return false;
  view.dispatch({ effects: askHelp.of(null) });
  return true;
}

// A finger resting on a word shows its help.
const longPress = EditorView.domEventHandlers({
  pointerdown(event, view) {
    if (event.pointerType !== 'touch') return false;
    const start = { x: event.clientX, y: event.clientY };
    const stop = () => {
      clearTimeout(timer);
      view.dom.removeEventListener('pointermove', moved);
      for (const type of ['pointerup', 'pointercancel']) view.dom.removeEventListener(type, stop);
    };
    const moved = (e) => {
      if (Math.hypot(e.clientX - start.x, e.clientY - start.y) > LONG_PRESS_SLOP) stop();
    };
    const timer = setTimeout(() => {
      stop();
      const pos = view.posAtCoords(start);
      const help = pos === null ? null : helpAt(view.state, pos, 1) ?? helpAt(view.state, pos, -1);
      if (help) view.dispatch({ effects: [askHelp.of(help), closeHoverTooltips] });
    }, LONG_PRESS_MS);
    view.dom.addEventListener('pointermove', moved);
    for (const type of ['pointerup', 'pointercancel']) view.dom.addEventListener(type, stop);
    return false;
  },
});

// ---- Completion -------------------------------------------------------------------------------

// Whether a word typed at from begins a statement: a statement word is likelier there, a built-in
// word elsewhere.
function startsStatement(state, from) {
  const { line, pieces } = piecesAt(state, from, -1);
  const before = pieces.filter((p) => line.from + p.to <= from).at(-1);
  return !before || before.kind === 'lineNumber' || isSeparator(before);
}

const isName = (text) => WORD_HELP.some((e) => e.names.includes(text.toUpperCase()));

function completeWord(context) {
  const typed = context.matchBefore(/[A-Za-z]+/);
  if (!typed || (!context.explicit && typed.text.length < 2)) return null;
  // A word typed whole is left alone: Enter then ends the line.
  if (!context.explicit && isName(typed.text)) return null;
  // Nothing is offered inside a string or a remark.
  const { line, pieces } = piecesAt(context.state, typed.from, 1);
  if (pieces.some((p) => (p.kind === 'string' ? line.from + p.from < typed.from : p.kind === 'remark'
    && line.from + p.from <= typed.from) && typed.from < line.from + p.to)) return null;
  const statementFirst = startsStatement(context.state, typed.from);
  const lower = typed.text === typed.text.toLowerCase();
  return {
    from: typed.from,
    validFor: (text) => /^[A-Za-z]*$/.test(text) && !isName(text),
    options: WORD_HELP.flatMap((entry) => entry.names.map((name, i) => ({
      label: lower ? name.toLowerCase() : name,
      detail: entry.forms[i].slice(name.length).trim(),
      type: entry.kind === 'statement' ? 'keyword' : 'function',
      boost: (entry.kind === 'statement') === statementFirst ? 1 : 0,
      info: () => tooltipDom({ build: () => wordDom(entry, null) }),
    }))),
  };
}

const THEME = EditorView.theme({
  '.cm-bas-help': {
    font: '13px system-ui, sans-serif', padding: '6px 9px', lineHeight: '1.4', maxWidth: 'min(34em, 90vw)',
    maxHeight: '60vh', overflowY: 'auto',
  },
  '.cm-bas-help p': { margin: '4px 0' },
  '.cm-bas-help code, .cm-bas-help pre': { fontFamily: 'var(--mono)', fontSize: '12.5px' },
  '.cm-bas-help-note': { fontWeight: 'bold', color: '#6a3' },
  '.cm-bas-help-forms code': { fontWeight: 'bold' },
  '.cm-bas-help-kind': { color: '#666' },
  '.cm-bas-help dl': { display: 'grid', gridTemplateColumns: 'auto 1fr', gap: '2px 8px', margin: '4px 0' },
  '.cm-bas-help dt': { fontStyle: 'italic', color: '#555' },
  '.cm-bas-help dd': { margin: 0 },
  '.cm-bas-help-example': { background: '#f3f3f3', padding: '3px 6px', margin: '2px 0', whiteSpace: 'pre-wrap' },
  '.cm-bas-help-prints': { color: '#666', fontSize: '12px' },
  '.cm-bas-help-manual': { display: 'inline-block', marginTop: '4px' },
});

// The help, for an editor whose lines pieces(state, line) reads.
export function wordHelp(pieces) {
  return [
    readerFacet.of(pieces),
    // (A finger's touch moves the pointer too: what a long press shows is not shown twice.)
    hoverTooltip((view, pos, side) => {
      const help = helpAt(view.state, pos, side);
      if (!help || view.state.field(askedField)?.from === help.from) return null;
      return { pos: help.from, end: help.to, above: true, create: () => ({ dom: tooltipDom(help) }) };
    }, { hideOnChange: true }),
    askedField,
    keymap.of([{ key: 'F1', run: helpAtCursor }, { key: 'Escape', run: closeHelp }]),
    longPress,
    autocompletion({ override: [completeWord], icons: false }),
    THEME,
  ];
}
