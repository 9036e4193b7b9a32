#!/usr/bin/env python3
"""Prints the median time of each start stage, from the logs of several timed starts.

Each log holds a line "launch <nanoseconds since the epoch>" written just before the program
started, then the program's "stage <name> <microseconds since the epoch>" lines (the
com.zelvor.mac.startup logging category). A stage's time is from the launch; its share is of
the whole start, given in milliseconds as the first argument.
    startup-stages.py [--of NAME] TOTAL_MS LOG...
NAME says whose start the stages are (the application's unless given).
"""
import re
import statistics
import sys

STAGE = re.compile(r"stage (.+) (\d+)$")


def offsets(path):
    launch = None
    found = {}
    with open(path, encoding="utf-8", errors="replace") as log:
        for line in log:
            line = line.strip()
            if line.startswith("launch "):
                launch = int(line.split()[1]) / 1e6
                continue
            match = STAGE.search(line)
            if match and launch is not None and match.group(1) not in found:
                found[match.group(1)] = int(match.group(2)) / 1e3 - launch
    return found


def main():
    arguments = sys.argv[1:]
    whose = "the application"
    if arguments[:1] == ["--of"]:
        whose, arguments = arguments[1], arguments[2:]
    total = float(arguments[0])
    runs = [offsets(path) for path in arguments[1:]]
    names = {name for run in runs for name in run}
    medians = {name: statistics.median(run[name] for run in runs if name in run) for name in names}
    print(f"stages of {whose} (median ms from process start; share of the start):")
    previous = 0.0
    for name, at in sorted(medians.items(), key=lambda item: item[1]):
        share = 100.0 * at / total if total > 0 else 0.0
        print(f"  {name:<26} {at:7.1f} ms  (+{at - previous:6.1f})  {share:5.1f}%")
        previous = at


if __name__ == "__main__":
    main()
