#!/usr/bin/env bash
# Cold start with a saved workspace: a local backend of its own holding the demo workspace grown
# to 2,000 tasks; the application signs in once as the demo manager (leaving its session and disk
# cache), then each timed start runs from process start to the first frame that shows the
# signed-in workspace from the cache. The floor is bench/startup's minimal Qt Quick window built
# the same way. Prints the medians and their ratio (target: at most 2.5). Offscreen, in a private
# keyring.
#   bench/cold-start/run.sh
# The programs are those of $ZELVOR_COLD_START_BUILD, else of the first build without sanitizers
# (build/release, then any other).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
tasks=2000
rounds="${ZELVOR_BENCH_ROUNDS:-15}"

if [ "${1:-}" = "--inside" ]; then
  probe="$2" floor="$3" settings="$4" email="$5" password="$6"
  export QT_QPA_PLATFORM=offscreen
  # A sanitized build may be timed too ($ZELVOR_COLD_START_BUILD); its leak report at exit is no
  # failure of the start.
  export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
  "$probe" --prepare "$email" "$password"
  stages="$(mktemp -d "${TMPDIR:-/tmp}/zelvor-cold-start-stages.XXXXXX")"
  # Each timed start of the application also logs its stages (see StartupStages) into a file of
  # its own, after the launch time.
  export QT_LOGGING_RULES="com.zelvor.mac.startup.debug=true"
  source "$root/bench/support/launch-timing.sh"
  # Warm the file cache for both programs first.
  "$probe" >/dev/null 2>&1 || true
  "$floor" >/dev/null 2>&1 || true
  app_ms="$(median_launch_ms "$probe" "workspace frame" "$stages/start")"
  floor_ms="$(median_launch_ms "$floor" "first frame" "$stages/floor")"
  ratio="$(awk -v a="$app_ms" -v f="$floor_ms" 'BEGIN { printf "%.2f", a / (f > 0 ? f : 1) }')"
  echo "saved workspace on screen: application ${app_ms} ms, minimal window ${floor_ms} ms (median of $rounds); ratio = $ratio (target <= 2.5)"
  python3 "$root/bench/support/startup-stages.py" "$app_ms" "$stages"/start.*
  python3 "$root/bench/support/startup-stages.py" --of "the minimal window" "$floor_ms" "$stages"/floor.*
  rm -rf "$stages"
  exit 0
fi

source "$root/bench/support/bench-setup.sh"
prepare_bench "$0" "${ZELVOR_COLD_START_BUILD:-}" bench/cold-start/zelvor_cold_start_probe "$root/bench/client"
build="$bench_build"

data="$(mktemp -d "${TMPDIR:-/tmp}/zelvor-cold-start.XXXXXX")"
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
seeded="$(python3 - "$data/settings.json" <<'PY'
import json, sys, urllib.request
settings = json.load(open(sys.argv[1]))
request = urllib.request.Request(settings["url"] + "/rest/v1/tasks?select=id",
                                 headers={"apikey": settings["service_role_key"],
                                          "Authorization": "Bearer " + settings["service_role_key"],
                                          "Prefer": "count=exact", "Range": "0-0"})
with urllib.request.urlopen(request) as answer:
    print(answer.headers["Content-Range"].split("/")[1])
PY
)"
node --experimental-websocket "$root/bench/client/supabase-load.mjs" seed-workspace "$data/settings.json" "$email" \
  "$(( tasks - seeded ))" 2>/dev/null
echo "workspace: the demo workspace's $seeded tasks grown to $tasks"

export ZELVOR_BACKEND_DIR="$data"
bash "$root/tests/support/with-keyring.sh" bash "${BASH_SOURCE[0]}" --inside \
  "$build/bench/cold-start/zelvor_cold_start_probe" "$build/bench/startup/zelvor_minimal_window" \
  "$data/settings.json" "$email" "$password"
