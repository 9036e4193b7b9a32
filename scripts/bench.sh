#!/usr/bin/env bash
# Builds the optimised build (build/dev) and runs every benchmark program in it.
# Extra arguments go to each Google Benchmark program, e.g. scripts/bench.sh --benchmark_filter=Decode
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

bash "$root/scripts/build.sh" dev
status=0
while IFS= read -r program; do
  echo "== ${program#"$root/build/dev/"}"
  "$program" "$@" || status=1
done < <(find "$root/build/dev/bench" -type f -perm -u+x -name '*_bench' | sort)
exit "$status"
