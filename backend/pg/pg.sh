#!/usr/bin/env bash
# Private PostgreSQL cluster of the local backend.
#
#   pg.sh init   <datadir>   create the cluster in <datadir>/pg (no-op when it exists)
#   pg.sh start  <datadir>   start it on a free loopback port and make sure the "zelvor" database exists
#   pg.sh stop   <datadir>   stop it (fast shutdown); nothing keeps running afterwards
#   pg.sh status <datadir>   exit 0 when running, 3 when not
#   pg.sh apply  <datadir>   run backend/sql/*.sql in lexical order on "zelvor" (stops at the first error)
#   pg.sh psql   <datadir> [psql args...]   a superuser psql on "zelvor"
#
# Layout: <datadir>/pg (cluster), <datadir>/sock (socket directory), <datadir>/pg.port (port),
# <datadir>/pg.log (server log). The superuser is "postgres" whoever runs the script; as root the
# server runs as the postgres system user. Connections over the private socket directory are trusted
# (only the folder's owner reaches it); TCP on 127.0.0.1 requires a password.
set -euo pipefail

PG_BIN="${ZELVOR_PG_BIN:-}"
if [ -z "$PG_BIN" ]; then
  for candidate in /usr/lib/postgresql/15/bin /usr/lib/postgresql/*/bin; do
    if [ -x "$candidate/pg_ctl" ]; then PG_BIN="$candidate"; break; fi
  done
fi
[ -n "$PG_BIN" ] || { echo "pg.sh: PostgreSQL server binaries not found (install postgresql)" >&2; exit 1; }

script_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
sql_dir="$(cd "$script_dir/../sql" && pwd)"
database="zelvor"
superuser="postgres"

usage() {
  echo "usage: pg.sh init|start|stop|status|apply|psql <datadir> [psql args...]" >&2
  exit 2
}

[ $# -ge 2 ] || usage
command="$1"
case "$command" in
  init|start) mkdir -p "$2" ;;
  *) [ -d "$2" ] || { echo "pg.sh: no data folder $2" >&2; [ "$command" = status ] && exit 3; [ "$command" = stop ] && exit 0; exit 1; } ;;
esac
datadir="$(cd "$2" && pwd)"
shift 2

cluster="$datadir/pg"
sockdir="$datadir/sock"
portfile="$datadir/pg.port"
logfile="$datadir/pg.log"

# A Unix socket path holds at most 107 bytes; the server's socket is <sock>/.s.PGSQL.<port>.
if [ $(( ${#sockdir} + 18 )) -gt 107 ]; then
  echo "pg.sh: the data folder path is too long for a socket path: $datadir" >&2
  exit 1
fi

as_root=false
[ "$(id -u)" -eq 0 ] && as_root=true

# Runs a server binary as the cluster's owner.
run_pg() {
  local tool="$1"; shift
  if $as_root; then
    runuser -u postgres -- "$PG_BIN/$tool" "$@"
  else
    "$PG_BIN/$tool" "$@"
  fi
}

port() { cat "$portfile" 2>/dev/null || true; }

is_running() {
  [ -f "$cluster/PG_VERSION" ] || return 1
  run_pg pg_ctl -D "$cluster" status >/dev/null 2>&1
}

port_in_use() {
  ss -Hltn "sport = :$1" 2>/dev/null | grep -q . && return 0
  [ -e "$sockdir/.s.PGSQL.$1" ] && return 0
  return 1
}

pick_free_port() {
  local previous candidate
  previous="$(port)"
  if [ -n "$previous" ] && ! port_in_use "$previous"; then
    echo "$previous"; return
  fi
  for _ in $(seq 1 200); do
    candidate=$(( 20000 + RANDOM % 40000 ))
    if ! port_in_use "$candidate"; then echo "$candidate"; return; fi
  done
  echo "pg.sh: no free port found" >&2
  return 1
}

psql_super() {
  local p; p="$(port)"
  run_pg psql -X -q -h "$sockdir" -p "$p" -U "$superuser" "$@"
}

ensure_owned_dir() {
  mkdir -p "$1"
  chmod 700 "$1"
  if $as_root; then chown postgres:postgres "$1"; fi
}

do_init() {
  if [ -f "$cluster/PG_VERSION" ]; then return 0; fi
  if $as_root; then
    # The server user must be able to reach the data folder.
    chmod a+x "$datadir"
    if ! runuser -u postgres -- test -x "$datadir"; then
      echo "pg.sh: the postgres user cannot reach $datadir (check the parent folders' permissions)" >&2
      exit 1
    fi
  fi
  ensure_owned_dir "$cluster"
  ensure_owned_dir "$sockdir"
  run_pg initdb -D "$cluster" -U "$superuser" -E UTF8 --locale=C.UTF-8 \
    --auth-local=trust --auth-host=scram-sha-256 >"$datadir/initdb.log" 2>&1 || {
      cat "$datadir/initdb.log" >&2; exit 1; }
  cat >>"$cluster/postgresql.conf" <<EOF

# Local backend settings
listen_addresses = '127.0.0.1'
unix_socket_directories = '$sockdir'
unix_socket_permissions = 0700
timezone = 'UTC'
log_timezone = 'UTC'
fsync = off
synchronous_commit = off
full_page_writes = off
shared_buffers = 64MB
max_connections = 100
EOF
}

do_start() {
  do_init
  if ! is_running; then
    ensure_owned_dir "$sockdir"
    local attempt p
    for attempt in 1 2 3 4 5; do
      p="$(pick_free_port)"
      echo "$p" >"$portfile"
      touch "$logfile"
      if $as_root; then chown postgres:postgres "$logfile"; fi
      if run_pg pg_ctl -D "$cluster" -l "$logfile" -o "-p $p" -w -t 60 start >/dev/null; then
        break
      fi
      if [ "$attempt" -eq 5 ]; then
        echo "pg.sh: the server did not start; see $logfile" >&2
        tail -n 20 "$logfile" >&2 || true
        exit 1
      fi
      rm -f "$portfile"
    done
  fi
  if ! psql_super -d postgres -tAc "select 1 from pg_database where datname = '$database'" | grep -q 1; then
    psql_super -d postgres -v ON_ERROR_STOP=1 -c "create database $database encoding 'UTF8' template template0" >/dev/null
    psql_super -d postgres -v ON_ERROR_STOP=1 -c "alter database $database set timezone to 'UTC'" >/dev/null
  fi
}

do_stop() {
  if is_running; then
    run_pg pg_ctl -D "$cluster" -m fast -w -t 60 stop >/dev/null
  fi
}

do_apply() {
  is_running || { echo "pg.sh: the cluster is not running" >&2; exit 1; }
  # Files already applied to this database are skipped, so apply may run on every start.
  psql_super -d "$database" -v ON_ERROR_STOP=1 -c \
    "set client_min_messages = warning; create schema if not exists zelvor_internal; create table if not exists zelvor_internal.schema_files (name text primary key, checksum text not null, applied_at timestamptz not null default now())" >/dev/null
  local file name sum applied
  for file in "$sql_dir"/*.sql; do
    name="$(basename "$file")"
    sum="$(sha256sum "$file" | cut -d' ' -f1)"
    applied="$(psql_super -d "$database" -tA -v name="$name" <<<"select checksum from zelvor_internal.schema_files where name = :'name'")"
    if [ -n "$applied" ]; then
      [ "$applied" = "$sum" ] || echo "pg.sh: $name changed since it was applied; start from a fresh data folder to pick it up" >&2
      continue
    fi
    # psql runs as the postgres user when root: feed the file on standard input.
    { echo 'set client_min_messages = warning;'; cat "$file"; printf '\ninsert into zelvor_internal.schema_files (name, checksum) values (%s, %s);\n' "'$name'" "'$sum'"; } |
      psql_super -d "$database" -v ON_ERROR_STOP=1 --single-transaction -f - >/dev/null || {
        echo "pg.sh: applying $name failed" >&2; exit 1; }
  done
}

case "$command" in
  init) do_init ;;
  start) do_start ;;
  stop) do_stop ;;
  status)
    if is_running; then echo "running on port $(port), socket $sockdir"; exit 0; fi
    echo "not running"; exit 3 ;;
  apply) do_apply ;;
  psql)
    is_running || { echo "pg.sh: the cluster is not running" >&2; exit 1; }
    psql_super -d "$database" "$@" ;;
  *) usage ;;
esac
