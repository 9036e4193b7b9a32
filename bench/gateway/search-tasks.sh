#!/usr/bin/env bash
# Server-side search over 100,000 task titles: the demo manager's search request as the client
# sends it (her team projects, a title pattern, open tasks first, newest first, 12 rows) through
# the gateway, timed per request, first with the trigram indexes and then without them. Prints
# p50 and p95 of each and their ratio (target: p95 at most 50 ms with the index). Uses its own
# backend in build/bench-search-backend; arguments ignored.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
dir="${ZELVOR_BENCH_BACKEND_DIR:-$root/build/bench-search-backend}"
rows=100000
rounds="${ZELVOR_BENCH_ROUNDS:-10}"
backend="$root/scripts/backend.sh"
pg="$root/backend/pg/pg.sh"

command -v curl >/dev/null || { echo "search-tasks: curl is needed" >&2; exit 1; }
command -v python3 >/dev/null || { echo "search-tasks: python3 is needed" >&2; exit 1; }
bash "$backend" stop --dir "$dir" >/dev/null 2>&1 || true
rm -rf "$dir"
trap 'bash "$backend" stop --dir "$dir" >/dev/null 2>&1 || true' EXIT
bash "$backend" start --dir "$dir" --seed demo >/dev/null

relaunch="20000000-0000-4000-8000-000000000001"
mobile="20000000-0000-4000-8000-000000000002"
marketing="20000000-0000-4000-8000-000000000003"
bash "$pg" psql "$dir" -v ON_ERROR_STOP=1 -q >/dev/null <<SQL
insert into public.tasks (title, project_id, position, is_completed, created_at)
select (array['Launch','Review','Plan','Budget','Café','Draft','Notes','Sync','Design','Audit'])[1 + i % 10]
       || ' ' || (array['homepage','pricing','résumé','campaign','release','crash','onboarding','copy'])[1 + (i / 10) % 8]
       || ' ' || substr(md5(i::text), 1, 8),
       (array['$relaunch','$mobile','$marketing']::uuid[])[1 + i % 3], i, i % 2 = 0,
       now() - i * interval '1 minute'
from generate_series(1, $rows) as s(i);
analyze public.tasks;
SQL

json_value() { sed -n "s/^ *\"$1\": *\"\\{0,1\\}\\([^\",]*\\)\"\\{0,1\\},\\{0,1\\}\$/\\1/p" "$dir/settings.json" | head -n 1; }
url="$(json_value url)"
anon="$(json_value anon_key)"
password="$(python3 -c 'import json,sys; print(next(a["password"] for a in json.load(open(sys.argv[1]))["accounts"] if a["email"].startswith("maya@")))' "$dir/demo-accounts.json")"
token="$(curl -sf "$url/auth/v1/token?grant_type=password" -H "apikey: $anon" -H "Content-Type: application/json" \
  -d "{\"email\": \"maya@demo.zelvor.test\", \"password\": \"$password\"}" |
  python3 -c 'import json,sys; print(json.load(sys.stdin)["access_token"])')"

# What people type: common and rare parts of titles, an accented one, one with no hit, and a
# "*" sent as an escaped case-insensitive regular expression.
filters=("title=ilike.*launch*" "title=ilike.*3f9*" "title=ilike.*caf%C3%A9%20pri*" "title=ilike.*zzqx*"
         "title=ilike.*review*crash*" "title=imatch.a%5C*b")
search() {
  curl -sf -o /dev/null -w '%{time_total}\n' \
    "$url/rest/v1/tasks?select=*&project_id=in.($relaunch,$mobile,$marketing)&$1&order=is_completed.asc,created_at.desc&limit=12" \
    -H "apikey: $anon" -H "Authorization: Bearer $token"
}
measure() {
  local samples=()
  for filter in "${filters[@]}"; do search "$filter" >/dev/null; done
  for _ in $(seq 1 "$rounds"); do
    for filter in "${filters[@]}"; do samples+=("$(search "$filter")"); done
  done
  printf '%s\n' "${samples[@]}" | python3 -c '
import sys
values = sorted(float(line) * 1000 for line in sys.stdin if line.strip())
pick = lambda f: values[min(len(values) - 1, int(f * len(values)))]
print("%.2f %.2f" % (pick(0.5), pick(0.95)))'
}

read -r with50 with95 < <(measure)
bash "$pg" psql "$dir" -v ON_ERROR_STOP=1 -q -c "drop index public.tasks_title_trgm_idx; drop index public.projects_name_trgm_idx; analyze public.tasks;" >/dev/null
read -r without50 without95 < <(measure)

echo "search over $rows task titles through the gateway, with the trigram index: p50 ${with50} ms, p95 ${with95} ms (target: p95 <= 50 ms)"
echo "without the index: p50 ${without50} ms, p95 ${without95} ms"
awk -v w="$with95" -v o="$without95" 'BEGIN { if (w > 0) printf "p95 without the index against with it: %.2fx\n", o / w }'
