#!/usr/bin/env python3
"""Every relative link and picture of the README and of the manual in docs/
leads to a file that exists, and a link to a heading (#...) to a heading of
that file, named as GitHub names its anchors.

    check_links.py SOURCE_DIR

Prints each broken link with the file and line it is on."""
import os
import re
import sys

LINK = re.compile(r"!?\[(?:[^\]\\]|\\.)*\]\(([^)\s]+)(?:\s+\"[^\"]*\")?\)")
IMAGE_TAG = re.compile(r"<img\s[^>]*src=\"([^\"]+)\"")


def prose_lines(text):
    """(line number, line) outside fenced code, with code spans blanked."""
    fenced = False
    for number, line in enumerate(text.split("\n"), 1):
        if line.lstrip().startswith("```"):
            fenced = not fenced
            continue
        if not fenced:
            yield number, re.sub(r"(`+).*?\1", "", line)


def anchors(path):
    """The anchors GitHub gives the file's headings: lower case, without
    punctuation, blanks as hyphens; a repeated one gets -1, -2, ..."""
    seen = {}
    found = set()
    with open(path, encoding="utf-8") as f:
        for _, line in prose_lines(f.read()):
            m = re.match(r"^#{1,6}\s+(.*?)\s*#*\s*$", line)
            if not m:
                continue
            text = re.sub(r"\[([^\]]*)\]\([^)]*\)", r"\1", m.group(1))
            slug = re.sub(r"[^\w\- ]", "", text.replace("`", "").lower()).replace(" ", "-")
            n = seen.get(slug, 0)
            seen[slug] = n + 1
            found.add(slug if n == 0 else "%s-%d" % (slug, n))
    return found


def documents(source):
    yield os.path.join(source, "README.md")
    for folder, _, files in os.walk(os.path.join(source, "docs")):
        for name in sorted(files):
            if name.endswith(".md"):
                yield os.path.join(folder, name)


def broken_links(source):
    broken = []
    for doc in documents(source):
        with open(doc, encoding="utf-8") as f:
            text = f.read()
        for number, line in prose_lines(text):
            for target in LINK.findall(line) + IMAGE_TAG.findall(line):
                if re.match(r"^[a-z][a-z0-9+.-]*:", target):
                    continue  # https:, mailto: and the like
                path, _, anchor = target.partition("#")
                file = os.path.normpath(os.path.join(os.path.dirname(doc), path)) if path else doc
                where = "%s:%d: %s" % (os.path.relpath(doc, source), number, target)
                if not os.path.exists(file):
                    broken.append(where + " (no such file)")
                elif anchor and (not file.endswith(".md") or anchor not in anchors(file)):
                    broken.append(where + " (no such heading)")
                elif not os.path.realpath(file).startswith(os.path.realpath(source) + os.sep):
                    broken.append(where + " (outside the source tree)")
    return broken


def main():
    source = os.path.abspath(sys.argv[1])
    broken = broken_links(source)
    for b in broken:
        print("broken link: " + b)
    count = sum(1 for _ in documents(source))
    print("%d documents, %d broken links" % (count, len(broken)))
    return 1 if broken else 0


if __name__ == "__main__":
    sys.exit(main())
