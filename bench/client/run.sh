#!/usr/bin/env bash
# Loads the same task rows from the same local backend with our client and with the backend
# platform's official JavaScript client, and prints both results and the ours/theirs ratios:
# for each client's own time beyond the bare request (timed from the moment the answer's last
# byte arrived; target: at most 0.1), for the whole time, and for the memory the loads added.
# The bare request (the same request with the rows left unread) is printed for comparison.
#   bench/client/run.sh [--rows N] [--runs N]
# Our program is $ZELVOR_CLIENT_BENCH_BIN, else the first build/*/bench/client/zelvor_client_load_bench
# of a build without sanitizers (build/release, then any other).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
rows=10000
# Loads per program run: the first of each meets cold caches on both sides, and a busy machine
# spoils single loads, so each side gets enough of them for its best to be its own.
runs=8
while [ $# -gt 0 ]; do
  case "$1" in
    --rows) rows="${2:?}"; shift 2 ;;
    --runs) runs="${2:?}"; shift 2 ;;
    *) echo "usage: $0 [--rows N] [--runs N]" >&2; exit 2 ;;
  esac
done

source "$root/bench/support/bench-setup.sh"
prepare_bench "$0" "${ZELVOR_CLIENT_BENCH_BIN:+$(dirname "$(dirname "$(dirname "$ZELVOR_CLIENT_BENCH_BIN")")")}" \
  bench/client/zelvor_client_load_bench "$here"
ours_bin="${ZELVOR_CLIENT_BENCH_BIN:-$bench_build/bench/client/zelvor_client_load_bench}"

data="$(mktemp -d "${TMPDIR:-/tmp}/zelvor-client-bench.XXXXXX")"
project=""
cleanup() {
  if [ -n "$project" ]; then node --experimental-websocket "$here/supabase-load.mjs" cleanup "$data/settings.json" "$project" || true; fi
  bash "$root/scripts/backend.sh" stop --dir "$data" >/dev/null 2>&1 || true
  rm -rf "$data"
}
trap cleanup EXIT

bash "$root/scripts/backend.sh" start --dir "$data" --seed demo >/dev/null
read -r email password < <(python3 -c '
import json, sys
accounts = json.load(open(sys.argv[1]))["accounts"]
pm = next(a for a in accounts if a["role"] == "pm")
print(pm["email"], pm["password"])' "$data/demo-accounts.json")

project="$(node --experimental-websocket "$here/supabase-load.mjs" seed "$data/settings.json" "$email" "$rows")"
# Alternate the two sides over several rounds so neither always meets a warmer or a busier
# server; each side keeps its best round.
best_of() {
  python3 -c 'import json, sys
runs = [json.loads(line) for line in sys.argv[1:] if line]
best = min(runs, key=lambda r: r["bestMs"])
best["peakExtraBytes"] = max(r["peakExtraBytes"] for r in runs)
best["transferMs"] = min(r["transferMs"] for r in runs)
best["ownMs"] = min(r["ownMs"] for r in runs)
print(json.dumps(best))' "$@"
}
ours_runs=()
theirs_runs=()
for round in 1 2 3; do
  ours_runs+=("$("$ours_bin" "$data/settings.json" "$email" "$password" "$project" "$runs")")
  theirs_runs+=("$(node --experimental-websocket "$here/supabase-load.mjs" load "$data/settings.json" "$email" "$password" "$project" "$runs")")
done
ours="$(best_of "${ours_runs[@]}")"
theirs="$(best_of "${theirs_runs[@]}")"

python3 - "$ours" "$theirs" <<'PY'
import json, sys
ours, theirs = json.loads(sys.argv[1]), json.loads(sys.argv[2])
if ours["rows"] != theirs["rows"]:
    sys.exit(f"row counts differ: ours {ours['rows']}, theirs {theirs['rows']}")
print(f"rows loaded:        {ours['rows']}")
print(f"ours   best time:   {ours['bestMs']:.1f} ms, memory added {ours['peakExtraBytes'] / 2**20:.1f} MiB"
      f" (the bare request without reading rows: {ours['transferMs']:.1f} ms)")
print(f"theirs best time:   {theirs['bestMs']:.1f} ms, memory added {theirs['peakExtraBytes'] / 2**20:.1f} MiB"
      f" (the bare request without reading rows: {theirs['transferMs']:.1f} ms)")
ours_own = ours['ownMs']
theirs_own = theirs['ownMs']
print(f"own time after the answer arrived: ours {ours_own:.1f} ms, theirs {theirs_own:.1f} ms")
if theirs_own > 0:
    print(f"own time ratio (ours/theirs):   {ours_own / theirs_own:.2f}  (target <= 0.1)")
print(f"time ratio (ours/theirs):       {ours['bestMs'] / theirs['bestMs']:.2f}")
if theirs["peakExtraBytes"] > 0:
    print(f"memory ratio (ours/theirs):     {ours['peakExtraBytes'] / theirs['peakExtraBytes']:.2f}")
PY
