#!/usr/bin/env bash
# Runs Zelvor against the local backend with the demo workspace: installs what is missing,
# builds the application and the gateway, starts the backend (printing the demo accounts) and
# opens the application; quitting the application stops the backend this script started.
# Without a display it says so and runs the tour instead (screenshots in build/tour).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

bash "$root/scripts/install-deps.sh"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run.sh: no display here (neither DISPLAY nor WAYLAND_DISPLAY is set); running the tour instead."
  exec bash "$root/scripts/tour.sh" "$root/build/tour"
fi

bash "$root/scripts/build.sh" dev zelvor zelvor-gateway
export ZELVOR_GATEWAY_BIN="${ZELVOR_GATEWAY_BIN:-$root/build/dev/backend/gateway/zelvor-gateway}"
dir="$root/build/demo-backend"
started=0
if ! bash "$root/scripts/backend.sh" status --dir "$dir" >/dev/null 2>&1; then
  bash "$root/scripts/backend.sh" start --dir "$dir" --seed demo --port 54321
  started=1
fi
stop_backend() {
  if [ "$started" = 1 ]; then
    echo "Stopping the local backend..."
    bash "$root/scripts/backend.sh" stop --dir "$dir"
  fi
}
trap stop_backend EXIT INT TERM

echo
echo "Demo accounts (also in $dir/demo-accounts.json):"
sed -n 's/^ *{"email": "\([^"]*\)", "password": "\([^"]*\)", "name": "\([^"]*\)", "role": "\([^"]*\)"}.*$/  \1  \2  (\3, \4)/p' \
  "$dir/demo-accounts.json"
echo

ZELVOR_BACKEND_DIR="$dir" "$root/build/dev/src/zelvor" "$@"
