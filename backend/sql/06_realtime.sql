-- Change capture for realtime: every row change of a published table is recorded in
-- realtime.changes and announced on the "zelvor_realtime" channel with the change's id. The
-- gateway reads the change and checks, per subscriber, whether that subscriber may see the row.
set search_path to public, extensions;

create schema if not exists realtime;
grant usage on schema realtime to service_role, zelvor_admin;

create table realtime.changes (
  id bigserial primary key,
  schema_name text not null,
  table_name text not null,
  event_type text not null check (event_type in ('INSERT', 'UPDATE', 'DELETE')),
  record jsonb,
  old_record jsonb,
  commit_timestamp timestamptz not null default now()
);
create index changes_commit_timestamp_idx on realtime.changes (commit_timestamp);

grant all on all tables in schema realtime to service_role, zelvor_admin;
grant all on all sequences in schema realtime to service_role, zelvor_admin;

create or replace function realtime.capture_change() returns trigger
language plpgsql security definer
set search_path = realtime, pg_temp
as $$
declare
  change_id bigint;
begin
  insert into realtime.changes (schema_name, table_name, event_type, record, old_record)
  values (
    tg_table_schema, tg_table_name, tg_op,
    case when tg_op = 'DELETE' then null else to_jsonb(new) end,
    case when tg_op = 'INSERT' then null else to_jsonb(old) end)
  returning id into change_id;
  perform pg_notify('zelvor_realtime', change_id::text);
  return null;
end
$$;
revoke all on function realtime.capture_change() from public;

do $$
declare
  published text;
begin
  foreach published in array array[
    'tasks', 'projects', 'profiles', 'organizations', 'sidebar_sections', 'comments',
    'status_updates', 'task_views', 'task_pipeline_ranks', 'task_pipeline_working',
    'calendar_items', 'check_ins', 'check_in_updates', 'cycle_trackers', 'tracker_steps',
    'activity_log', 'notifications', 'task_attachments']
  loop
    execute format(
      'create trigger capture_change after insert or update or delete on public.%I '
      'for each row execute function realtime.capture_change()', published);
  end loop;
end
$$;
