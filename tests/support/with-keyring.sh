#!/usr/bin/env bash
# Runs a command against a real, private Secret Service: a fresh D-Bus session bus with an
# unlocked gnome-keyring-daemon (secrets component only), HOME and the XDG folders in a
# temporary folder. Nothing touches the user's own keyring; all of it is removed afterwards.
#   tests/support/with-keyring.sh <command> [arguments...]
set -euo pipefail

if [ "$#" -eq 0 ]; then
  echo "usage: $0 <command> [arguments...]" >&2
  exit 2
fi
for tool in dbus-run-session gnome-keyring-daemon; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "$0: $tool is missing (scripts/install-deps.sh installs it)" >&2
    exit 1
  fi
done

scratch="$(mktemp -d "${TMPDIR:-/tmp}/zelvor-keyring.XXXXXX")"
cleanup() { rm -rf "$scratch"; }
trap cleanup EXIT

export HOME="$scratch/home"
export XDG_CONFIG_HOME="$scratch/config"
export XDG_DATA_HOME="$scratch/data"
export XDG_CACHE_HOME="$scratch/cache"
export XDG_RUNTIME_DIR="$scratch/runtime"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

# Inside the session: start the keyring in the foreground with a throwaway password (it
# creates and unlocks the login keyring, the default collection), wait until it owns the
# Secret Service name, run the command, then stop that daemon by its process id.
inner='
set -u
printf "%s" "zelvor-test-keyring" >"$XDG_RUNTIME_DIR/password"
gnome-keyring-daemon --foreground --unlock --components=secrets <"$XDG_RUNTIME_DIR/password" >"$XDG_RUNTIME_DIR/keyring.log" 2>&1 &
keyring=$!
trap '"'"'kill "$keyring" 2>/dev/null || true'"'"' EXIT
ready=0
for _ in $(seq 1 100); do
  if dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
       org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null | grep -q "boolean true"; then
    ready=1
    break
  fi
  sleep 0.05
done
if [ "$ready" != 1 ]; then
  echo "with-keyring: the keyring daemon did not start:" >&2
  cat "$XDG_RUNTIME_DIR/keyring.log" >&2
fi
status=0
"$@" || status=$?
kill "$keyring" 2>/dev/null || true
wait "$keyring" 2>/dev/null || true
trap - EXIT
exit $status
'
status=0
dbus-run-session -- bash -c "$inner" with-keyring "$@" 2> >(grep -v "Failed to set fd limit" >&2) || status=$?
exit $status
