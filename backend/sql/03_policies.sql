-- Who may read and write which rows. Requests run as "authenticated" with the caller's id in
-- auth.uid(); the policies below decide everything, so a refused update or delete simply matches
-- no row.
set search_path to public, extensions;

-- Helpers that look at profiles and projects without going through their own policies
-- (a policy on profiles that read profiles would recurse). Kept out of the REST schema.
create schema if not exists private;
grant usage on schema private to anon, authenticated, service_role, zelvor_admin;

-- The caller's organisation, when the caller is an active member of one.
create or replace function private.current_org() returns text
language sql stable security definer
set search_path = public, pg_temp
as $$
  select nullif(btrim(p.organization_name), '')
  from public.profiles p
  where p.id = auth.uid()
    and coalesce(p.status, 'active') = 'active'
$$;

-- An active project manager of a non-blank organisation.
create or replace function private.is_manager() returns boolean
language sql stable security definer
set search_path = public, pg_temp
as $$
  select exists (
    select 1 from public.profiles p
    where p.id = auth.uid()
      and p.role = 'pm'
      and p.status = 'active'
      and nullif(btrim(p.organization_name), '') is not null
  )
$$;

create or replace function private.is_personal_project(p_name text, p_is_personal boolean) returns boolean
language sql immutable
as $$
  select coalesce(p_is_personal, false) or coalesce(starts_with(p_name, '__personal__'), false)
$$;

-- Personal projects belong to their first member; team projects to their organisation and to
-- the people listed as their members (external collaborators from other organisations).
-- Judged on the row's own columns so that a statement can see the project row it is inserting
-- or updating (a lookup by id cannot, inside the same statement). The caller comes in as
-- arguments, each used once, so that the planner inlines this into a policy that computes the
-- caller once per statement: a plain expression per row instead of a function call.
create or replace function private.project_visible_to(
  p_name text, p_is_personal boolean, p_member_ids uuid[], p_organization_name text,
  p_caller uuid, p_caller_org text
) returns boolean
language sql immutable
as $$
  select (not private.is_personal_project(p_name, p_is_personal)
          and p_organization_name is not null and p_organization_name = p_caller_org)
    or p_caller = any (case when private.is_personal_project(p_name, p_is_personal)
                            then p_member_ids[1:1] else p_member_ids end)
$$;

create or replace function private.can_see_project_row(
  p_name text, p_is_personal boolean, p_member_ids uuid[], p_organization_name text
) returns boolean
language sql stable security definer
set search_path = public, pg_temp
as $$
  select private.project_visible_to(p_name, p_is_personal, p_member_ids, p_organization_name,
                                    auth.uid(), private.current_org())
$$;

-- The projects the caller may see. Policies compare a row's project with this list through
-- "(select private.visible_project_ids())::uuid[]", which PostgreSQL evaluates once per
-- statement (the cast makes "= any" read an array, not the rows of a subquery).
create or replace function private.visible_project_ids() returns uuid[]
language sql stable security definer
set search_path = public, pg_temp
as $$
  with caller as materialized (select auth.uid() as id, private.current_org() as org)
  select coalesce(array_agg(pr.id), '{}')
  from caller, public.projects pr
  where private.project_visible_to(pr.name, pr.is_personal, pr.member_ids, pr.organization_name,
                                   caller.id, caller.org)
$$;

create or replace function private.can_see_project(p_project_id uuid) returns boolean
language sql stable security definer
set search_path = public, pg_temp
as $$
  select exists (
    select 1 from public.projects pr
    where pr.id = p_project_id
      and private.can_see_project_row(pr.name, pr.is_personal, pr.member_ids, pr.organization_name)
  )
$$;

-- People who work together on a team project see each other's profiles across organisations:
-- the collaborator sees the owning organisation's people, the organisation sees its collaborators.
create or replace function private.shares_project_with(p_user_id uuid, p_user_org text) returns boolean
language sql stable security definer
set search_path = public, pg_temp
as $$
  select exists (
    select 1 from public.projects pr
    where not private.is_personal_project(pr.name, pr.is_personal)
      and ((pr.organization_name = p_user_org and auth.uid() = any (pr.member_ids))
        or (pr.organization_name = private.current_org() and p_user_id = any (pr.member_ids)))
  )
$$;

-- The caller manages a team project of their own organisation.
create or replace function private.manages_project(p_project_id uuid) returns boolean
language sql stable security definer
set search_path = public, pg_temp
as $$
  select private.is_manager() and exists (
    select 1 from public.projects pr
    where pr.id = p_project_id
      and not private.is_personal_project(pr.name, pr.is_personal)
      and pr.organization_name = private.current_org()
  )
$$;

create or replace function private.can_see_task(p_task_id uuid) returns boolean
language sql stable security definer
set search_path = public, pg_temp
as $$
  select exists (
    select 1 from public.tasks t
    where t.id = p_task_id and private.can_see_project(t.project_id)
  )
$$;

create or replace function private.task_project(p_task_id uuid) returns uuid
language sql stable security definer
set search_path = public, pg_temp
as $$
  select t.project_id from public.tasks t where t.id = p_task_id
$$;

-- Another person in the caller's organisation (any status).
create or replace function private.is_org_member(p_user_id uuid) returns boolean
language sql stable security definer
set search_path = public, pg_temp
as $$
  select exists (
    select 1 from public.profiles p
    where p.id = p_user_id
      and p.organization_name is not null
      and p.organization_name = private.current_org()
  )
$$;

create or replace function private.can_see_calendar_item(p_item_id uuid) returns boolean
language sql stable security definer
set search_path = public, pg_temp
as $$
  select exists (
    select 1 from public.calendar_items c
    where c.id = p_item_id
      and case
        when c.project_id is not null then private.can_see_project(c.project_id)
        else c.organization_name = private.current_org()
      end
  )
$$;

-- Activity is shared with whoever may see its target; an action on a task or project that no
-- longer exists stays visible to the actor's organisation.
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
    else private.is_org_member(p_user_id)
  end
$$;

-- Renaming and archiving a team project is for its organisation's active managers; members
-- still write its notes, links and the like. Privileged sessions pass.
create or replace function private.guard_team_project_standing() returns trigger
language plpgsql
set search_path = public, pg_temp
as $$
begin
  if current_user not in ('anon', 'authenticated') then
    return new;
  end if;
  if private.is_personal_project(old.name, old.is_personal) and private.is_personal_project(new.name, new.is_personal) then
    return new;
  end if;
  if (new.name is distinct from old.name or new.is_archived is distinct from old.is_archived)
      and not private.is_manager() then
    raise exception 'only a manager can rename or archive a team project' using errcode = '42501';
  end if;
  return new;
end
$$;

revoke all on all functions in schema private from public;
grant execute on all functions in schema private to anon, authenticated, service_role, zelvor_admin;

-- Columns that name the acting user are set to the caller on insert and kept on update, whatever
-- the request sent. Privileged sessions (seed, procedures, service role) write them freely.
create or replace function private.stamp_caller() returns trigger
language plpgsql
set search_path = public, pg_temp
as $$
declare
  column_name text := tg_argv[0];
begin
  if current_user not in ('anon', 'authenticated') then
    return new;
  end if;
  if tg_op = 'INSERT' then
    new := jsonb_populate_record(new, jsonb_build_object(column_name, auth.uid()));
  else
    new := jsonb_populate_record(new, jsonb_build_object(column_name, to_jsonb(old) -> column_name));
  end if;
  return new;
end
$$;

create trigger projects_stamp_created_by before insert or update on public.projects
  for each row execute function private.stamp_caller('created_by');
create trigger tasks_stamp_created_by before insert or update on public.tasks
  for each row execute function private.stamp_caller('created_by');
create trigger projects_guard_team_project_standing before update on public.projects
  for each row execute function private.guard_team_project_standing();
create trigger sidebar_sections_stamp_created_by before insert or update on public.sidebar_sections
  for each row execute function private.stamp_caller('created_by');
create trigger calendar_items_stamp_created_by before insert or update on public.calendar_items
  for each row execute function private.stamp_caller('created_by');
create trigger task_pipeline_ranks_stamp_set_by before insert or update on public.task_pipeline_ranks
  for each row execute function private.stamp_caller('set_by');
create trigger task_attachments_stamp_uploaded_by before insert or update on public.task_attachments
  for each row execute function private.stamp_caller('uploaded_by');

-- Privileges: every table is reachable, policies decide which rows. Columns that a member may
-- never change (profile role and organisation, organisation name) get no update grant at all.
grant select, insert, update, delete on all tables in schema public to anon, authenticated;
grant all on all tables in schema public to service_role, zelvor_admin;
grant usage, select on all sequences in schema public to anon, authenticated, service_role, zelvor_admin;

revoke insert, update, delete on public.profiles from anon, authenticated;
grant update (name, email, avatar, timezone,
  pref_comments, pref_status, pref_assignments, pref_projects, pref_trackers, pref_task_due_dates,
  email_comments, email_status, email_assignments, email_projects, email_trackers, email_task_due_dates,
  push_comments, push_status, push_assignments, push_projects, push_trackers, push_task_due_dates)
  on public.profiles to authenticated;

revoke insert, update, delete on public.organizations from anon, authenticated;
grant update (check_ins_enabled, check_ins_page_note, smart_filter_visibility)
  on public.organizations to authenticated;

revoke update on public.notifications from anon, authenticated;
grant update (read) on public.notifications to authenticated;

-- Row-level security on every table.
alter table public.organizations enable row level security;
alter table public.profiles enable row level security;
alter table public.projects enable row level security;
alter table public.tasks enable row level security;
alter table public.comments enable row level security;
alter table public.sidebar_sections enable row level security;
alter table public.calendar_items enable row level security;
alter table public.status_updates enable row level security;
alter table public.task_views enable row level security;
alter table public.task_pipeline_ranks enable row level security;
alter table public.task_pipeline_working enable row level security;
alter table public.check_ins enable row level security;
alter table public.check_in_updates enable row level security;
alter table public.cycle_trackers enable row level security;
alter table public.tracker_steps enable row level security;
alter table public.activity_log enable row level security;
alter table public.notifications enable row level security;
alter table public.task_attachments enable row level security;

-- The policies read the caller (auth.uid(), organisation, manager standing, visible projects)
-- through "(select ...)": PostgreSQL then evaluates each once per statement instead of once per
-- row. Rows that hang off a task are checked with one look-up of that task by its key.

-- organizations
create policy organizations_select on public.organizations for select to authenticated
  using (name = (select private.current_org()));
create policy organizations_update on public.organizations for update to authenticated
  using (name = (select private.current_org()) and (select private.is_manager()))
  with check (name = (select private.current_org()));

-- profiles
create policy profiles_select on public.profiles for select to authenticated
  using (
    id = (select auth.uid())
    or (organization_name is not null and organization_name = (select private.current_org()))
    or private.shares_project_with(id, organization_name)
  );
create policy profiles_update on public.profiles for update to authenticated
  using (id = (select auth.uid()))
  with check (id = (select auth.uid()));

-- projects
create policy projects_select on public.projects for select to authenticated
  using (private.project_visible_to(name, is_personal, member_ids, organization_name,
                                    (select auth.uid()), (select private.current_org())));
create policy projects_insert on public.projects for insert to authenticated
  with check (
    member_ids[1] = (select auth.uid())
    and case
      when private.is_personal_project(name, is_personal) then organization_name is null
      else organization_name = (select private.current_org()) and (select private.is_manager())
    end
  );
create policy projects_update on public.projects for update to authenticated
  using (
    case
      when private.is_personal_project(name, is_personal) then member_ids[1] = (select auth.uid())
      else organization_name = (select private.current_org())
        and ((select private.is_manager()) or (select auth.uid()) = any (member_ids))
    end
  )
  with check (
    case
      when private.is_personal_project(name, is_personal) then member_ids[1] = (select auth.uid())
      else organization_name = (select private.current_org())
    end
  );
create policy projects_delete on public.projects for delete to authenticated
  using (
    case
      when private.is_personal_project(name, is_personal) then member_ids[1] = (select auth.uid())
      else organization_name = (select private.current_org()) and (select private.is_manager())
    end
  );

-- tasks: whoever sees the project works on its tasks.
create policy tasks_select on public.tasks for select to authenticated
  using (project_id = any ((select private.visible_project_ids())::uuid[]));
create policy tasks_insert on public.tasks for insert to authenticated
  with check (project_id = any ((select private.visible_project_ids())::uuid[]));
create policy tasks_update on public.tasks for update to authenticated
  using (project_id = any ((select private.visible_project_ids())::uuid[]))
  with check (project_id = any ((select private.visible_project_ids())::uuid[]));
create policy tasks_delete on public.tasks for delete to authenticated
  using (project_id = any ((select private.visible_project_ids())::uuid[]));

-- comments
create policy comments_select on public.comments for select to authenticated
  using (
    (project_id is not null and project_id = any ((select private.visible_project_ids())::uuid[]))
    or (task_id is not null and exists (
      select 1 from public.tasks t
      where t.id = comments.task_id and t.project_id = any ((select private.visible_project_ids())::uuid[])))
  );
create policy comments_insert on public.comments for insert to authenticated
  with check (
    user_id = (select auth.uid())
    and (project_id is not null or task_id is not null)
    and (project_id is null or project_id = any ((select private.visible_project_ids())::uuid[]))
    and (task_id is null or exists (
      select 1 from public.tasks t
      where t.id = comments.task_id and t.project_id = any ((select private.visible_project_ids())::uuid[])))
  );
create policy comments_update on public.comments for update to authenticated
  using (user_id = (select auth.uid())) with check (user_id = (select auth.uid()));
create policy comments_delete on public.comments for delete to authenticated
  using (user_id = (select auth.uid()));

-- sidebar sections: read by the organisation, arranged by its managers.
create policy sidebar_sections_select on public.sidebar_sections for select to authenticated
  using (organization_name = (select private.current_org()));
create policy sidebar_sections_insert on public.sidebar_sections for insert to authenticated
  with check (organization_name = (select private.current_org()) and (select private.is_manager()));
create policy sidebar_sections_update on public.sidebar_sections for update to authenticated
  using (organization_name = (select private.current_org()) and (select private.is_manager()))
  with check (organization_name = (select private.current_org()));
create policy sidebar_sections_delete on public.sidebar_sections for delete to authenticated
  using (organization_name = (select private.current_org()) and (select private.is_manager()));

-- calendar items: workspace events belong to the organisation, project events to the project.
create policy calendar_items_select on public.calendar_items for select to authenticated
  using (
    case when project_id is not null then project_id = any ((select private.visible_project_ids())::uuid[])
         else organization_name = (select private.current_org()) end
  );
create policy calendar_items_insert on public.calendar_items for insert to authenticated
  with check (
    case when project_id is not null then project_id = any ((select private.visible_project_ids())::uuid[])
         else organization_name = (select private.current_org()) end
  );
create policy calendar_items_update on public.calendar_items for update to authenticated
  using (
    (created_by = (select auth.uid())
      or ((select private.is_manager())
        and coalesce(organization_name, (select private.current_org())) = (select private.current_org())))
    and case when project_id is not null then project_id = any ((select private.visible_project_ids())::uuid[])
             else organization_name = (select private.current_org()) end
  )
  with check (
    case when project_id is not null then project_id = any ((select private.visible_project_ids())::uuid[])
         else organization_name = (select private.current_org()) end
  );
create policy calendar_items_delete on public.calendar_items for delete to authenticated
  using (
    (created_by = (select auth.uid())
      or ((select private.is_manager())
        and coalesce(organization_name, (select private.current_org())) = (select private.current_org())))
    and case when project_id is not null then project_id = any ((select private.visible_project_ids())::uuid[])
             else organization_name = (select private.current_org()) end
  );

-- status updates: visible with their task or event; written by their author.
create policy status_updates_select on public.status_updates for select to authenticated
  using (
    (task_id is not null and exists (
      select 1 from public.tasks t
      where t.id = status_updates.task_id and t.project_id = any ((select private.visible_project_ids())::uuid[])))
    or (calendar_item_id is not null and private.can_see_calendar_item(calendar_item_id))
  );
create policy status_updates_insert on public.status_updates for insert to authenticated
  with check (
    user_id = (select auth.uid())
    and (task_id is not null or calendar_item_id is not null)
    and (task_id is null or exists (
      select 1 from public.tasks t
      where t.id = status_updates.task_id and t.project_id = any ((select private.visible_project_ids())::uuid[])))
    and (calendar_item_id is null or private.can_see_calendar_item(calendar_item_id))
  );
create policy status_updates_update on public.status_updates for update to authenticated
  using (user_id = (select auth.uid())) with check (user_id = (select auth.uid()));
create policy status_updates_delete on public.status_updates for delete to authenticated
  using (user_id = (select auth.uid()));

-- task views: one's own read marks only.
create policy task_views_select on public.task_views for select to authenticated
  using (user_id = (select auth.uid()));
create policy task_views_insert on public.task_views for insert to authenticated
  with check (
    user_id = (select auth.uid())
    and exists (
      select 1 from public.tasks t
      where t.id = task_views.task_id and t.project_id = any ((select private.visible_project_ids())::uuid[]))
  );
create policy task_views_update on public.task_views for update to authenticated
  using (user_id = (select auth.uid()))
  with check (
    user_id = (select auth.uid())
    and exists (
      select 1 from public.tasks t
      where t.id = task_views.task_id and t.project_id = any ((select private.visible_project_ids())::uuid[]))
  );
create policy task_views_delete on public.task_views for delete to authenticated
  using (user_id = (select auth.uid()));

-- pipeline ranks: seen by everyone who sees the task; managers fill their colleagues' pipelines.
create policy task_pipeline_ranks_select on public.task_pipeline_ranks for select to authenticated
  using (exists (
    select 1 from public.tasks t
    where t.id = task_pipeline_ranks.task_id and t.project_id = any ((select private.visible_project_ids())::uuid[])));
create policy task_pipeline_ranks_insert on public.task_pipeline_ranks for insert to authenticated
  with check (private.manages_project(private.task_project(task_id)) and private.is_org_member(user_id));
create policy task_pipeline_ranks_update on public.task_pipeline_ranks for update to authenticated
  using (private.manages_project(private.task_project(task_id)))
  with check (private.manages_project(private.task_project(task_id)) and private.is_org_member(user_id));
create policy task_pipeline_ranks_delete on public.task_pipeline_ranks for delete to authenticated
  using (private.manages_project(private.task_project(task_id)));

-- working marks: everyone sees them, each person sets only their own.
create policy task_pipeline_working_select on public.task_pipeline_working for select to authenticated
  using (exists (
    select 1 from public.tasks t
    where t.id = task_pipeline_working.task_id and t.project_id = any ((select private.visible_project_ids())::uuid[])));
create policy task_pipeline_working_insert on public.task_pipeline_working for insert to authenticated
  with check (
    user_id = (select auth.uid())
    and exists (
      select 1 from public.tasks t
      where t.id = task_pipeline_working.task_id and t.project_id = any ((select private.visible_project_ids())::uuid[]))
  );
create policy task_pipeline_working_update on public.task_pipeline_working for update to authenticated
  using (user_id = (select auth.uid()))
  with check (
    user_id = (select auth.uid())
    and exists (
      select 1 from public.tasks t
      where t.id = task_pipeline_working.task_id and t.project_id = any ((select private.visible_project_ids())::uuid[]))
  );
create policy task_pipeline_working_delete on public.task_pipeline_working for delete to authenticated
  using (user_id = (select auth.uid()));

-- check-ins: shared with the organisation, written by their author.
create policy check_ins_select on public.check_ins for select to authenticated
  using (organization_name = (select private.current_org()));
create policy check_ins_insert on public.check_ins for insert to authenticated
  with check (user_id = (select auth.uid()) and organization_name = (select private.current_org()));
create policy check_ins_update on public.check_ins for update to authenticated
  using (user_id = (select auth.uid()))
  with check (user_id = (select auth.uid()) and organization_name = (select private.current_org()));
create policy check_ins_delete on public.check_ins for delete to authenticated
  using (user_id = (select auth.uid()));

create policy check_in_updates_select on public.check_in_updates for select to authenticated
  using (exists (select 1 from public.check_ins c where c.id = check_in_id));
create policy check_in_updates_insert on public.check_in_updates for insert to authenticated
  with check (
    user_id = (select auth.uid())
    and exists (select 1 from public.check_ins c where c.id = check_in_id and c.user_id = (select auth.uid()))
  );
create policy check_in_updates_update on public.check_in_updates for update to authenticated
  using (user_id = (select auth.uid())) with check (user_id = (select auth.uid()));
create policy check_in_updates_delete on public.check_in_updates for delete to authenticated
  using (user_id = (select auth.uid()));

-- cycle trackers and milestones: part of the project.
create policy cycle_trackers_select on public.cycle_trackers for select to authenticated
  using (project_id = any ((select private.visible_project_ids())::uuid[]));
create policy cycle_trackers_insert on public.cycle_trackers for insert to authenticated
  with check (project_id = any ((select private.visible_project_ids())::uuid[]));
create policy cycle_trackers_update on public.cycle_trackers for update to authenticated
  using (project_id = any ((select private.visible_project_ids())::uuid[]))
  with check (project_id = any ((select private.visible_project_ids())::uuid[]));
create policy cycle_trackers_delete on public.cycle_trackers for delete to authenticated
  using (project_id = any ((select private.visible_project_ids())::uuid[]));

create policy tracker_steps_select on public.tracker_steps for select to authenticated
  using (project_id = any ((select private.visible_project_ids())::uuid[]));
create policy tracker_steps_insert on public.tracker_steps for insert to authenticated
  with check (project_id = any ((select private.visible_project_ids())::uuid[]));
create policy tracker_steps_update on public.tracker_steps for update to authenticated
  using (project_id = any ((select private.visible_project_ids())::uuid[]))
  with check (project_id = any ((select private.visible_project_ids())::uuid[]));
create policy tracker_steps_delete on public.tracker_steps for delete to authenticated
  using (project_id = any ((select private.visible_project_ids())::uuid[]));

-- activity log: written as oneself, read across the organisation, never rewritten. One's own
-- entries are settled without calling the function.
create policy activity_log_select on public.activity_log for select to authenticated
  using (user_id = (select auth.uid()) or private.can_see_activity(user_id, target_type, target_id));
create policy activity_log_insert on public.activity_log for insert to authenticated
  with check (user_id = (select auth.uid()));

-- notifications: created by the server only; the recipient reads them and flips "read".
create policy notifications_select on public.notifications for select to authenticated
  using (user_id = (select auth.uid()));
create policy notifications_update on public.notifications for update to authenticated
  using (user_id = (select auth.uid())) with check (user_id = (select auth.uid()));
create policy notifications_delete on public.notifications for delete to authenticated
  using (user_id = (select auth.uid()));

-- attachments: visible with the task; removed by the uploader or a manager of the project.
create policy task_attachments_select on public.task_attachments for select to authenticated
  using (exists (
    select 1 from public.tasks t
    where t.id = task_attachments.task_id and t.project_id = any ((select private.visible_project_ids())::uuid[])));
create policy task_attachments_insert on public.task_attachments for insert to authenticated
  with check (exists (
    select 1 from public.tasks t
    where t.id = task_attachments.task_id and t.project_id = any ((select private.visible_project_ids())::uuid[])));
create policy task_attachments_delete on public.task_attachments for delete to authenticated
  using (
    exists (
      select 1 from public.tasks t
      where t.id = task_attachments.task_id and t.project_id = any ((select private.visible_project_ids())::uuid[]))
    and (uploaded_by = (select auth.uid()) or private.manages_project(private.task_project(task_id)))
  );
