#!/usr/bin/env python3
"""Minutes a build spent per group of targets, from Ninja's log of that build folder.

    bench/build/step-minutes.py build/test/.ninja_log [other/.ninja_log ...]

Each step's time is its start-to-end span, so on a machine with spare cores the sum is the CPU time
the build needs, which divided by the number of cores is the shortest a build on them can take.
A folder that built more than once counts each output's latest step; a step that came out of the
compiler cache counts only its short cache lookup, so compare groups that compiled cold.
"""
import sys

GROUPS = [
    ("test programs", lambda path: path.startswith("tests/")),
    ("QML module", lambda path: "zelvor_qml" in path or path.startswith("qml/")),
    ("libraries", lambda path: path.startswith("src/")),
    ("gateway", lambda path: path.startswith("backend/")),
    ("benchmarks", lambda path: path.startswith("bench/")),
]


def group_of(path):
    return next((name for name, matches in GROUPS if matches(path)), "other")


def latest_steps(log_path):
    """One entry per step: outputs of one step share its times and command hash."""
    latest = {}
    with open(log_path) as log:
        for line in log:
            if line.startswith("#"):
                continue
            start, end, _mtime, output, command_hash = line.rstrip("\n").split("\t")
            latest[output] = (int(start), int(end), command_hash)
    steps = {}
    for output, (start, end, command_hash) in latest.items():
        steps.setdefault((start, end, command_hash), output)
    return [(output, (end - start) / 60000.0) for (start, end, _), output in steps.items()]


def minutes_by_group(log_path):
    totals = {}
    for output, minutes in latest_steps(log_path):
        kind = "compile" if output.endswith(".o") else "other steps"
        key = (group_of(output), kind)
        count, total = totals.get(key, (0, 0.0))
        totals[key] = (count + 1, total + minutes)
    return totals


def main(paths):
    if not paths:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    for path in paths:
        totals = minutes_by_group(path)
        print(path)
        names = [name for name, _ in GROUPS] + ["other"]
        for name in names:
            for kind in ("compile", "other steps"):
                if (name, kind) in totals:
                    count, minutes = totals[(name, kind)]
                    print(f"  {name:<14} {kind:<12} {count:5d} steps {minutes:7.1f} min")
        print(f"  {'all':<27} {sum(c for c, _ in totals.values()):5d} steps "
              f"{sum(m for _, m in totals.values()):7.1f} min")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
