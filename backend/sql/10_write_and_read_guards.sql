-- Guards on top of the row policies: which columns a member may change, who may claim a task id
-- whose files are still stored, who completed a task, and who may read activity about personal
-- items once those are gone.
set search_path to public, extensions;

-- ---------------------------------------------------------------------------------------------
-- Projects: column-level writes
-- ---------------------------------------------------------------------------------------------

-- The update policy decides which project rows a person may change; these grants decide which
-- columns. Members edit the project's content; membership goes through add_project_member and
-- remove_project_member, and owner, personal flag, organisation and creator never change by
-- update. Rules that narrow a granted column to managers (name, archive) are added beside these
-- grants as their own policy or trigger, without touching this list.
revoke update on public.projects from anon, authenticated;
grant update (name, is_archived, has_trackers, notes, project_notes, links, website, media)
  on public.projects to authenticated;

-- ---------------------------------------------------------------------------------------------
-- Tasks: identity and completion
-- ---------------------------------------------------------------------------------------------

-- Whether files are still stored under a task's attachment folder "<task id>/...".
create or replace function private.task_folder_has_files(p_task_id uuid) returns boolean
language sql stable security definer
set search_path = public, pg_temp
as $$
  select exists (
    select 1 from storage.objects o
    where o.bucket_id = 'task-attachments'
      and o.name >= p_task_id::text || '/' and o.name < p_task_id::text || '0'
      and private.attachment_task_id(o.name) = p_task_id
  )
$$;
revoke all on function private.task_folder_has_files(uuid) from public;
grant execute on function private.task_folder_has_files(uuid) to anon, authenticated, service_role, zelvor_admin;

-- Files are keyed by their task's id, and the files of a deleted task are removed after the
-- delete. A row that took over such an id would hand its creator the old files and the right to
-- remove them, so an id whose folder still holds files cannot be inserted, and a task's id never
-- changes by update.
create or replace function private.guard_task_identity() returns trigger
language plpgsql
set search_path = public, pg_temp
as $$
begin
  if current_user not in ('anon', 'authenticated') then
    return new;
  end if;
  if tg_op = 'UPDATE' and new.id is distinct from old.id then
    raise exception 'a task''s id cannot be changed' using errcode = '42501';
  end if;
  if tg_op = 'INSERT' and private.task_folder_has_files(new.id) then
    raise exception 'the id % belongs to a deleted task whose files are still being removed', new.id
      using errcode = '42501';
  end if;
  return new;
end
$$;
create trigger tasks_guard_identity before insert or update on public.tasks
  for each row execute function private.guard_task_identity();

-- Who completed a task is the server's word: the caller (or the procedure's actor) when the task
-- becomes completed, kept while it stays completed, cleared when it is reopened. Privileged
-- sessions (procedures running as their owner, the seed, the service role) write it freely.
-- Runs after tasks_completion_fields, which fills completed_at.
create or replace function private.stamp_completed_by() returns trigger
language plpgsql
set search_path = public, pg_temp
as $$
begin
  if current_user not in ('anon', 'authenticated') then
    return new;
  end if;
  if not new.is_completed then
    new.completed_by := null;
  elsif tg_op = 'INSERT' or not old.is_completed then
    new.completed_by := auth.uid();
  else
    new.completed_by := old.completed_by;
  end if;
  return new;
end
$$;
create trigger tasks_stamp_completed_by before insert or update on public.tasks
  for each row execute function private.stamp_completed_by();

-- ---------------------------------------------------------------------------------------------
-- Files of deleted tasks: cleaned up by the deleter or a manager of the task's project
-- ---------------------------------------------------------------------------------------------

alter table private.deleted_task_folders add column if not exists project_id uuid;

create or replace function private.remember_deleted_task_folder() returns trigger
language plpgsql security definer
set search_path = public, pg_temp
as $$
begin
  if auth.uid() is not null then
    -- An id reaches a second deletion only after its first files were gone (see
    -- guard_task_identity), so the newer deleter takes over.
    insert into private.deleted_task_folders (task_id, deleted_by, project_id)
    values (old.id, auth.uid(), old.project_id)
    on conflict (task_id) do update
      set deleted_by = excluded.deleted_by, project_id = excluded.project_id, deleted_at = now();
  end if;
  return old;
end
$$;

create or replace function private.deleted_task_folder_of_caller(p_task_id uuid) returns boolean
language sql stable security definer
set search_path = public, pg_temp
as $$
  select exists (
    select 1 from private.deleted_task_folders d
    where d.task_id = p_task_id
      and (d.deleted_by = auth.uid() or private.manages_project(d.project_id))
  ) and not exists (select 1 from public.tasks t where t.id = p_task_id)
$$;

-- ---------------------------------------------------------------------------------------------
-- Activity about personal items
-- ---------------------------------------------------------------------------------------------

-- Personal projects and their tasks that were deleted: activity about them stays with their
-- owner (the actor of every such entry) instead of falling back to the organisation.
create table if not exists private.deleted_personal_items (
  item_id uuid primary key,
  deleted_at timestamptz not null default now()
);
revoke all on private.deleted_personal_items from public;

create or replace function private.remember_deleted_personal_item() returns trigger
language plpgsql security definer
set search_path = public, pg_temp
as $$
begin
  if tg_table_name = 'projects' then
    if private.is_personal_project(old.name, old.is_personal) then
      -- Before the delete, while the project's tasks are still there to be listed.
      insert into private.deleted_personal_items (item_id)
      select old.id union all select t.id from public.tasks t where t.project_id = old.id
      on conflict (item_id) do nothing;
    end if;
  elsif exists (select 1 from public.projects pr
                where pr.id = old.project_id and private.is_personal_project(pr.name, pr.is_personal)) then
    insert into private.deleted_personal_items (item_id) values (old.id) on conflict (item_id) do nothing;
  end if;
  return old;
end
$$;
create trigger projects_remember_deleted_personal before delete on public.projects
  for each row execute function private.remember_deleted_personal_item();
create trigger tasks_remember_deleted_personal before delete on public.tasks
  for each row execute function private.remember_deleted_personal_item();

-- Activity is shared with whoever may see its target; an action on a team task or project that
-- no longer exists stays visible to the actor's organisation, one on a personal item to its owner.
create or replace function private.can_see_activity(p_user_id uuid, p_target_type text, p_target_id uuid) returns boolean
language sql stable security definer
set search_path = public, pg_temp
as $$
  select case
    when p_user_id = auth.uid() then true
    when p_target_type = 'task' and exists (select 1 from public.tasks t where t.id = p_target_id)
      then private.can_see_task(p_target_id)
    when p_target_type = 'project' and exists (select 1 from public.projects pr where pr.id = p_target_id)
      then private.can_see_project(p_target_id)
    when exists (select 1 from private.deleted_personal_items d where d.item_id = p_target_id)
      then false
    else private.is_org_member(p_user_id)
  end
$$;
