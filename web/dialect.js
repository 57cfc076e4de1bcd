// The dialect's words in a line of a program, for the editor's highlighting: the line read as the
// interpreter reads it (blanks dropped, upper case, ":" and THEN ending statements outside quotes)
// with the word lists of facts.js, each piece given back as a range of the line as written.

// The shortest word of the list at the start of text, as the interpreter's word maps find it.
function shortestWord(words, text, at) {
  let found = null;
  for (const word of words) {
    if ((found === null || word.length < found.length) && text.startsWith(word, at)) found = word;
  }
  return found;
}

const isLetter = (c) => c >= 'A' && c <= 'Z';
const isDigit = (c) => c >= '0' && c <= '9';
const OPERATORS = '+-*/%<>=#';

// The line as the interpreter stores it, and for each of its characters the index in raw it
// comes from: blanks dropped, letters in upper case, ":" and THEN made ";", quotes kept whole
// (one never closed takes the rest of the line).
function normalise(raw, from, then) {
  let text = '';
  const at = [];
  const put = (c, i) => { text += c; at.push(i); };
  let i = from;
  while (i < raw.length) {
    if (raw.substr(i, then.length).toUpperCase() === then) {
      put(';', i);
      i += then.length;
      if (i >= raw.length) break;
    }
    const c = raw[i];
    if (c === '"' || c === '\'') {
      const close = raw.indexOf(c, i + 1);
      const end = close < 0 ? raw.length : close + 1;
      for (let k = i; k < end; k++) put(raw[k], k);
      i = end;
    } else if (c === ' ' || c === '\t' || c === '\u3000') {
      i++;
    } else {
      put(c === ':' ? ';' : c.toUpperCase(), i);
      i++;
    }
  }
  return { text, at };
}

// The pieces of one line: [{from, to, kind}] in order, from and to indices of raw; kind is one of
// 'lineNumber', 'statement', 'builtin', 'number', 'string', 'remark', 'operator', 'variable'.
export function tokenizeLine(raw, words) {
  const pieces = [];
  let start = 0;
  while (start < raw.length && raw[start] === ' ') start++;
  let digits = start;
  while (digits < raw.length && isDigit(raw[digits])) digits++;
  if (digits > start) pieces.push({ from: start, to: digits, kind: 'lineNumber' });

  const { text, at } = normalise(raw, digits, words.then);
  const n = text.length;
  // A ";" that stands for THEN, and the raw range of the normalised characters s .. e - 1.
  const isThen = (i) => text[i] === ';' && raw.substr(at[i], words.then.length).toUpperCase() === words.then;
  const add = (s, e, kind) => {
    pieces.push({ from: at[s], to: isThen(e - 1) ? at[e - 1] + words.then.length : at[e - 1] + 1, kind });
  };

  let p = 0;
  let statementStart = true;
  let afterOperand = false;  // a value was just read: an operator, or a word of FOR or IF, may follow
  while (p < n) {
    const c = text[p];
    if (c === ';') {
      add(p, p + 1, isThen(p) ? 'statement' : 'operator');
      p++;
      statementStart = true;
      afterOperand = false;
      continue;
    }
    if (statementStart) {
      statementStart = false;
      if (text[p + 1] !== '=') {
        if (shortestWord(words.remarks, text, p) !== null) {
          pieces.push({ from: at[p], to: raw.length, kind: 'remark' });
          break;
        }
        const word = shortestWord(words.statements, text, p);
        if (word !== null) {
          add(p, p + word.length, 'statement');
          p += word.length;
          continue;
        }
      }
    }
    // After a value, a letter goes on with FOR's words (TO, STEP), or the statement that a true IF
    // runs; when it is neither, it begins the next value.
    if (afterOperand && isLetter(c)) {
      const forWord = shortestWord(words.forWords, text, p);
      const word = forWord ?? shortestWord(words.statements, text, p);
      if (word !== null) {
        if (forWord === null && shortestWord(words.remarks, text, p) !== null) {
          pieces.push({ from: at[p], to: raw.length, kind: 'remark' });
          break;
        }
        add(p, p + word.length, 'statement');
        p += word.length;
        afterOperand = false;
        continue;
      }
    }
    if (c === '"' || c === '\'') {
      let e = p + 1;
      while (e < n && text[e] !== c) e++;
      e = Math.min(e + 1, n);
      add(p, e, 'string');
      p = e;
      afterOperand = false;
    } else if (isDigit(c)) {
      let e = p;
      while (e < n && isDigit(text[e])) e++;
      add(p, e, 'number');
      p = e;
      afterOperand = true;
    } else if (isLetter(c)) {
      const next = text[p + 1] ?? '';
      const word = isLetter(next) || next === '.' ? shortestWord(words.builtins, text, p) : null;
      if (word !== null) {
        add(p, p + word.length, 'builtin');
        p += word.length;
      } else {
        add(p, p + 1, 'variable');
        p++;
      }
      afterOperand = true;
    } else if (c === '@') {
      add(p, p + 1, 'variable');
      p++;
      afterOperand = false;
    } else if (OPERATORS.includes(c)) {
      add(p, p + 1, 'operator');
      p++;
      afterOperand = false;
    } else {
      afterOperand = c === ')';
      p++;
    }
  }
  return pieces;
}
