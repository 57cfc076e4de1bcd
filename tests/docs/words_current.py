#!/usr/bin/env python3
"""docs/words.md is what the build makes of the words' descriptions: a
description changed without the manual made again fails here, and says how
to make it.

    words_current.py WORD_REFERENCE DOCS/WORDS.md"""
import difflib
import os
import subprocess
import sys


def main():
    tool, committed = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    made = subprocess.run([tool, "markdown"], capture_output=True, timeout=60, check=True).stdout.decode()
    with open(committed, encoding="utf-8") as f:
        have = f.read()
    if made == have:
        print("%s is what %s makes" % (committed, tool))
        return 0
    diff = list(difflib.unified_diff(have.splitlines(), made.splitlines(), committed, "made by the build",
                                     lineterm="", n=1))
    print("\n".join(diff[:80] + (["..."] if len(diff) > 80 else [])))
    print("\n%s differs from what the build makes of the words' descriptions\n"
          "(src/shared/word_help.h, src/words/key_scan_map.h). Make it again with:\n\n    %s markdown %s"
          % (committed, tool, committed))
    return 1


if __name__ == "__main__":
    sys.exit(main())
