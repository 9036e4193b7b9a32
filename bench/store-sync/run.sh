#!/usr/bin/env bash
# The workspace store against a local backend of its own, seeded with the demo workspace plus
# 10,000 tasks spread over the demo manager's team projects:
#   1. full workspace loads through our store against the backend platform's official JavaScript
#      client sending the same queries with the same parallelism; prints both best times and the
#      ratio ours/theirs (target: at most 1.0);
#   2. 1,000 task changes committed by another client into a loaded store that follows realtime;
#      prints p50, p99 and the highest latency from commit to the store's revision bump
#      (target: p99 at most 100 ms).
#   bench/store-sync/run.sh [--rows N] [--runs N] [--changes N]
# Our programs are in $ZELVOR_STORE_BENCH_DIR, else bench/store-sync of the first build without
# sanitizers (build/release, then any other).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
rows=10000
runs=4
changes=1000
while [ $# -gt 0 ]; do
  case "$1" in
    --rows) rows="${2:?}"; shift 2 ;;
    --runs) runs="${2:?}"; shift 2 ;;
    --changes) changes="${2:?}"; shift 2 ;;
    *) echo "usage: $0 [--rows N] [--runs N] [--changes N]" >&2; exit 2 ;;
  esac
done

source "$root/bench/support/bench-setup.sh"
prepare_bench "$0" "${ZELVOR_STORE_BENCH_DIR:+$(dirname "$(dirname "$ZELVOR_STORE_BENCH_DIR")")}" \
  bench/store-sync/zelvor_store_load_bench "$root/bench/client" "$here"
ours_dir="${ZELVOR_STORE_BENCH_DIR:-$bench_build/bench/store-sync}"
# One zone that both sides name alike, so the load's time-zone write happens on the first load only.
export TZ=Europe/Berlin

data="$(mktemp -d "${TMPDIR:-/tmp}/zelvor-store-bench.XXXXXX")"
cleanup() {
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
node --experimental-websocket "$root/bench/client/supabase-load.mjs" seed-workspace "$data/settings.json" "$email" "$rows" 2>/dev/null

# Alternate the two sides over several rounds so neither always meets a warmer or a busier
# server; each side keeps its best round.
best_of() {
  python3 -c 'import json, sys
print(json.dumps(min((json.loads(line) for line in sys.argv[1:] if line), key=lambda r: r["bestMs"])))' "$@"
}
ours_runs=()
theirs_runs=()
for round in 1 2 3; do
  ours_runs+=("$("$ours_dir/zelvor_store_load_bench" "$data/settings.json" "$email" "$password" "$runs" 2>/dev/null)")
  theirs_runs+=("$(node --experimental-websocket "$here/supabase-workspace.mjs" load "$data/settings.json" "$email" "$password" "$runs" 2>/dev/null)")
done
ours="$(best_of "${ours_runs[@]}")"
theirs="$(best_of "${theirs_runs[@]}")"

python3 - "$ours" "$theirs" <<'PY'
import json, sys
ours, theirs = json.loads(sys.argv[1]), json.loads(sys.argv[2])
counts = ("projects", "openRows", "focusRows", "completedRows")
if any(ours[k] != theirs[k] for k in counts):
    sys.exit(f"the loads differ: ours {[ours[k] for k in counts]}, theirs {[theirs[k] for k in counts]}")
print(f"workspace loaded:   {ours['projects']} projects, {ours['openRows']} open, {ours['focusRows']} focus, "
      f"{ours['completedRows']} completed this week")
print(f"ours   best time:   {ours['bestMs']:.1f} ms (store ready: every query answered, decoded and applied)")
print(f"theirs best time:   {theirs['bestMs']:.1f} ms (the same queries answered and parsed)")
print(f"time ratio (ours/theirs):   {ours['bestMs'] / theirs['bestMs']:.2f}  (target <= 1.0)")
PY

"$ours_dir/zelvor_store_realtime_bench" "$data/settings.json" "$email" "$password" "$changes" 2>/dev/null
