#!/usr/bin/env bash
# Checks the database rules (policies, procedures, constraints, change capture) on a throwaway
# cluster: init, apply the schema, load the fixture, run every check_*.sql in its own rolled-back
# transaction, load the demo seed, stop and remove the cluster (also when a check fails).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
pg="$here/../pg/pg.sh"

workdir="$(mktemp -d "${TMPDIR:-/tmp}/zelvor-sql-checks.XXXXXX")"
# shellcheck disable=SC2317  # called through the trap
cleanup() {
  bash "$pg" stop "$workdir" >/dev/null 2>&1 || true
  rm -rf "$workdir"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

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
# The demo seed loads beside the fixture, writes a private accounts file whose passwords sign in,
# and keeps those accounts when it runs again.
seed_check() {
  local seed="$here/../seed/seed.sh" accounts="$workdir/demo-accounts.json" email password first_password
  bash "$seed" "$workdir" >/dev/null || return 1
  [ "$(stat -c %a "$accounts")" = "600" ] || { echo "accounts file is not private"; return 1; }
  [ "$(grep -c '"email"' "$accounts")" = "4" ] || { echo "expected four demo accounts"; return 1; }
  email="$(sed -n 's/.*"email": "\([^"]*\)".*"role": "pm".*/\1/p' "$accounts")"
  password="$(sed -n 's/.*"email": "'"$email"'", "password": "\([^"]*\)".*/\1/p' "$accounts")"
  [ "$(bash "$pg" psql "$workdir" -X -tA -v email="$email" -v pw="$password" \
        <<<"select encrypted_password = crypt(:'pw', encrypted_password) from auth.users where email = :'email'")" = "t" ] ||
    { echo "the manager's password does not verify"; return 1; }
  # The member photos: each file in the storage folder has its object row.
  local photos objects
  photos="$(find "$workdir/storage/avatars" -name avatar.jpg | wc -l)"
  objects="$(bash "$pg" psql "$workdir" -X -tA <<<"select count(*) from storage.objects where bucket_id = 'avatars'")"
  [ "$photos" -gt 0 ] && [ "$photos" = "$objects" ] || { echo "seeded $photos photo files for $objects objects"; return 1; }
  first_password="$password"
  bash "$seed" "$workdir" >/dev/null || return 1
  password="$(sed -n 's/.*"email": "'"$email"'", "password": "\([^"]*\)".*/\1/p' "$accounts")"
  [ "$password" = "$first_password" ] || { echo "a second run changed the passwords"; return 1; }
  [ "$(bash "$pg" psql "$workdir" -X -tA <<<"select count(*) from public.organizations where slug = 'harborview-studio'")" = "1" ] ||
    { echo "a second run loaded the workspace twice"; return 1; }
}
if seed_check >"$workdir/seed.out" 2>&1; then
  echo "ok      demo_seed"
else
  echo "FAILED  demo_seed"
  sed 's/^/        /' "$workdir/seed.out"
  failed=1
fi

exit $failed
