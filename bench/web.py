#!/usr/bin/env python3
"""Times atbasic under Node.js (the web build's command-line form) against the
native build, on the programs in bench/.

    python3 bench/web.py [--runs N] [--only NAME,...] ATBASIC ATBASIC_NODE_JS

Both must print the same "CHECK n" line. The two are timed alternately within
each round (the order alternates from round to round); the table gives median
seconds and the median of the per-round ratios of Node.js to native, their
geometric mean and the largest, and the start-up time of a one-line program.
"""
import argparse
import os
import shutil
import statistics
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from run import HERE, PROGRAMS, TO_NULL, checksum, geomean, median_ratio, run_once, time_plain  # noqa: E402


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("atbasic")
    ap.add_argument("node_form")
    ap.add_argument("--runs", type=int, default=int(os.environ.get("BENCH_RUNS", "3")))
    ap.add_argument("--only", default="")
    args = ap.parse_args()
    node = shutil.which("node")
    if node is None:
        sys.exit("bench: node is not installed")
    impls = {"native": [os.path.abspath(args.atbasic)], "node": [node, os.path.abspath(args.node_form)]}
    programs = [p for p in PROGRAMS if not args.only or p in args.only.split(",")]

    workdir = tempfile.mkdtemp(prefix="atbasic-bench-web-")
    try:
        for p in programs:
            path = os.path.join(HERE, "basic", p + ".bas")
            sums = {i: checksum(argv + [path], workdir) for i, argv in impls.items()}
            if len(set(sums.values())) != 1 or None in sums.values():
                sys.exit(f"bench: checksums differ for {p}: {sums}")

        secs = {(p, i): [] for p in programs for i in impls}
        for r in range(args.runs):
            for p in programs:
                path = os.path.join(HERE, "basic", p + ".bas")
                order = list(impls) if r % 2 == 0 else list(reversed(impls))
                for i in order:
                    with open(os.devnull if p in TO_NULL else os.path.join(workdir, "o"), "wb") as out:
                        secs[(p, i)].append(run_once(impls[i] + [path], out, workdir)[0])
            print(f"bench: round {r + 1} of {args.runs} done", file=sys.stderr)

        one = os.path.join(workdir, "one.bas")
        with open(one, "w") as f:
            f.write("10 A=1\n")
        startup = {i: [time_plain(argv + [one]) for _ in range(10)] for i, argv in impls.items()}
    finally:
        shutil.rmtree(workdir, ignore_errors=True)

    print(f"\nNode.js against native (median of {args.runs}); node/native is the median of per-round ratios")
    print(f"{'program':8}{'native s':>11}{'node s':>11}{'node/native':>13}")
    ratios = []
    for p in programs:
        q = median_ratio(secs[(p, "node")], secs[(p, "native")])
        ratios.append(q)
        print(f"{p:8}{statistics.median(secs[(p, 'native')]):11.3f}{statistics.median(secs[(p, 'node')]):11.3f}{q:13.3f}")
    print(f"{'geomean':8}{'':22}{geomean(ratios):13.3f}")
    print(f"{'largest':8}{'':22}{max(ratios):13.3f}")
    print("\nStart-up of a one-line program (median of 10, ms)")
    print("".join(f"{i:>11}" for i in impls))
    print("".join(f"{statistics.median(startup[i]) * 1000:11.2f}" for i in impls))


if __name__ == "__main__":
    main()
