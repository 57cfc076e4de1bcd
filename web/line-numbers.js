// The numbers lines are filed under, as the interpreter's loader reads them: the digits after the
// blanks that start a line, wrapping as 32-bit numbers, as every number of the dialect does.

// Decimal digits as the interpreter reads them: their value, wrapped to a 32-bit number.
export function wrappedNumber(digits) {
  let n = 0;
  for (const d of digits) n = (n * 10 + Number(d)) | 0;
  return n;
}

// The number a line of a program is filed under: -1 for a line without digits at its start, and
// null for a blank line, which is no line of the program.
export function storedNumber(text) {
  const line = /^ *(.*?) *$/.exec(text)[1];
  if (line === '') return null;
  const digits = /^[0-9]+/.exec(line);
  return digits ? wrappedNumber(digits[0]) : -1;
}
