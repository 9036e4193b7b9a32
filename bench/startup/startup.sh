#!/usr/bin/env bash
# Time from process start to the first frame of the main window, for the application and for a
# minimal Qt Quick window program built the same way (the floor); prints the medians and their
# ratio (target: at most 2). Runs offscreen with a private keyring, like the tour.
#   startup.sh APPLICATION_PROBE FLOOR_PROGRAM
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
inside=0
if [ "${1:-}" = "--inside" ]; then inside=1; shift; fi
probe="${1:?application probe}"
floor="${2:?floor program}"
rounds="${ZELVOR_BENCH_ROUNDS:-15}"

source "$root/bench/support/launch-timing.sh"

run() {
  export QT_QPA_PLATFORM=offscreen
  # Warm the file cache for both programs first.
  "$probe" >/dev/null 2>&1 || true
  "$floor" >/dev/null 2>&1 || true
  local stages
  stages="$(mktemp -d "${TMPDIR:-/tmp}/zelvor-startup-stages.XXXXXX")"
  app_ms="$(QT_LOGGING_RULES="com.zelvor.mac.startup.debug=true" median_launch_ms "$probe" "first frame" "$stages/start")"
  floor_ms="$(QT_LOGGING_RULES="com.zelvor.mac.startup.debug=true" median_launch_ms "$floor" "first frame" "$stages/floor")"
  ratio="$(awk -v a="$app_ms" -v f="$floor_ms" 'BEGIN { printf "%.2f", a / (f > 0 ? f : 1) }')"
  echo "first frame: application ${app_ms} ms, minimal window ${floor_ms} ms (median of $rounds); ratio = $ratio (target <= 2)"
  python3 "$root/bench/support/startup-stages.py" "$app_ms" "$stages"/start.*
  python3 "$root/bench/support/startup-stages.py" --of "the minimal window" "$floor_ms" "$stages"/floor.*
  rm -rf "$stages"
}

if [ "$inside" = 1 ]; then
  run
else
  exec bash "$root/tests/support/with-keyring.sh" bash "${BASH_SOURCE[0]}" --inside "$probe" "$floor"
fi
