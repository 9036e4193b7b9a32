-- Files of deleted tasks. Clients delete a task's rows first and remove its files after the delete
-- is confirmed, so a refused delete never destroys files. By then the task is gone and the usual
-- "can see the task" rule no longer holds: remember who deleted each task (directly or through
-- its project) and let that person remove the files left under the task's folder.

create table if not exists private.deleted_task_folders (
  task_id uuid primary key,
  deleted_by uuid not null,
  deleted_at timestamptz not null default now()
);
revoke all on private.deleted_task_folders from public;

create or replace function private.remember_deleted_task_folder() returns trigger
language plpgsql security definer
set search_path = public, pg_temp
as $$
begin
  if auth.uid() is not null then
    insert into private.deleted_task_folders (task_id, deleted_by)
    values (old.id, auth.uid())
    on conflict (task_id) do update set deleted_by = excluded.deleted_by, deleted_at = now();
  end if;
  return old;
end
$$;

drop trigger if exists tasks_remember_deleted_folder on public.tasks;
create trigger tasks_remember_deleted_folder
  after delete on public.tasks
  for each row execute function private.remember_deleted_task_folder();

create or replace function private.deleted_task_folder_of_caller(p_task_id uuid) returns boolean
language sql stable security definer
set search_path = public, pg_temp
as $$
  select exists (
    select 1 from private.deleted_task_folders d
    where d.task_id = p_task_id and d.deleted_by = auth.uid()
  ) and not exists (select 1 from public.tasks t where t.id = p_task_id)
$$;
grant execute on function private.deleted_task_folder_of_caller(uuid) to authenticated, service_role, zelvor_admin;

drop policy if exists task_attachments_remove on storage.objects;
create policy task_attachments_remove on storage.objects for delete to authenticated
  using (
    bucket_id = 'task-attachments'
    and (
      (private.can_see_task(private.attachment_task_id(name))
        and (owner = auth.uid() or private.manages_project(private.task_project(private.attachment_task_id(name)))))
      or private.deleted_task_folder_of_caller(private.attachment_task_id(name))
    )
  );

-- Removing rows reads them first, so the person who deleted the task must still see its files.
drop policy if exists task_attachments_read_deleted on storage.objects;
create policy task_attachments_read_deleted on storage.objects for select to authenticated
  using (bucket_id = 'task-attachments' and private.deleted_task_folder_of_caller(private.attachment_task_id(name)));
