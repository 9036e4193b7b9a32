-- The remote procedures and the server-side rules behind them.

-- complete_task on a one-off task: completed by the caller, no next occurrence, pipeline cleared.
do $$
declare
  result jsonb;
begin
  perform pg_temp.act_as(null);
  update tasks set pipeline_position = 5, pipeline_added_by = pg_temp.id('pm'), pipeline_added_at = now()
   where id = pg_temp.id('team_task');
  perform pg_temp.act_as('member');
  result := complete_task(pg_temp.id('team_task'));
  perform pg_temp.expect_eq(result ? 'next_task_created', true, 'the result always carries next_task_created');
  perform pg_temp.expect_eq(result -> 'next_task_created', 'false'::jsonb, 'a one-off task has no next occurrence');
  perform pg_temp.expect_eq(result -> 'next_task', 'null'::jsonb, 'next_task is null');
  perform pg_temp.expect_eq(result #>> '{task,is_completed}', 'true', 'the task is completed');
  perform pg_temp.expect_eq((result #>> '{task,completed_by}')::uuid, pg_temp.id('member'), 'the completer is the caller');
  perform pg_temp.expect(result #>> '{task,completed_at}' is not null, 'the completion time is set');
  perform pg_temp.expect_eq(result -> 'task' -> 'pipeline_position', 'null'::jsonb, 'a completed task leaves the pipeline');

  -- Reopening with a plain update forgets the completion.
  perform pg_temp.expect_eq(pg_temp.affected(format('update tasks set is_completed = false, completed_at = null where id = %L', pg_temp.id('team_task'))), 1::bigint,
    'the task is reopened');
  perform pg_temp.expect_eq((select completed_by from tasks where id = pg_temp.id('team_task')), null::uuid, 'reopening clears the completer');

  perform pg_temp.act_as('outsider');
  perform pg_temp.expect_error(format('select complete_task(%L)', pg_temp.id('team_task')), 'P0002',
    'an outsider cannot complete a task they cannot see');
end
$$;

-- complete_task on a recurring task creates exactly one next occurrence.
do $$
declare
  recurring uuid;
  first_result jsonb;
  second_result jsonb;
  next_task jsonb;
begin
  perform pg_temp.act_as('member');
  insert into tasks (title, project_id, assignee_ids, is_priority, position, notes, description, subtasks,
                     due_date, due_on, recurrence_frequency)
  values ('Water the plants', pg_temp.id('team'), array[pg_temp.id('member'), pg_temp.id('pm')], true, 7, 'Both floors', '[]',
          '[{"text":"Upstairs","done":true,"completedByUserId":"A0000000-0000-4000-8000-000000000002"},{"text":"Downstairs","done":false}]',
          date_trunc('day', now()) + interval '2 days 9 hours', (now() + interval '2 days')::date, 'weekly')
  returning id into recurring;

  first_result := complete_task(recurring);
  next_task := first_result -> 'next_task';
  perform pg_temp.expect_eq(first_result -> 'next_task_created', 'true'::jsonb, 'a recurring task gets a next occurrence');
  perform pg_temp.expect_eq((next_task ->> 'due_date')::timestamptz, date_trunc('day', now()) + interval '9 days 9 hours',
    'a weekly task comes back seven days after its due date');
  perform pg_temp.expect_eq((next_task ->> 'due_on')::date, (now() + interval '9 days')::date, 'the due day follows the due date');
  perform pg_temp.expect_eq(next_task ->> 'is_completed', 'false', 'the next occurrence is open');
  perform pg_temp.expect_eq(next_task ->> 'recurrence_frequency', 'weekly', 'the next occurrence repeats the same way');
  perform pg_temp.expect_eq(next_task -> 'assignee_ids', to_jsonb(array[pg_temp.id('member'), pg_temp.id('pm')]), 'the assignees carry over');
  perform pg_temp.expect_eq((next_task ->> 'recurrence_source_task_id')::uuid, recurring, 'the next occurrence names its source');
  perform pg_temp.expect_eq(next_task ->> 'recurrence_series_id', first_result #>> '{task,recurrence_series_id}', 'both occurrences share the series');
  perform pg_temp.expect(next_task ->> 'recurrence_series_id' is not null, 'the series has an id');
  perform pg_temp.expect_eq((next_task ->> 'subtasks')::jsonb,
    '[{"text":"Upstairs","done":false},{"text":"Downstairs","done":false}]'::jsonb, 'the checklist starts over');
  perform pg_temp.expect_eq(next_task ->> 'notes', 'Both floors', 'the notes carry over');

  -- Completing again (a retry) does not create a second occurrence.
  second_result := complete_task(recurring);
  perform pg_temp.expect_eq(second_result -> 'next_task_created', 'false'::jsonb, 'a repeated completion creates nothing');
  perform pg_temp.expect_eq(second_result #>> '{next_task,id}', next_task ->> 'id', 'a repeated completion reports the existing occurrence');
  perform pg_temp.expect_eq(pg_temp.count_of(format('select 1 from tasks where recurrence_source_task_id = %L', recurring)), 1::bigint,
    'exactly one next occurrence exists');
end
$$;

-- The next due date: never already overdue, and anchored so month ends are kept.
do $$
begin
  perform pg_temp.act_as(null);
  perform pg_temp.expect_eq(private.next_due_date('2025-01-31 10:00Z', '2025-01-31 10:00Z', 'monthly', '2025-01-15Z'), '2025-02-28 10:00Z'::timestamptz,
    'a task due on the 31st comes back on the last day of February');
  perform pg_temp.expect_eq(private.next_due_date('2025-02-28 10:00Z', '2025-01-31 10:00Z', 'monthly', '2025-02-01Z'), '2025-03-31 10:00Z'::timestamptz,
    'and on the 31st of March after that');
  perform pg_temp.expect_eq(private.next_due_date('2025-01-01 09:00Z', null, 'daily', '2025-01-05 12:00Z'), '2025-01-06 09:00Z'::timestamptz,
    'an overdue daily task comes back on the next day still ahead');
  perform pg_temp.expect_eq(private.next_due_date('2025-01-06 09:00Z', null, 'biweekly', '2025-01-01Z'), '2025-01-20 09:00Z'::timestamptz,
    'a biweekly task comes back fourteen days later');
  perform pg_temp.expect_eq(private.next_due_date('2024-02-29 09:00Z', null, 'yearly', '2024-01-01Z'), '2025-02-28 09:00Z'::timestamptz,
    'a yearly task due on 29 February comes back on 28 February');
  perform pg_temp.expect_eq(private.next_due_date('2025-02-28 09:00Z', '2024-02-29 09:00Z', 'yearly', '2025-01-01Z'), '2026-02-28 09:00Z'::timestamptz,
    'and again on 28 February the year after');
  perform pg_temp.expect_eq(private.next_due_date('2025-03-12 10:00Z', '2025-01-31 10:00Z', 'monthly', '2025-03-01Z'), '2025-04-12 10:00Z'::timestamptz,
    'a monthly task moved to another day repeats from the new day');
  perform pg_temp.expect_eq(private.next_due_date('2025-01-08 10:00Z', '2025-01-06 10:00Z', 'weekly', '2025-01-01Z'), '2025-01-15 10:00Z'::timestamptz,
    'a weekly task moved to another weekday repeats from the new day');
end
$$;

-- create_task_in_pipeline_lane: a manager creates a task straight into a member's lane.
do $$
declare
  result jsonb;
begin
  perform pg_temp.act_as(null);
  insert into task_pipeline_ranks (task_id, user_id, position) values (pg_temp.id('team_task'), pg_temp.id('member'), 4096);

  perform pg_temp.act_as('pm');
  result := create_task_in_pipeline_lane(p_project_id => pg_temp.id('team'), p_title => '  Draft the brief  ',
                                         p_target_user_id => pg_temp.id('member'));
  perform pg_temp.expect_eq(result #>> '{task,title}', 'Draft the brief', 'the title is trimmed');
  perform pg_temp.expect_eq(result #> '{task,assignee_ids}', to_jsonb(array[pg_temp.id('member')]), 'the task is assigned to the lane owner alone');
  perform pg_temp.expect_eq(result #>> '{task,is_completed}', 'false', 'the task is open');
  perform pg_temp.expect(result #>> '{task,position}' is not null, 'the task has a position');
  perform pg_temp.expect_eq(result #>> '{rank,task_id}', result #>> '{task,id}', 'the rank is the new task''s');
  perform pg_temp.expect_eq((result #>> '{rank,user_id}')::uuid, pg_temp.id('member'), 'the rank is in the owner''s lane');
  perform pg_temp.expect_eq((result #>> '{rank,position}')::float8, 5120::float8, 'the rank goes to the end of the lane');
  perform pg_temp.expect(result #>> '{rank,set_at}' is not null, 'the rank has a time');

  result := create_task_in_pipeline_lane(pg_temp.id('team'), 'Dated', pg_temp.id('member'), '2030-05-01 08:00Z', '2030-05-01', 'note', 'daily');
  perform pg_temp.expect_eq(result #>> '{task,recurrence_frequency}', 'daily', 'the repeat is stored');
  perform pg_temp.expect_eq(result #>> '{task,due_on}', '2030-05-01', 'the due day is stored');

  perform pg_temp.expect_error(format('select create_task_in_pipeline_lane(%L, %L, %L)', pg_temp.id('team'), 'x', pg_temp.id('outsider')),
    '22023', 'the lane owner must be in the organisation');
  perform pg_temp.expect_error(format('select create_task_in_pipeline_lane(%L, %L, %L)', pg_temp.id('team'), '   ', pg_temp.id('member')),
    '22023', 'a blank title is refused');
  perform pg_temp.act_as('member');
  perform pg_temp.expect_error(format('select create_task_in_pipeline_lane(%L, %L, %L)', pg_temp.id('team'), 'x', pg_temp.id('member2')),
    '42501', 'a member cannot fill pipelines');
end
$$;

-- add_project_member and remove_project_member.
do $$
declare
  result jsonb;
  open_assigned bigint;
begin
  perform pg_temp.act_as('pm');
  result := add_project_member(pg_temp.id('team'), pg_temp.id('member2'));
  perform pg_temp.expect_eq(result -> 'changed', 'true'::jsonb, 'adding a new member changes the project');
  perform pg_temp.expect_eq(result -> 'member_ids', to_jsonb(array[pg_temp.id('pm'), pg_temp.id('member'), pg_temp.id('member2')]),
    'the new member is appended');
  perform pg_temp.expect_eq((result ->> 'project_id')::uuid, pg_temp.id('team'), 'the result names the project');
  perform pg_temp.expect_eq((result ->> 'user_id')::uuid, pg_temp.id('member2'), 'the result names the person');
  result := add_project_member(pg_temp.id('team'), pg_temp.id('member2'));
  perform pg_temp.expect_eq(result -> 'changed', 'false'::jsonb, 'adding an existing member changes nothing');
  perform pg_temp.expect_error(format('select add_project_member(%L, %L)', pg_temp.id('team'), pg_temp.id('outsider')),
    '22023', 'people from another organisation cannot be added');
  perform pg_temp.expect_error(format('select add_project_member(%L, %L)', pg_temp.id('member_personal'), pg_temp.id('member2')),
    'P0002', 'a manager cannot add people to someone''s personal project');

  perform pg_temp.act_as('member');
  perform pg_temp.expect_error(format('select add_project_member(%L, %L)', pg_temp.id('team'), pg_temp.id('member2')),
    '42501', 'a member cannot change the members');
  perform pg_temp.expect_error(format('select remove_project_member(%L, %L)', pg_temp.id('team'), pg_temp.id('pm')),
    '42501', 'a member cannot remove members');

  -- The removed member loses assignments, pipeline places and working marks in the project.
  perform pg_temp.act_as(null);
  delete from task_pipeline_ranks;
  insert into task_pipeline_ranks (task_id, user_id, position) values (pg_temp.id('team_task'), pg_temp.id('member'), 1024);
  insert into task_pipeline_working (task_id, user_id, working_until) values (pg_temp.id('team_task'), pg_temp.id('member'), now() + interval '1 hour');
  insert into calendar_items (project_id, organization_name, title, start_date, assignee_ids, created_by)
  values (pg_temp.id('team'), 'Acme', 'Kickoff', '2030-01-01', array[pg_temp.id('member'), pg_temp.id('pm')], pg_temp.id('pm'));
  insert into cycle_trackers (project_id, name, unit_label, target, cycle, assignee_ids)
  values (pg_temp.id('team'), 'Posts', 'posts', 3, 'weekly', array[pg_temp.id('member')]);

  insert into tasks (title, project_id, assignee_ids, is_completed)
  values ('Done long ago', pg_temp.id('team'), array[pg_temp.id('member')], true);
  open_assigned := pg_temp.count_of(format('select 1 from tasks where project_id = %L and not is_completed and %L = any (assignee_ids)',
    pg_temp.id('team'), pg_temp.id('member')));

  perform pg_temp.act_as('pm');
  result := remove_project_member(pg_temp.id('team'), pg_temp.id('member'));
  perform pg_temp.expect_eq(result -> 'changed', 'true'::jsonb, 'removing a member changes the project');
  perform pg_temp.expect_eq(result -> 'member_ids', to_jsonb(array[pg_temp.id('pm'), pg_temp.id('member2')]), 'the member is gone');
  perform pg_temp.expect_eq((result ->> 'tasks_unassigned')::bigint, open_assigned, 'every open task assignment was cleared');
  perform pg_temp.expect_eq((result ->> 'calendar_items_unassigned')::int, 1, 'one event assignment was cleared');
  perform pg_temp.expect_eq((result ->> 'cycle_trackers_unassigned')::int, 1, 'one tracker assignment was cleared');

  perform pg_temp.act_as(null);
  perform pg_temp.expect_eq((select assignee_ids from tasks where id = pg_temp.id('team_task')), '{}'::uuid[], 'the task is unassigned');
  perform pg_temp.expect_eq((select assignee_ids from tasks where title = 'Done long ago'), array[pg_temp.id('member')],
    'completed tasks keep the record of who did them');
  perform pg_temp.expect_eq(pg_temp.count_of(format('select 1 from task_pipeline_ranks where task_id = %L', pg_temp.id('team_task'))), 0::bigint,
    'the removed member''s pipeline place is gone');
  perform pg_temp.expect_eq(pg_temp.count_of(format('select 1 from task_pipeline_working where task_id = %L', pg_temp.id('team_task'))), 0::bigint,
    'the removed member''s working mark is gone');
end
$$;

-- Taking someone off a task drops their pipeline place and working mark; others keep theirs.
do $$
begin
  perform pg_temp.act_as(null);
  update tasks set assignee_ids = array[pg_temp.id('member'), pg_temp.id('member2')] where id = pg_temp.id('bucket_task');
  update tasks set assignee_ids = array[pg_temp.id('member'), pg_temp.id('member2')] where id = pg_temp.id('team_task');
  insert into task_pipeline_ranks (task_id, user_id, position) values
    (pg_temp.id('team_task'), pg_temp.id('member'), 1024), (pg_temp.id('team_task'), pg_temp.id('member2'), 1024);
  insert into task_pipeline_working (task_id, user_id, working_until) values
    (pg_temp.id('team_task'), pg_temp.id('member'), now() + interval '1 hour'), (pg_temp.id('team_task'), pg_temp.id('member2'), now() + interval '1 hour');

  perform pg_temp.act_as('member2');
  update tasks set assignee_ids = array[pg_temp.id('member2')] where id = pg_temp.id('team_task');

  perform pg_temp.act_as(null);
  perform pg_temp.expect_eq(pg_temp.count_of(format('select 1 from task_pipeline_ranks where task_id = %L and user_id = %L', pg_temp.id('team_task'), pg_temp.id('member'))), 0::bigint,
    'the unassigned person''s rank is dropped');
  perform pg_temp.expect_eq(pg_temp.count_of(format('select 1 from task_pipeline_working where task_id = %L and user_id = %L', pg_temp.id('team_task'), pg_temp.id('member'))), 0::bigint,
    'the unassigned person''s working mark is dropped');
  perform pg_temp.expect_eq(pg_temp.count_of(format('select 1 from task_pipeline_ranks where task_id = %L', pg_temp.id('team_task'))), 1::bigint,
    'the remaining assignee keeps the rank');
  perform pg_temp.expect_eq(pg_temp.count_of(format('select 1 from task_pipeline_working where task_id = %L', pg_temp.id('team_task'))), 1::bigint,
    'the remaining assignee keeps the working mark');
end
$$;

-- get_accessible_sidebar_sections: the caller's organisation, in position order.
do $$
declare
  labels text[];
begin
  perform pg_temp.act_as(null);
  insert into sidebar_sections (organization_name, label, position) values
    ('Acme', 'Second', 2), ('Acme', 'First', 1), ('Globex', 'Foreign', 0);
  perform pg_temp.act_as('member');
  select array_agg(label) into labels from get_accessible_sidebar_sections();
  perform pg_temp.expect_eq(labels, array['First', 'Second'], 'a member gets the own organisation''s sections in order');
end
$$;

-- rename_organization: every refusal code, then a rename that every reference follows.
do $$
declare
  case_row record;
  result jsonb;
begin
  perform pg_temp.act_as(null);
  perform pg_temp.expect_eq(rename_organization('Acme', 'X') ->> 'error', 'not_authenticated', 'no caller: not_authenticated');
  insert into auth.users (id, email) values ('a0000000-0000-4000-8000-0000000000ff', 'loner@nowhere.test');
  insert into profiles (id, name) values ('a0000000-0000-4000-8000-0000000000ff', 'Loner');

  for case_row in
    select * from (values
      ('a0000000-0000-4000-8000-0000000000ff', 'Acme', 'New', 'no_organization'),
      (pg_temp.id('pm')::text, 'Globex', 'New', 'not_your_organization'),
      (pg_temp.id('member')::text, 'Acme', 'New', 'not_owner'),
      (pg_temp.id('pm')::text, 'Acme', '   ', 'name_empty'),
      (pg_temp.id('pm')::text, 'Acme', repeat('a', 101), 'name_too_long'),
      (pg_temp.id('pm')::text, 'Acme', '!!! ---', 'name_not_addressable'),
      (pg_temp.id('pm')::text, 'Acme', 'GLOBEX', 'name_taken')
    ) as t(caller, current_name, new_name, expected)
  loop
    perform pg_temp.act_as(null);
    perform set_config('request.jwt.claim.sub', case_row.caller, true);
    perform set_config('role', 'authenticated', true);
    result := rename_organization(case_row.current_name, case_row.new_name);
    perform pg_temp.expect_eq(result -> 'ok', 'false'::jsonb, 'refused: ' || case_row.expected);
    perform pg_temp.expect_eq(result ->> 'error', case_row.expected, 'refusal code for ' || case_row.new_name);
  end loop;

  perform pg_temp.act_as(null);
  insert into check_ins (user_id, organization_name, message, local_calendar_date) values (pg_temp.id('member'), 'Acme', 'hi', current_date);
  perform pg_temp.act_as('pm');
  result := rename_organization('Acme', '  Acme Labs  ');
  perform pg_temp.expect_eq(result, '{"ok": true, "name": "Acme Labs"}'::jsonb, 'the owner renames the organisation');

  perform pg_temp.act_as(null);
  perform pg_temp.expect_eq((select slug from organizations where name = 'Acme Labs'), 'acme-labs', 'the slug follows the name');
  perform pg_temp.expect_eq(pg_temp.count_of($q$select 1 from profiles where organization_name = 'Acme Labs'$q$), 3::bigint, 'profiles follow the rename');
  perform pg_temp.expect_eq(pg_temp.count_of($q$select 1 from projects where organization_name = 'Acme Labs'$q$), 1::bigint, 'projects follow the rename');
  perform pg_temp.expect_eq(pg_temp.count_of($q$select 1 from sidebar_sections where organization_name = 'Acme Labs'$q$), 2::bigint, 'sections follow the rename');
  perform pg_temp.expect_eq(pg_temp.count_of($q$select 1 from check_ins where organization_name = 'Acme Labs'$q$), 1::bigint, 'check-ins follow the rename');
  perform pg_temp.expect_eq(pg_temp.count_of($q$select 1 from organizations where name = 'Acme'$q$), 0::bigint, 'the old name is gone');

  perform pg_temp.act_as('member');
  perform pg_temp.expect_eq(pg_temp.count_of('select 1 from projects'), 2::bigint, 'members still see their projects after the rename');
end
$$;

-- delete_my_account: the login, profile and personal projects go; shared lists forget the person.
do $$
begin
  perform pg_temp.act_as(null);
  update projects set member_ids = array[pg_temp.id('pm'), pg_temp.id('member')] where id = pg_temp.id('team');
  update tasks set assignee_ids = array[pg_temp.id('member'), pg_temp.id('member2')] where id = pg_temp.id('team_task');
  perform pg_temp.act_as('member');
  perform delete_my_account();

  perform pg_temp.act_as(null);
  perform pg_temp.expect_eq(pg_temp.count_of(format('select 1 from auth.users where id = %L', pg_temp.id('member'))), 0::bigint, 'the login is gone');
  perform pg_temp.expect_eq(pg_temp.count_of(format('select 1 from profiles where id = %L', pg_temp.id('member'))), 0::bigint, 'the profile is gone');
  perform pg_temp.expect_eq(pg_temp.count_of(format('select 1 from projects where id = %L', pg_temp.id('member_personal'))), 0::bigint,
    'the personal project is gone');
  perform pg_temp.expect_eq(pg_temp.count_of(format('select 1 from tasks where id = %L', pg_temp.id('personal_task'))), 0::bigint,
    'its tasks are gone');
  perform pg_temp.expect_eq((select member_ids from projects where id = pg_temp.id('team')), array[pg_temp.id('pm')],
    'the team project forgets the member');
  perform pg_temp.expect_eq((select assignee_ids from tasks where id = pg_temp.id('team_task')), array[pg_temp.id('member2')],
    'the team task forgets the assignee');
  perform pg_temp.expect_error('select delete_my_account()', '42501', 'nobody signed in cannot delete an account');
end
$$;
