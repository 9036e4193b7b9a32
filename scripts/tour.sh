#!/usr/bin/env bash
# The tour: a fresh local backend with the demo workspace, the real application on the offscreen
# platform with a private keyring, signed in as the demo manager; every page and window that
# exists is visited and saved as a PNG in light and dark appearance into DIR, and the list of
# images is printed; then the application starts again from the saved session and workspace
# cache. Fails on any QML warning, a page that does not render, or a start that does not show the
# saved workspace first.
#   scripts/tour.sh DIR
# Builds and uses build/dev, or uses the build folder $ZELVOR_BUILD_DIR as it is (the e2e test).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="${1:?usage: scripts/tour.sh DIR}"
build="${ZELVOR_BUILD_DIR:-}"
if [ -z "$build" ]; then
  bash "$root/scripts/build.sh" dev zelvor_tour zelvor-gateway
  build="$root/build/dev"
fi
export ZELVOR_GATEWAY_BIN="${ZELVOR_GATEWAY_BIN:-$build/backend/gateway/zelvor-gateway}"

mkdir -p "$out"
out="$(cd "$out" && pwd)"
backend_dir="$(mktemp -d "${TMPDIR:-/tmp}/zelvor-tour-backend.XXXXXX")"
port="$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
cleanup() {
  bash "$root/scripts/backend.sh" stop --dir "$backend_dir" >/dev/null 2>&1 || true
  rm -rf "$backend_dir"
}
trap cleanup EXIT
bash "$root/scripts/backend.sh" start --dir "$backend_dir" --seed demo --port "$port" >/dev/null

# Then a second start in the same keyring, from the session and workspace cache the tour left.
export ZELVOR_BACKEND_DIR="$backend_dir" QT_QPA_PLATFORM=offscreen
# A sanitized build reports leaks at exit as the test suite sees them: Qt's own known ones are
# suppressed, and full stacks let the suppressions match.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}fast_unwind_on_malloc=0"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$root/tests/support/lsan-suppressions.txt}"
bash "$root/tests/support/with-keyring.sh" bash -c '"$1" "$2" && "$1" --cached-start' tour \
  "$build/tests/e2e/zelvor_tour" "$out"
