-- Storage metadata policies: task attachments follow the task, avatars are public but personal.

do $$
declare
  team_path text := lower(pg_temp.id('team_task')::text) || '/' || gen_random_uuid() || '.pdf';
  personal_path text := lower(pg_temp.id('personal_task')::text) || '/' || gen_random_uuid() || '.png';
begin
  perform pg_temp.act_as('member');
  insert into storage.objects (bucket_id, name, owner) values ('task-attachments', team_path, pg_temp.id('pm'));
  perform pg_temp.expect_eq((select owner from storage.objects where name = team_path), pg_temp.id('member'),
    'the uploader owns the object, whatever the request claimed');
  insert into storage.objects (bucket_id, name) values ('task-attachments', personal_path);
  perform pg_temp.expect_error(format('insert into storage.objects (bucket_id, name) values (%L, %L)', 'task-attachments', upper(team_path)),
    '42501', 'an attachment path must use lower-case ids');
  perform pg_temp.expect_error(format('insert into storage.objects (bucket_id, name) values (%L, %L)', 'task-attachments',
      lower(pg_temp.id('team_task')::text) || '/../' || gen_random_uuid() || '.pdf'),
    '42501', 'an attachment path must have the task/attachment form');
  perform pg_temp.expect_error(format('insert into storage.objects (bucket_id, name) values (%L, %L)', 'task-attachments',
      lower(pg_temp.id('other_task')::text) || '/' || gen_random_uuid() || '.pdf'),
    '42501', 'files cannot be attached to a task one cannot see');

  perform pg_temp.act_as('member2');
  perform pg_temp.expect_eq(pg_temp.count_of($q$select 1 from storage.objects where bucket_id = 'task-attachments'$q$), 1::bigint,
    'a colleague sees the team task''s file but not the personal one');
  perform pg_temp.expect_eq(pg_temp.affected(format('delete from storage.objects where name = %L', team_path)), 0::bigint,
    'a colleague cannot remove someone else''s file');
  perform pg_temp.act_as('outsider');
  perform pg_temp.expect_eq(pg_temp.count_of($q$select 1 from storage.objects where bucket_id = 'task-attachments'$q$), 0::bigint,
    'an outsider sees no files');
  perform pg_temp.act_as('pm');
  perform pg_temp.expect_eq(pg_temp.affected(format('delete from storage.objects where name = %L', team_path)), 1::bigint,
    'a manager of the project removes the file');
end
$$;

do $$
declare
  own_path text := lower(pg_temp.id('member')::text) || '/avatar.png';
begin
  perform pg_temp.act_as('member');
  insert into storage.objects (bucket_id, name) values ('avatars', own_path);
  insert into storage.objects (bucket_id, name) values ('avatars', own_path)
    on conflict (bucket_id, name) do update set updated_at = now();
  perform pg_temp.expect_error(format('insert into storage.objects (bucket_id, name) values (%L, %L)', 'avatars',
      lower(pg_temp.id('member2')::text) || '/avatar.png'),
    '42501', 'nobody writes an avatar under someone else''s id');

  perform pg_temp.act_as('member2');
  perform pg_temp.expect_eq(pg_temp.affected(format('delete from storage.objects where name = %L', own_path)), 0::bigint,
    'nobody removes someone else''s avatar');

  perform pg_temp.act_as(null);
  perform set_config('role', 'anon', true);
  perform pg_temp.expect_eq(pg_temp.count_of($q$select 1 from storage.objects where bucket_id = 'avatars'$q$), 1::bigint,
    'avatars are readable without signing in');
  perform pg_temp.expect_eq(pg_temp.count_of($q$select 1 from storage.buckets$q$), 2::bigint, 'both buckets are listed');
end
$$;

do $$
begin
  perform pg_temp.expect_eq(storage.foldername('a/b/c.png'), array['a', 'b'], 'foldername');
  perform pg_temp.expect_eq(storage.filename('a/b/c.png'), 'c.png', 'filename');
  perform pg_temp.expect_eq(storage.extension('a/b/c.tar.gz'), 'gz', 'extension');
  perform pg_temp.expect_eq(storage.extension('a/b/README'), '', 'no extension');
end
$$;

-- Files outlive their task only until the person who deleted the task removes them.
do $$
declare
  doomed uuid := gen_random_uuid();
  doomed_path text := lower(doomed::text) || '/' || gen_random_uuid() || '.pdf';
begin
  perform pg_temp.act_as('member');
  insert into tasks (id, title, project_id) values (doomed, 'Doomed', pg_temp.id('team'));
  perform pg_temp.act_as('member2');
  insert into storage.objects (bucket_id, name) values ('task-attachments', doomed_path);
  perform pg_temp.act_as('member');
  perform pg_temp.expect_eq(pg_temp.affected(format('delete from tasks where id = %L', doomed)), 1::bigint,
    'a member deletes a team task');

  perform pg_temp.act_as('member2');
  perform pg_temp.expect_eq(pg_temp.affected(format('delete from storage.objects where name = %L', doomed_path)), 0::bigint,
    'only the person who deleted the task removes its files afterwards');
  perform pg_temp.act_as('outsider');
  perform pg_temp.expect_eq(pg_temp.affected(format('delete from storage.objects where name = %L', doomed_path)), 0::bigint,
    'an outsider cannot remove the files of a deleted task');
  perform pg_temp.act_as('member');
  perform pg_temp.expect_eq(pg_temp.affected(format('delete from storage.objects where name = %L', doomed_path)), 1::bigint,
    'the person who deleted the task removes the files it left');
end
$$;
