#!/usr/bin/env bash
# Loads the demo workspace into the local backend's database (the cluster must be running and the
# schema applied: backend/pg/pg.sh start + apply). Passwords are generated here, stored as bcrypt
# hashes, written to <datadir>/demo-accounts.json (mode 0600) and printed.
#
#   seed.sh <datadir>
#
# Running it again on a seeded database keeps the accounts and prints them again; when the
# accounts file is gone, new passwords are generated and set.
set -euo pipefail

[ $# -eq 1 ] || { echo "usage: seed.sh <datadir>" >&2; exit 2; }
datadir="$(cd "$1" && pwd)"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
pg="$here/../pg/pg.sh"
accounts_file="$datadir/demo-accounts.json"

# handle email name role
accounts=(
  "maya maya@demo.zelvor.test Maya_Chen pm"
  "theo theo@demo.zelvor.test Theo_Brandt member"
  "priya priya@demo.zelvor.test Priya_Natarajan member"
  "jonas jonas@demo.zelvor.test Jonas_Weber member"
)

new_password() {
  # 20 characters from [A-Za-z0-9]: easy to type, about 119 bits.
  local pw=""
  while [ ${#pw} -lt 20 ]; do
    pw+="$(openssl rand -base64 32 | tr -dc 'A-Za-z0-9')"
  done
  echo "${pw:0:20}"
}

psql_quiet() { bash "$pg" psql "$datadir" -X -q -v ON_ERROR_STOP=1 "$@"; }

print_accounts() {
  echo "Demo accounts (also in $accounts_file):"
  local email password role
  while IFS=$'\t' read -r email password role; do
    printf '  %-26s %-22s %s\n' "$email" "$password" "$role"
  done < <(sed -n 's/.*"email": *"\([^"]*\)", *"password": *"\([^"]*\)", *"name": *"[^"]*", *"role": *"\([^"]*\)".*/\1\t\2\t\3/p' "$accounts_file")
}

seeded="$(psql_quiet -tA -c "select count(*) from public.organizations where slug = 'harborview-studio'")"
if [ "$seeded" = "1" ] && [ -s "$accounts_file" ]; then
  print_accounts
  exit 0
fi

declare -A passwords
prelude=""
for entry in "${accounts[@]}"; do
  read -r handle _ _ _ <<<"$entry"
  passwords[$handle]="$(new_password)"
  prelude+="\\set ${handle}_pw '${passwords[$handle]}'"$'\n'
done

if [ "$seeded" = "1" ]; then
  # Seeded earlier but the passwords were lost: set new ones.
  { printf '%s' "$prelude"
    for entry in "${accounts[@]}"; do
      read -r handle email _ _ <<<"$entry"
      echo "update auth.users set encrypted_password = extensions.crypt(:'${handle}_pw', extensions.gen_salt('bf')), updated_at = now() where email = '$email';"
    done
  } | psql_quiet -f - >/dev/null
else
  # Member photos: the files go straight into the gateway's storage folder; demo.sql records them
  # and points the profiles at their public address. backend.sh seeds once the gateway listens,
  # so the address is the one it serves on, also when it picked a free port (a gateway that has
  # never started has none: no addresses then).
  settings_value() {
    [ -f "$datadir/settings.json" ] || return 0
    sed -n "s/^ *\"$1\": *\"\\{0,1\\}\\([^\",]*\\)\"\\{0,1\\},\\{0,1\\}\$/\\1/p" "$datadir/settings.json" | head -n 1
  }
  url="$(settings_value url)"
  case "$url" in *:0) url="" ;; esac
  storage_dir="$(settings_value storage_dir)"
  storage_dir="${storage_dir:-$datadir/storage}"
  photos=""
  for photo in "$here"/avatars/*.jpg; do
    id="$(basename "$photo" .jpg)"
    mkdir -p "$storage_dir/avatars/$id"
    cp "$photo" "$storage_dir/avatars/$id/avatar.jpg"
    photos+="${photos:+, }{\"id\": \"$id\", \"size\": $(stat -c %s "$photo"), \"md5\": \"$(md5sum "$photo" | cut -d' ' -f1)\"}"
  done
  prelude+="\\set avatar_files '[${photos}]'"$'\n'
  prelude+="\\set avatar_base '${url:+$url/storage/v1/object/public/avatars}'"$'\n'
  { printf '%s' "$prelude"; cat "$here/demo.sql"; } | psql_quiet --single-transaction -f - >/dev/null
fi

umask 077
tmp="$(mktemp "$datadir/.demo-accounts.XXXXXX")"
{
  echo '{"accounts":['
  first=true
  for entry in "${accounts[@]}"; do
    read -r handle email name role <<<"$entry"
    $first || echo ','
    first=false
    printf '  {"email": "%s", "password": "%s", "name": "%s", "role": "%s"}' \
      "$email" "${passwords[$handle]}" "${name//_/ }" "$role"
  done
  echo
  echo ']}'
} >"$tmp"
chmod 600 "$tmp"
mv "$tmp" "$accounts_file"
print_accounts
