#!/usr/bin/env bash
# The local backend: a private PostgreSQL cluster plus the gateway on loopback.
#
#   backend.sh start [--dir DIR] [--seed demo|none] [--port N]
#       create DIR (default build/local-backend), start the cluster, apply the schema, start the
#       gateway in the background (pid in DIR/gateway.pid), wait until it answers, then load the seed.
#   backend.sh stop [--dir DIR]     stop the gateway and the cluster; nothing keeps running
#   backend.sh status [--dir DIR]   exit 0 when both run, 3 otherwise
#   backend.sh demo                 start with the demo seed in build/demo-backend on port 54321,
#                                   print the address and the accounts, stop on Ctrl+C
#
# The gateway binary is $ZELVOR_GATEWAY_BIN, else the one of build/test, build/dev or any build/*.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
pg="$root/backend/pg/pg.sh"
seed="$root/backend/seed/seed.sh"

usage() {
  echo "usage: backend.sh start [--dir DIR] [--seed demo|none] [--port N] | stop [--dir DIR] | status [--dir DIR] | demo" >&2
  exit 2
}

[ $# -ge 1 ] || usage
command="$1"; shift
dir="$root/build/local-backend"
seed_kind="none"
port=""
while [ $# -gt 0 ]; do
  case "$1" in
    --dir) dir="${2:?}"; shift 2 ;;
    --seed) seed_kind="${2:?}"; shift 2 ;;
    --port) port="${2:?}"; shift 2 ;;
    *) usage ;;
  esac
done
case "$seed_kind" in demo|none) ;; *) usage ;; esac

find_gateway() {
  if [ -n "${ZELVOR_GATEWAY_BIN:-}" ]; then echo "$ZELVOR_GATEWAY_BIN"; return; fi
  local candidate newest=""
  for candidate in "$root/build/test" "$root/build/dev"; do
    if [ -x "$candidate/backend/gateway/zelvor-gateway" ]; then
      echo "$candidate/backend/gateway/zelvor-gateway"; return
    fi
  done
  # Any other build folder: the most recently built gateway.
  for candidate in "$root"/build/*/backend/gateway/zelvor-gateway; do
    if [ -x "$candidate" ] && { [ -z "$newest" ] || [ "$candidate" -nt "$newest" ]; }; then newest="$candidate"; fi
  done
  if [ -n "$newest" ]; then echo "$newest"; return; fi
  echo "backend.sh: zelvor-gateway not found; build it first (scripts/build.sh)" >&2
  return 1
}

gateway_pid() {
  local pid
  pid="$(cat "$dir/gateway.pid" 2>/dev/null || true)"
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then echo "$pid"; fi
}

stop_gateway() {
  local pid
  pid="$(gateway_pid)"
  if [ -n "$pid" ]; then
    kill -TERM "$pid" 2>/dev/null || true
    for _ in $(seq 1 100); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null || true
  fi
  rm -f "$dir/gateway.pid"
}

do_stop() {
  [ -d "$dir" ] || return 0
  stop_gateway
  if [ -f "$dir/pg/PG_VERSION" ]; then bash "$pg" stop "$dir"; fi
}

settings_value() {
  sed -n "s/^ *\"$1\": *\"\\{0,1\\}\\([^\",]*\\)\"\\{0,1\\},\\{0,1\\}\$/\\1/p" "$dir/settings.json" | head -n 1
}

do_start() {
  mkdir -p "$dir"
  dir="$(cd "$dir" && pwd)"
  if [ -n "$(gateway_pid)" ]; then
    echo "The local backend already runs at $(settings_value url) (data in $dir)"
    return 0
  fi
  local gateway
  gateway="$(find_gateway)"
  # Whatever fails from here on must not leave a cluster or gateway running.
  trap 'do_stop >/dev/null 2>&1 || true' ERR
  bash "$pg" start "$dir"
  bash "$pg" apply "$dir"
  mkdir -p "$dir/storage"
  "$gateway" --dir "$dir" --prepare ${port:+--port "$port"}
  : >"$dir/gateway.log"
  nohup "$gateway" --dir "$dir" >>"$dir/gateway.log" 2>&1 &
  echo $! >"$dir/gateway.pid"
  for _ in $(seq 1 300); do
    if grep -q "listening on" "$dir/gateway.log"; then break; fi
    if [ -z "$(gateway_pid)" ]; then
      echo "backend.sh: the gateway stopped; see $dir/gateway.log" >&2
      tail -n 20 "$dir/gateway.log" >&2 || true
      false
    fi
    sleep 0.1
  done
  grep -q "listening on" "$dir/gateway.log" || { echo "backend.sh: the gateway did not answer" >&2; false; }
  # The demo seed once the gateway listens: the member photos point at the address it really
  # serves on, also when it picked a free port itself.
  if [ "$seed_kind" = "demo" ]; then bash "$seed" "$dir"; fi
  trap - ERR
  echo "The local backend runs at $(settings_value url) (data in $dir)"
}

do_status() {
  local ok=0
  if [ -n "$(gateway_pid)" ]; then echo "gateway: running at $(settings_value url)"; else echo "gateway: not running"; ok=3; fi
  bash "$pg" status "$dir" | sed 's/^/database: /' || ok=3
  return $ok
}

do_demo() {
  dir="$root/build/demo-backend"
  seed_kind="demo"
  port="${port:-54321}"
  do_start
  trap 'echo; echo "Stopping the local backend..."; do_stop; exit 0' INT TERM
  echo
  echo "Backend URL:     $(settings_value url)"
  echo "Publishable key: $(settings_value anon_key)"
  echo "Demo accounts:   $dir/demo-accounts.json (listed above)"
  echo
  echo "Press Ctrl+C to stop."
  local pid
  pid="$(gateway_pid)"
  while [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; do sleep 1; done
  echo "The gateway stopped; see $dir/gateway.log" >&2
  do_stop
  exit 1
}

case "$command" in
  start) do_start ;;
  stop) do_stop ;;
  status) do_status ;;
  demo) do_demo ;;
  *) usage ;;
esac
