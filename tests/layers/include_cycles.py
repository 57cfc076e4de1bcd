#!/usr/bin/env python3
"""No module of src/ (a header with its source file) includes, directly or
through others, a module that includes it back.

    include_cycles.py SRC_DIR

Prints each loop found, as the modules that form it."""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def modules(src):
    """Each module's name (its path without the extension) and the modules it includes."""
    graph = {}
    for folder, _, files in os.walk(src):
        for name in files:
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(folder, name)
            module = os.path.splitext(os.path.relpath(path, src))[0]
            with open(path, encoding="utf-8", errors="replace") as f:
                included = {os.path.splitext(i)[0] for i in INCLUDE.findall(f.read())}
            graph.setdefault(module, set()).update(included - {module})
    return {m: {i for i in inc if i in graph} for m, inc in graph.items()}


def loops(graph):
    """The strongly connected groups of more than one module (Tarjan)."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []

    def visit(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on_stack.add(v)
        for w in sorted(graph[v]):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            group = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                group.append(w)
                if w == v:
                    break
            if len(group) > 1:
                found.append(sorted(group))

    sys.setrecursionlimit(10000)
    for v in sorted(graph):
        if v not in index:
            visit(v)
    return found


def main():
    graph = modules(sys.argv[1])
    found = loops(graph)
    for group in found:
        print("FAIL modules that include each other: " + ", ".join(group))
    print("%d modules, %d loops" % (len(graph), len(found)))
    return 1 if found or not graph else 0


if __name__ == "__main__":
    sys.exit(main())
