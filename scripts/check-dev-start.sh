#!/usr/bin/env bash
# Starts the application of the optimised build (build/dev, the one scripts/run.sh opens) offscreen
# in a private keyring and fails if its window does not load: the test build links the QML module
# as a shared library, so a fault that only a static build shows would otherwise go unnoticed.
#   scripts/check-dev-start.sh
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

if [ "${1:-}" = "--inside" ]; then
  log="$(mktemp)"
  trap 'rm -f "$log"' EXIT
  status=0
  QT_QPA_PLATFORM=offscreen timeout 15 "$root/build/dev/src/zelvor" >"$log" 2>&1 || status=$?
  if [ "$status" != 124 ] || grep -Eq "failed to load component|is not installed|^qrc:/" "$log"; then
    echo "check-dev-start: the application of build/dev did not keep its window open (exit $status):" >&2
    cat "$log" >&2
    exit 1
  fi
  echo "check-dev-start: the application of build/dev opened its window"
  exit 0
fi

bash "$root/scripts/build.sh" dev zelvor
exec bash "$root/tests/support/with-keyring.sh" bash "${BASH_SOURCE[0]}" --inside
