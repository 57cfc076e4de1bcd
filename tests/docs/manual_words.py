#!/usr/bin/env python3
"""The manual page the build makes lists every statement and built-in word
of the word list, each of its spellings, and the keys of VKEY, and renders
without a warning.

    manual_words.py BUILD/atbasic.1 SRC/shared/vocabulary.h

The words are read from the word list's source itself, not from the
program that wrote the page."""
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "reliability"))
from common import Results  # noqa: E402


def enum_names(source, name):
    body = re.search(r"enum class %s\b[^{]*\{(.*?)\};" % name, source, re.S).group(1)
    return set(re.findall(r"\b([A-Z][A-Za-z]*)\b", body))


def words(vocabulary):
    """(code name, text) of each statement and built-in entry of the word list."""
    with open(vocabulary, encoding="utf-8") as f:
        source = f.read()
    wanted = enum_names(source, "StatementCode") | enum_names(source, "BuiltinCode")
    body = source[source.index("makeWordList"):source.index("inline constexpr auto WordList")]
    entries = re.findall(r'word\((\w+),\s*"([^"]*)"\)', body)
    return [(code, text) for code, text in entries if code in wanted and code not in ("To", "Step")]


def main():
    page, vocabulary = sys.argv[1], sys.argv[2]
    r = Results()
    p = subprocess.run(["man", "--warnings", "--no-hyphenation", "--no-justification", "-E", "UTF-8", "-l", page],
                       capture_output=True, text=True, timeout=60,
                       env=dict(os.environ, MANWIDTH="200", MAN_KEEP_FORMATTING="", LANG="C.UTF-8"))
    r.check("man -l renders the page without warnings", p.returncode == 0 and not p.stderr,
            "status %d, stderr %r" % (p.returncode, p.stderr[:500]))
    text = re.sub(r".\x08", "", p.stdout)
    entries = words(vocabulary)
    r.check("the word list is read (%d statement and built-in spellings)" % len(entries), len(entries) > 90,
            entries)
    # An entry's head line is indented by 7 columns: "FOR V=first TO ...", "ABS(x)".
    heads = {re.split(r"[\s(]", line.strip(), 1)[0] for line in re.findall(r"^ {7}\S.*$", text, re.M)}
    spelled = {code: [t for c, t in entries if c == code] for code, _ in entries}
    words_ = {t for code, ts in spelled.items() for t in ts
              if t.isalpha() and not any(u != t and u.isalpha() and t.startswith(u) for u in ts)}
    missing = sorted(words_ - heads)
    r.check("every statement and built-in word heads an entry", not missing, "missing: %s" % missing)
    tokens = {re.split(r"\(", tok, 1)[0] if re.match(r"^[A-Z]+\(", tok) else tok for tok in text.split()}
    missing = sorted({t for _, t in entries} - tokens)
    r.check("every spelling of every word is on the page", not missing, "missing: %s" % missing)
    section = text.split("The keys of VKEY", 1)[-1]
    r.check("the keys of VKEY are listed by code", "37  Left arrow" in section and "27  Esc" in section,
            section[:600])
    return r.finish()


if __name__ == "__main__":
    sys.exit(main())
