-- Server-side rules and the remote procedures the client calls.
set search_path to public, extensions;

-- ---------------------------------------------------------------------------------------------
-- Row rules
-- ---------------------------------------------------------------------------------------------

-- Reopening a task forgets who completed it; a plain completion records who and when.
create or replace function private.tasks_completion_fields() returns trigger
language plpgsql
set search_path = public, pg_temp
as $$
begin
  if new.is_completed and not old.is_completed then
    new.completed_at := coalesce(new.completed_at, now());
    new.completed_by := coalesce(new.completed_by, auth.uid());
  elsif not new.is_completed and old.is_completed then
    new.completed_at := null;
    new.completed_by := null;
  end if;
  return new;
end
$$;
create trigger tasks_completion_fields before update of is_completed on public.tasks
  for each row execute function private.tasks_completion_fields();

-- People taken off a task lose its place in their pipeline and their working mark on it.
create or replace function private.tasks_drop_unassigned_pipeline() returns trigger
language plpgsql security definer
set search_path = public, pg_temp
as $$
declare
  removed uuid[];
begin
  select coalesce(array_agg(u), '{}') into removed
  from unnest(old.assignee_ids) as u
  where not (u = any (coalesce(new.assignee_ids, '{}')));
  if cardinality(removed) > 0 then
    delete from public.task_pipeline_ranks where task_id = new.id and user_id = any (removed);
    delete from public.task_pipeline_working where task_id = new.id and user_id = any (removed);
  end if;
  return null;
end
$$;
create trigger tasks_drop_unassigned_pipeline after update of assignee_ids on public.tasks
  for each row when (old.assignee_ids is distinct from new.assignee_ids)
  execute function private.tasks_drop_unassigned_pipeline();

-- "set_at" tells when a rank or working mark was last written, also through an upsert.
create or replace function private.touch_set_at() returns trigger
language plpgsql
as $$
begin
  new.set_at := now();
  return new;
end
$$;
create trigger task_pipeline_ranks_touch before insert or update on public.task_pipeline_ranks
  for each row execute function private.touch_set_at();
create trigger task_pipeline_working_touch before insert or update on public.task_pipeline_working
  for each row execute function private.touch_set_at();

create or replace function private.touch_updated_at() returns trigger
language plpgsql
as $$
begin
  new.updated_at := now();
  return new;
end
$$;
create trigger profiles_touch before update on public.profiles
  for each row execute function private.touch_updated_at();
create trigger cycle_trackers_touch before update on public.cycle_trackers
  for each row execute function private.touch_updated_at();

-- ---------------------------------------------------------------------------------------------
-- Recurring tasks
-- ---------------------------------------------------------------------------------------------

create or replace function private.recurrence_step(p_frequency text) returns interval
language sql immutable
as $$
  select case p_frequency
    when 'daily' then interval '1 day'
    when 'weekly' then interval '7 days'
    when 'biweekly' then interval '14 days'
    when 'monthly' then interval '1 month'
    when 'yearly' then interval '1 year'
  end
$$;

-- The first occurrence after the current one that is not already overdue. Monthly and yearly
-- steps count from the series' anchor while the due date still sits on the anchor's day, so a
-- task due on the 31st comes back on the last day of shorter months and then on the 31st again;
-- a due date moved by hand starts counting afresh.
create or replace function private.next_due_date(p_due timestamptz, p_anchor timestamptz, p_frequency text, p_now timestamptz)
returns timestamptz
language plpgsql immutable
as $$
declare
  step interval := private.recurrence_step(p_frequency);
  anchor timestamptz := p_due;
  due_local timestamp := p_due at time zone 'UTC';
  anchor_local timestamp := p_anchor at time zone 'UTC';
  candidate timestamptz;
  k integer := 1;
begin
  if step is null or p_due is null then
    return null;
  end if;
  if p_frequency in ('monthly', 'yearly') and p_anchor is not null and p_anchor <= p_due
     and anchor_local::time = due_local::time
     and extract(day from due_local) = least(
           extract(day from anchor_local),
           extract(day from date_trunc('month', due_local) + interval '1 month - 1 day'))
     and (p_frequency = 'monthly' or extract(month from due_local) = extract(month from anchor_local)) then
    anchor := p_anchor;
  end if;
  loop
    candidate := anchor + step * k;
    exit when candidate > p_due and candidate > p_now;
    k := k + 1;
    if k > 100000 then
      return null;
    end if;
  end loop;
  return candidate;
end
$$;

-- A repeating checklist starts over: every entry unticked.
create or replace function private.reset_subtasks(p_subtasks text) returns text
language plpgsql immutable
as $$
declare
  parsed jsonb;
begin
  if p_subtasks is null or btrim(p_subtasks) = '' then
    return p_subtasks;
  end if;
  begin
    parsed := p_subtasks::jsonb;
  exception when others then
    return p_subtasks;
  end;
  if jsonb_typeof(parsed) <> 'array' then
    return p_subtasks;
  end if;
  return coalesce(
    (select jsonb_agg(
       case when jsonb_typeof(e) = 'object'
            then (e - 'completedByUserId') || jsonb_build_object('done', false)
            else e end
       order by ord)
     from jsonb_array_elements(parsed) with ordinality as a(e, ord)),
    '[]'::jsonb)::text;
end
$$;

-- Completes a task and, when it repeats, creates its next occurrence in the same transaction.
-- Runs with the caller's rights: the task must be one the caller may change.
create or replace function public.complete_task(p_task_id uuid) returns jsonb
language plpgsql
set search_path = public, extensions, pg_temp
as $$
declare
  caller uuid := auth.uid();
  current_task public.tasks;
  completed public.tasks;
  successor public.tasks;
  created boolean := false;
  anchor_text text;
  next_due timestamptz;
begin
  if caller is null then
    raise exception 'not authenticated' using errcode = '42501';
  end if;

  select * into current_task from public.tasks where id = p_task_id for update;
  if not found then
    raise exception 'task % not found', p_task_id using errcode = 'P0002';
  end if;

  if current_task.is_completed then
    completed := current_task;
  else
    update public.tasks
       set is_completed = true,
           completed_at = now(),
           completed_by = caller,
           pipeline_position = null,
           pipeline_added_by = null,
           pipeline_added_at = null,
           recurrence_series_id = case when recurrence_frequency is not null
                                       then coalesce(recurrence_series_id, id) end
     where id = p_task_id
    returning * into completed;
    if not found then
      raise exception 'task % cannot be changed', p_task_id using errcode = '42501';
    end if;
  end if;

  select * into successor from public.tasks where recurrence_source_task_id = completed.id
   order by created_at limit 1;

  if successor.id is null and completed.recurrence_frequency is not null then
    anchor_text := coalesce(completed.recurrence_anchor_date,
                            to_char(coalesce(completed.due_date, now()) at time zone 'UTC', 'YYYY-MM-DD'));
    next_due := private.next_due_date(
      coalesce(completed.due_date, now()),
      case when anchor_text ~ '^\d{4}-\d{2}-\d{2}'
           then (left(anchor_text, 10)::date + (coalesce(completed.due_date, now()) at time zone 'UTC')::time) at time zone 'UTC'
      end,
      completed.recurrence_frequency,
      now());
    insert into public.tasks (
      title, project_id, section_id, assignee_ids, is_completed, is_priority, position,
      description, notes, subtasks, due_date, due_on,
      recurrence_series_id, recurrence_frequency, recurrence_anchor_date, recurrence_source_task_id,
      created_by)
    values (
      completed.title, completed.project_id, completed.section_id, completed.assignee_ids, false,
      completed.is_priority, completed.position,
      completed.description, completed.notes, private.reset_subtasks(completed.subtasks), next_due,
      case when completed.due_on is not null and completed.due_date is not null
           then (completed.due_on + (next_due - completed.due_date))::date
           else (next_due at time zone 'UTC')::date end,
      coalesce(completed.recurrence_series_id, completed.id), completed.recurrence_frequency, anchor_text,
      completed.id, caller)
    returning * into successor;
    created := true;
  end if;

  return jsonb_build_object(
    'task', to_jsonb(completed),
    'next_task', case when successor.id is null then null else to_jsonb(successor) end,
    'next_task_created', created);
end
$$;

-- ---------------------------------------------------------------------------------------------
-- Pipeline
-- ---------------------------------------------------------------------------------------------

-- A manager creates a task straight into a colleague's pipeline: the task, assigned to that
-- person, and its rank at the end of their lane.
create or replace function public.create_task_in_pipeline_lane(
  p_project_id uuid,
  p_title text,
  p_target_user_id uuid,
  p_due_date timestamptz default null,
  p_due_on date default null,
  p_notes text default null,
  p_recurrence_frequency text default null
) returns jsonb
language plpgsql
set search_path = public, extensions, pg_temp
as $$
declare
  caller uuid := auth.uid();
  new_task public.tasks;
  new_rank public.task_pipeline_ranks;
  clean_title text := btrim(coalesce(p_title, ''), E' \t\n\r');
begin
  if caller is null then
    raise exception 'not authenticated' using errcode = '42501';
  end if;
  if not private.manages_project(p_project_id) then
    raise exception 'only a manager of this project can fill pipelines' using errcode = '42501';
  end if;
  if not exists (select 1 from public.profiles p
                  where p.id = p_target_user_id
                    and p.organization_name = private.current_org()
                    and coalesce(p.status, 'active') = 'active') then
    raise exception 'the pipeline owner is not an active member of this organisation' using errcode = '22023';
  end if;
  if clean_title = '' then
    raise exception 'a task needs a title' using errcode = '22023';
  end if;

  insert into public.tasks (title, project_id, assignee_ids, is_completed, is_priority, position,
                            due_date, due_on, notes, recurrence_frequency, created_by)
  values (clean_title, p_project_id, array[p_target_user_id], false, false,
          (select coalesce(max(t.position), 0) + 1 from public.tasks t where t.project_id = p_project_id),
          p_due_date,
          case when p_due_date is null then null
               else coalesce(p_due_on, (p_due_date at time zone 'UTC')::date) end,
          p_notes,
          case when p_due_date is null then null else p_recurrence_frequency end,
          caller)
  returning * into new_task;

  insert into public.task_pipeline_ranks (task_id, user_id, position, set_by)
  values (new_task.id, p_target_user_id,
          (select coalesce(max(r.position), 0) + 1024 from public.task_pipeline_ranks r
            where r.user_id = p_target_user_id),
          caller)
  returning * into new_rank;

  return jsonb_build_object('task', to_jsonb(new_task), 'rank', to_jsonb(new_rank));
end
$$;

-- ---------------------------------------------------------------------------------------------
-- Project membership
-- ---------------------------------------------------------------------------------------------

create or replace function private.require_project_manager(p_project_id uuid, p_user_id uuid) returns public.projects
language plpgsql security definer
set search_path = public, pg_temp
as $$
declare
  target public.projects;
begin
  if auth.uid() is null then
    raise exception 'not authenticated' using errcode = '42501';
  end if;
  select * into target from public.projects where id = p_project_id for update;
  if not found or not private.can_see_project(p_project_id) then
    raise exception 'project % not found', p_project_id using errcode = 'P0002';
  end if;
  if not private.manages_project(p_project_id) then
    raise exception 'only a manager of this project can change its members' using errcode = '42501';
  end if;
  if p_user_id is null then
    raise exception 'no person given' using errcode = '22023';
  end if;
  return target;
end
$$;

-- Whether a person from another organisation has accepted to collaborate with the caller's
-- organisation. The invitation records belong to the web application's tables, which replace
-- this answer; without them nobody outside the organisation can be added.
create or replace function private.is_external_collaborator(p_user_id uuid) returns boolean
language sql stable security definer
set search_path = public, pg_temp
as $$
  select false
$$;

create or replace function public.add_project_member(p_project_id uuid, p_user_id uuid) returns jsonb
language plpgsql security definer
set search_path = public, pg_temp
as $$
declare
  target public.projects := private.require_project_manager(p_project_id, p_user_id);
  changed boolean := false;
begin
  if not (p_user_id = any (target.member_ids)) then
    if not (private.is_org_member(p_user_id) or private.is_external_collaborator(p_user_id)) then
      raise exception 'that person is not in this organisation' using errcode = '22023';
    end if;
    update public.projects set member_ids = array_append(member_ids, p_user_id)
     where id = p_project_id
    returning * into target;
    changed := true;
  end if;
  return jsonb_build_object(
    'project_id', target.id,
    'user_id', p_user_id,
    'changed', changed,
    'member_ids', to_jsonb(target.member_ids));
end
$$;

-- Removing a member also takes them off the project's open tasks, its events and its trackers.
create or replace function public.remove_project_member(p_project_id uuid, p_user_id uuid) returns jsonb
language plpgsql security definer
set search_path = public, pg_temp
as $$
declare
  target public.projects := private.require_project_manager(p_project_id, p_user_id);
  changed boolean := p_user_id = any (target.member_ids);
  tasks_unassigned integer := 0;
  items_unassigned integer := 0;
  trackers_unassigned integer := 0;
begin
  if changed then
    update public.projects set member_ids = array_remove(member_ids, p_user_id)
     where id = p_project_id
    returning * into target;
  end if;

  update public.tasks set assignee_ids = array_remove(assignee_ids, p_user_id)
   where project_id = p_project_id and not is_completed and p_user_id = any (assignee_ids);
  get diagnostics tasks_unassigned = row_count;

  update public.calendar_items set assignee_ids = array_remove(assignee_ids, p_user_id)
   where project_id = p_project_id and p_user_id = any (assignee_ids);
  get diagnostics items_unassigned = row_count;

  update public.cycle_trackers set assignee_ids = array_remove(assignee_ids, p_user_id)
   where project_id = p_project_id and p_user_id = any (assignee_ids);
  get diagnostics trackers_unassigned = row_count;

  return jsonb_build_object(
    'project_id', target.id,
    'user_id', p_user_id,
    'changed', changed,
    'member_ids', to_jsonb(target.member_ids),
    'tasks_unassigned', tasks_unassigned,
    'calendar_items_unassigned', items_unassigned,
    'cycle_trackers_unassigned', trackers_unassigned,
    'calendar_deliveries_cancelled', 0);
end
$$;

-- ---------------------------------------------------------------------------------------------
-- Sidebar sections
-- ---------------------------------------------------------------------------------------------

create or replace function public.get_accessible_sidebar_sections() returns setof public.sidebar_sections
language sql stable
set search_path = public, pg_temp
as $$
  select s.* from public.sidebar_sections s
   where s.organization_name = private.current_org()
   order by s.position, s.created_at, s.id
$$;

-- ---------------------------------------------------------------------------------------------
-- Organisation
-- ---------------------------------------------------------------------------------------------

create or replace function private.slugify(p_name text) returns text
language sql immutable
as $$
  select btrim(regexp_replace(lower(p_name), '[^[:alnum:]]+', '-', 'g'), '-')
$$;

-- Renames the caller's organisation. Refusals are answers ({"ok": false, "error": code}), not
-- errors. Every row that names the organisation follows through its foreign key.
create or replace function public.rename_organization(p_current_name text, p_new_name text) returns jsonb
language plpgsql security definer
set search_path = public, pg_temp
as $$
declare
  caller uuid := auth.uid();
  caller_org text;
  target public.organizations;
  new_name text := btrim(coalesce(p_new_name, ''), E' \t\n\r');
  new_slug text;
begin
  if caller is null then
    return jsonb_build_object('ok', false, 'error', 'not_authenticated');
  end if;
  select nullif(btrim(p.organization_name), '') into caller_org from public.profiles p where p.id = caller;
  if caller_org is null then
    return jsonb_build_object('ok', false, 'error', 'no_organization');
  end if;
  if btrim(coalesce(p_current_name, '')) <> caller_org then
    return jsonb_build_object('ok', false, 'error', 'not_your_organization');
  end if;
  select * into target from public.organizations o where o.name = caller_org for update;
  if not found then
    return jsonb_build_object('ok', false, 'error', 'organization_not_found');
  end if;
  if target.created_by is distinct from caller then
    return jsonb_build_object('ok', false, 'error', 'not_owner');
  end if;
  if new_name = '' then
    return jsonb_build_object('ok', false, 'error', 'name_empty');
  end if;
  if char_length(new_name) > 100 then
    return jsonb_build_object('ok', false, 'error', 'name_too_long');
  end if;
  new_slug := private.slugify(new_name);
  if new_slug = '' then
    return jsonb_build_object('ok', false, 'error', 'name_not_addressable');
  end if;
  if new_name = target.name then
    return jsonb_build_object('ok', true, 'name', target.name);
  end if;
  if exists (select 1 from public.organizations o
              where o.id <> target.id and (lower(o.name) = lower(new_name) or o.slug = new_slug)) then
    return jsonb_build_object('ok', false, 'error', 'name_taken');
  end if;
  begin
    update public.organizations set name = new_name, slug = new_slug where id = target.id;
  exception when unique_violation then
    return jsonb_build_object('ok', false, 'error', 'name_taken');
  end;
  return jsonb_build_object('ok', true, 'name', new_name);
end
$$;

-- ---------------------------------------------------------------------------------------------
-- Account
-- ---------------------------------------------------------------------------------------------

-- Deletes the caller's account: the login and profile (and through them the caller's own rows),
-- the caller's personal projects, and the caller's place in shared member and assignee lists.
create or replace function public.delete_my_account() returns jsonb
language plpgsql security definer
set search_path = public, pg_temp
as $$
declare
  caller uuid := auth.uid();
begin
  if caller is null then
    raise exception 'not authenticated' using errcode = '42501';
  end if;
  delete from public.projects
   where private.is_personal_project(name, is_personal) and member_ids[1] = caller;
  update public.projects set member_ids = array_remove(member_ids, caller) where caller = any (member_ids);
  update public.tasks set assignee_ids = array_remove(assignee_ids, caller) where caller = any (assignee_ids);
  update public.calendar_items set assignee_ids = array_remove(assignee_ids, caller) where caller = any (assignee_ids);
  update public.cycle_trackers set assignee_ids = array_remove(assignee_ids, caller) where caller = any (assignee_ids);
  delete from auth.users where id = caller;
  return jsonb_build_object('ok', true);
end
$$;

revoke all on function public.complete_task(uuid) from public;
revoke all on function public.create_task_in_pipeline_lane(uuid, text, uuid, timestamptz, date, text, text) from public;
revoke all on function public.add_project_member(uuid, uuid) from public;
revoke all on function public.remove_project_member(uuid, uuid) from public;
revoke all on function public.get_accessible_sidebar_sections() from public;
revoke all on function public.rename_organization(text, text) from public;
revoke all on function public.delete_my_account() from public;

grant execute on function public.complete_task(uuid) to authenticated, service_role;
grant execute on function public.create_task_in_pipeline_lane(uuid, text, uuid, timestamptz, date, text, text) to authenticated, service_role;
grant execute on function public.add_project_member(uuid, uuid) to authenticated, service_role;
grant execute on function public.remove_project_member(uuid, uuid) to authenticated, service_role;
grant execute on function public.get_accessible_sidebar_sections() to authenticated, service_role;
grant execute on function public.rename_organization(text, text) to authenticated, service_role;
grant execute on function public.delete_my_account() to authenticated, service_role;

revoke all on all functions in schema private from public;
grant execute on all functions in schema private to anon, authenticated, service_role, zelvor_admin;

-- Two organisations whose names differ only in letter case would be confused by people.
create unique index if not exists organizations_name_lower_key on public.organizations (lower(name));
