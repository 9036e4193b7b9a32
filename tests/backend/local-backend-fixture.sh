#!/usr/bin/env bash
# The ctest fixture of the local backend: start wipes the folder and starts a fresh backend with
# the demo seed; stop stops whatever runs there. Both leave nothing running when they fail.
#   local-backend-fixture.sh start|stop <datadir> <gateway binary>
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
command="$1" dir="$2"
export ZELVOR_GATEWAY_BIN="$3"

case "$command" in
  start)
    # A run that was killed may have left a backend behind in this folder.
    bash "$root/scripts/backend.sh" stop --dir "$dir" >/dev/null 2>&1 || true
    rm -rf "$dir"
    # Every test signs its accounts in from one loopback address: raise the sign-in limits
    # (the gateway keeps these keys when it fills in the rest of the settings).
    mkdir -p "$dir"
    (umask 077; printf '{\n  "sign_in_limit_per_address": 1000,\n  "sign_in_limit_per_client": 1000000\n}\n' >"$dir/settings.json")
    if ! bash "$root/scripts/backend.sh" start --dir "$dir" --seed demo; then
      bash "$root/scripts/backend.sh" stop --dir "$dir" || true
      exit 1
    fi ;;
  stop)
    bash "$root/scripts/backend.sh" stop --dir "$dir" ;;
  *)
    echo "usage: local-backend-fixture.sh start|stop <datadir> <gateway binary>" >&2; exit 2 ;;
esac
