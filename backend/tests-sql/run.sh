#!/usr/bin/env bash
# Checks the database rules (policies, procedures, constraints, change capture) on a throwaway
# cluster: init, apply the schema, load the fixture, run every check_*.sql in its own rolled-back
# transaction, stop and remove the cluster (also when a check fails).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
pg="$here/../pg/pg.sh"

workdir="$(mktemp -d "${TMPDIR:-/tmp}/zelvor-sql-checks.XXXXXX")"
cleanup() {
  bash "$pg" stop "$workdir" >/dev/null 2>&1 || true
  rm -rf "$workdir"
}
trap cleanup EXIT INT TERM

bash "$pg" start "$workdir"
bash "$pg" apply "$workdir"
bash "$pg" psql "$workdir" -X -q -v ON_ERROR_STOP=1 --single-transaction -f - <"$here/fixture.sql"

failed=0
for check in "$here"/check_*.sql; do
  name="$(basename "$check" .sql)"
  if { echo 'begin;'; cat "$here/helpers.sql" "$check"; echo 'rollback;'; } |
      bash "$pg" psql "$workdir" -X -q -v ON_ERROR_STOP=1 -f - >"$workdir/$name.out" 2>&1; then
    echo "ok      $name"
  else
    echo "FAILED  $name"
    sed 's/^/        /' "$workdir/$name.out"
    failed=1
  fi
done
exit $failed
