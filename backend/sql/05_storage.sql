-- Object storage metadata. The gateway keeps the bytes on disk and runs every insert, select and
-- delete of storage.objects under the caller's role, so these policies decide who may do what.
set search_path to public, extensions;

create schema if not exists storage;
grant usage on schema storage to anon, authenticated, service_role, zelvor_admin;

create table storage.buckets (
  id text primary key,
  name text not null unique,
  owner uuid,
  public boolean not null default false,
  file_size_limit bigint,
  allowed_mime_types text[],
  created_at timestamptz not null default now(),
  updated_at timestamptz not null default now()
);

create table storage.objects (
  id uuid primary key default gen_random_uuid(),
  bucket_id text not null references storage.buckets (id),
  name text not null,
  owner uuid default auth.uid(),
  metadata jsonb,
  created_at timestamptz not null default now(),
  updated_at timestamptz not null default now(),
  last_accessed_at timestamptz not null default now(),
  constraint objects_bucket_id_name_key unique (bucket_id, name)
);

-- Path helpers: "a/b/c.png" has the folders {a, b}, the file name "c.png" and the extension "png".
create or replace function storage.foldername(name text) returns text[]
language sql immutable
as $$
  select (string_to_array(name, '/'))[1:greatest(cardinality(string_to_array(name, '/')) - 1, 0)]
$$;

create or replace function storage.filename(name text) returns text
language sql immutable
as $$
  select (string_to_array(name, '/'))[cardinality(string_to_array(name, '/'))]
$$;

create or replace function storage.extension(name text) returns text
language sql immutable
as $$
  select case when storage.filename(name) like '%.%'
              then (string_to_array(storage.filename(name), '.'))[cardinality(string_to_array(storage.filename(name), '.'))]
              else '' end
$$;

grant execute on function storage.foldername(text), storage.filename(text), storage.extension(text)
  to anon, authenticated, service_role, zelvor_admin;

-- The owner of an object is whoever uploaded it; the request cannot claim someone else.
create trigger objects_stamp_owner before insert or update on storage.objects
  for each row execute function private.stamp_caller('owner');

grant select on storage.buckets to anon, authenticated;
grant select, insert, update, delete on storage.objects to anon, authenticated;
grant all on all tables in schema storage to service_role, zelvor_admin;

alter table storage.buckets enable row level security;
alter table storage.objects enable row level security;

create policy buckets_read on storage.buckets for select to anon, authenticated using (true);

insert into storage.buckets (id, name, public, file_size_limit, allowed_mime_types) values
  ('task-attachments', 'task-attachments', false, 6291456, array[
    'image/jpeg', 'image/png', 'image/webp', 'image/gif', 'image/heic', 'image/heif',
    'application/pdf', 'application/msword',
    'application/vnd.openxmlformats-officedocument.wordprocessingml.document',
    'application/vnd.ms-excel',
    'application/vnd.openxmlformats-officedocument.spreadsheetml.sheet',
    'text/plain', 'text/csv', 'application/zip']),
  ('avatars', 'avatars', true, 1048576, array['image/jpeg', 'image/png', 'image/gif', 'image/webp']);

-- The task an attachment path belongs to: "<task id>/<attachment id>.<ext>", ids in lower case.
create or replace function private.attachment_task_id(p_name text) returns uuid
language sql immutable
as $$
  select case
    when p_name ~ '^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}/[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\.[^/.]+$'
    then split_part(p_name, '/', 1)::uuid
  end
$$;
grant execute on function private.attachment_task_id(text) to anon, authenticated, service_role, zelvor_admin;

-- task-attachments: people who see the task read and add files; the uploader or a manager of the
-- project removes them.
create policy task_attachments_read on storage.objects for select to authenticated
  using (bucket_id = 'task-attachments' and private.can_see_task(private.attachment_task_id(name)));
create policy task_attachments_write on storage.objects for insert to authenticated
  with check (bucket_id = 'task-attachments' and private.can_see_task(private.attachment_task_id(name)));
create policy task_attachments_remove on storage.objects for delete to authenticated
  using (
    bucket_id = 'task-attachments'
    and private.can_see_task(private.attachment_task_id(name))
    and (owner = auth.uid() or private.manages_project(private.task_project(private.attachment_task_id(name))))
  );

-- avatars: anyone may read; a user writes only under the folder named by their own id.
create policy avatars_read on storage.objects for select to anon, authenticated
  using (bucket_id = 'avatars');
create policy avatars_write on storage.objects for insert to authenticated
  with check (bucket_id = 'avatars' and (storage.foldername(name))[1] = auth.uid()::text);
create policy avatars_update on storage.objects for update to authenticated
  using (bucket_id = 'avatars' and (storage.foldername(name))[1] = auth.uid()::text)
  with check (bucket_id = 'avatars' and (storage.foldername(name))[1] = auth.uid()::text);
create policy avatars_remove on storage.objects for delete to authenticated
  using (bucket_id = 'avatars' and (storage.foldername(name))[1] = auth.uid()::text);
