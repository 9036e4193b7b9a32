-- Unique keys the client recognises by name, upsert targets, and cascades.

-- One personal task bucket per owner; personal project names unique per owner.
do $$
declare
  message text;
begin
  perform pg_temp.act_as('member2');
  message := pg_temp.expect_error(
    $q$insert into projects (name, member_ids, is_personal) values ('__personal__', array[auth.uid()], true)$q$,
    '23505', 'a second task bucket of the same owner is refused');
  perform pg_temp.expect(message like '%uniq_personal_task_bucket_per_owner%', 'the refusal names uniq_personal_task_bucket_per_owner');

  perform pg_temp.act_as('member');
  insert into projects (name, member_ids, is_personal) values ('__personal__', array[auth.uid()], true);
  message := pg_temp.expect_error(
    $q$insert into projects (name, member_ids, is_personal) values ('Mel Private', array[auth.uid()], true)$q$,
    '23505', 'a second personal project of the same name is refused');
  perform pg_temp.expect(message like '%uniq_personal_project_name_per_owner%', 'the refusal names uniq_personal_project_name_per_owner');

  perform pg_temp.act_as('member2');
  insert into projects (name, member_ids, is_personal) values ('Mel Private', array[auth.uid()], true);
  perform pg_temp.act_as('pm');
  insert into projects (name, member_ids, organization_name) values ('Launch', array[auth.uid()], 'Acme');
end
$$;

-- Upserts on the conflict targets the client names overwrite the existing row.
do $$
declare
  first_set timestamptz;
begin
  perform pg_temp.act_as('member');
  insert into task_views (user_id, task_id, last_read_at) values (auth.uid(), pg_temp.id('team_task'), '2030-01-01Z');
  insert into task_views (user_id, task_id, last_read_at) values (auth.uid(), pg_temp.id('team_task'), '2030-02-01Z')
    on conflict (user_id, task_id) do update set last_read_at = excluded.last_read_at;
  perform pg_temp.expect_eq((select last_read_at from task_views where task_id = pg_temp.id('team_task')), '2030-02-01Z'::timestamptz,
    'a task view upsert on "user_id,task_id" overwrites');

  insert into task_pipeline_working (task_id, user_id, working_until) values (pg_temp.id('team_task'), auth.uid(), now() + interval '1 hour')
    returning set_at into first_set;
  insert into task_pipeline_working (task_id, user_id, working_until) values (pg_temp.id('team_task'), auth.uid(), now() + interval '2 hours')
    on conflict (task_id, user_id) do update set working_until = excluded.working_until;
  perform pg_temp.expect_eq((select working_until from task_pipeline_working where task_id = pg_temp.id('team_task')), now() + interval '2 hours',
    'a working upsert on "task_id,user_id" overwrites');
  perform pg_temp.expect((select working_until > set_at from task_pipeline_working where task_id = pg_temp.id('team_task')),
    'the mark holds beyond its setting time');

  perform pg_temp.act_as('pm');
  insert into task_pipeline_ranks (task_id, user_id, position) values (pg_temp.id('team_task'), pg_temp.id('member'), 1024);
  insert into task_pipeline_ranks (task_id, user_id, position) values (pg_temp.id('team_task'), pg_temp.id('member'), 2048)
    on conflict (task_id, user_id) do update set position = excluded.position;
  perform pg_temp.expect_eq((select position from task_pipeline_ranks where task_id = pg_temp.id('team_task')), 2048::float8,
    'a rank upsert on "task_id,user_id" overwrites');
end
$$;

-- Follow-ups embed under their check-in through a foreign key.
do $$
begin
  perform pg_temp.expect(exists (
    select 1 from pg_constraint
     where contype = 'f' and conrelid = 'public.check_in_updates'::regclass and confrelid = 'public.check_ins'::regclass),
    'check_in_updates refers to check_ins');
end
$$;

-- Deleting a task, a check-in or a project takes what hangs off it along.
do $$
declare
  check_in uuid;
  event uuid;
begin
  perform pg_temp.act_as(null);
  insert into status_updates (task_id, user_id, message) values (pg_temp.id('team_task'), pg_temp.id('member'), 'going');
  insert into task_views (user_id, task_id) values (pg_temp.id('pm'), pg_temp.id('team_task'));
  insert into task_attachments (task_id, uploaded_by, original_name, storage_path, mime_type, size_bytes)
  values (pg_temp.id('team_task'), pg_temp.id('member'), 'a.txt', 'x/y.txt', 'text/plain', 3);
  insert into comments (task_id, user_id, content) values (pg_temp.id('team_task'), pg_temp.id('member'), 'on the task');
  insert into notifications (user_id, message, task_id) values (pg_temp.id('member'), 'about the task', pg_temp.id('team_task'));
  insert into check_ins (user_id, organization_name, message, local_calendar_date)
  values (pg_temp.id('member'), 'Acme', 'today', current_date) returning id into check_in;
  insert into check_in_updates (check_in_id, user_id, message) values (check_in, pg_temp.id('member'), 'later');
  insert into calendar_items (project_id, organization_name, title, start_date, created_by)
  values (pg_temp.id('team'), 'Acme', 'Review', '2030-01-01', pg_temp.id('pm')) returning id into event;
  insert into tracker_steps (project_id, title) values (pg_temp.id('team'), 'Milestone');

  delete from tasks where id = pg_temp.id('team_task');
  perform pg_temp.expect_eq(
    pg_temp.count_of(format($q$select 1 from status_updates where task_id = %1$L union all select 1 from task_views where task_id = %1$L
                             union all select 1 from task_pipeline_ranks where task_id = %1$L union all select 1 from task_pipeline_working where task_id = %1$L
                             union all select 1 from task_attachments where task_id = %1$L union all select 1 from comments where task_id = %1$L
                             union all select 1 from notifications where task_id = %1$L$q$, pg_temp.id('team_task'))),
    0::bigint, 'a deleted task takes its updates, views, ranks, working marks, attachments, comments and notifications');

  delete from check_ins where id = check_in;
  perform pg_temp.expect_eq(pg_temp.count_of(format('select 1 from check_in_updates where check_in_id = %L', check_in)), 0::bigint,
    'a deleted check-in takes its follow-ups');

  delete from projects where id = pg_temp.id('team');
  perform pg_temp.expect_eq(pg_temp.count_of(format($q$select 1 from tasks where project_id = %1$L union all select 1 from calendar_items where project_id = %1$L
                                                  union all select 1 from tracker_steps where project_id = %1$L$q$, pg_temp.id('team'))),
    0::bigint, 'a deleted project takes its tasks, events and milestones');
end
$$;

-- Rows keep the shapes the client decodes: enumerations are checked.
do $$
begin
  perform pg_temp.act_as(null);
  perform pg_temp.expect_error($q$update profiles set role = 'PM' where name = 'Pat Manager'$q$, '23514', 'a role outside pm/member is refused');
  perform pg_temp.expect_error(format('update tasks set recurrence_frequency = %L where id = %L', 'Weekly', pg_temp.id('other_task')), '23514',
    'a repeat outside the five frequencies is refused');
  perform pg_temp.expect_error(format('insert into activity_log (user_id, action, target_type, target_id, target_name) values (%L, %L, %L, %L, %L)',
      pg_temp.id('pm'), 'x', 'comment', gen_random_uuid(), 'x'), '23514', 'an activity target outside task/project/user is refused');
end
$$;
