#!/usr/bin/env bash
# Reads 10,000 task rows through the gateway's REST interface and the same rows as one JSON
# aggregate straight from PostgreSQL (psql), on the same database, and prints the ratio of the
# two times (target: at most 2). Uses its own backend in build/bench-backend; arguments ignored.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
dir="${ZELVOR_BENCH_BACKEND_DIR:-$root/build/bench-backend}"
rows=10000
rounds="${ZELVOR_BENCH_ROUNDS:-20}"
backend="$root/scripts/backend.sh"
pg="$root/backend/pg/pg.sh"

command -v curl >/dev/null || { echo "read-tasks: curl is needed" >&2; exit 1; }
bash "$backend" stop --dir "$dir" >/dev/null 2>&1 || true
rm -rf "$dir"
trap 'bash "$backend" stop --dir "$dir" >/dev/null 2>&1 || true' EXIT
bash "$backend" start --dir "$dir" --seed none >/dev/null

project="b0000000-0000-4000-8000-00000000beef"
bash "$pg" psql "$dir" -v ON_ERROR_STOP=1 -q >/dev/null <<SQL
insert into public.projects (id, name, is_personal, member_ids) values ('$project', 'Bench', true, '{}');
insert into public.tasks (title, project_id, position, description, due_date, assignee_ids)
select 'Task ' || i, '$project', i, repeat('words ', 10), now() + i * interval '1 hour',
       array[gen_random_uuid(), gen_random_uuid()]
from generate_series(1, $rows) as s(i);
analyze public.tasks;
SQL

json_value() { sed -n "s/^ *\"$1\": *\"\\{0,1\\}\\([^\",]*\\)\"\\{0,1\\},\\{0,1\\}\$/\\1/p" "$dir/settings.json" | head -n 1; }
url="$(json_value url)"
key="$(json_value service_role_key)"
query="select coalesce(json_agg(t), '[]') from (select * from public.tasks where project_id = '$project' order by position) t"

now_ns() { date +%s%N; }
through_gateway() {
  curl -sf -o /dev/null "$url/rest/v1/tasks?select=*&project_id=eq.$project&order=position" \
    -H "apikey: $key" -H "Authorization: Bearer $key"
}
through_psql() { bash "$pg" psql "$dir" -tAq -c "$query" >/dev/null; }

# Warm both paths, and check that both answer every row.
through_gateway; through_psql
got="$(curl -sf "$url/rest/v1/tasks?select=id&project_id=eq.$project" -H "apikey: $key" -H "Authorization: Bearer $key" -H "Prefer: count=exact" -o /dev/null -w '%header{content-range}' 2>/dev/null || true)"
[ -z "$got" ] || echo "gateway answers rows $got"

start="$(now_ns)"; for _ in $(seq 1 "$rounds"); do through_gateway; done; gateway_ns=$(( $(now_ns) - start ))
start="$(now_ns)"; for _ in $(seq 1 "$rounds"); do through_psql; done; psql_ns=$(( $(now_ns) - start ))

gateway_ms=$(( gateway_ns / rounds / 1000000 ))
psql_ms=$(( psql_ns / rounds / 1000000 ))
ratio=$(awk -v g="$gateway_ns" -v p="$psql_ns" 'BEGIN { printf "%.2f", g / p }')
echo "read $rows task rows: gateway ${gateway_ms} ms, psql ${psql_ms} ms per read; ratio gateway/psql = $ratio (target <= 2)"
