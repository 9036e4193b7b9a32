-- Working marks leave with the rank they belong to and with the task's completion.
do $$
declare
  until timestamptz := now() + interval '1 hour';
begin
  perform pg_temp.act_as(null);
  insert into task_pipeline_ranks (task_id, user_id, position) values
    (pg_temp.id('team_task'), pg_temp.id('member'), 1024),
    (pg_temp.id('team_task'), pg_temp.id('pm'), 1024);
  insert into task_pipeline_working (task_id, user_id, working_until) values
    (pg_temp.id('team_task'), pg_temp.id('member'), until),
    (pg_temp.id('team_task'), pg_temp.id('pm'), until);

  -- The manager may not delete the member's mark, but taking the rank away takes it along.
  perform pg_temp.act_as('pm');
  perform pg_temp.expect_eq(pg_temp.affected(format(
    'delete from task_pipeline_working where task_id = %L and user_id = %L', pg_temp.id('team_task'), pg_temp.id('member'))),
    0::bigint, 'a manager cannot delete another person''s mark directly');
  perform pg_temp.expect_eq(pg_temp.affected(format(
    'delete from task_pipeline_ranks where task_id = %L and user_id = %L', pg_temp.id('team_task'), pg_temp.id('member'))),
    1::bigint, 'the manager removes the member''s rank');
  perform pg_temp.act_as(null);
  perform pg_temp.expect_eq((select count(*) from task_pipeline_working
    where task_id = pg_temp.id('team_task') and user_id = pg_temp.id('member')), 0::bigint,
    'the removed rank''s mark is gone');
  perform pg_temp.expect_eq((select count(*) from task_pipeline_working
    where task_id = pg_temp.id('team_task') and user_id = pg_temp.id('pm')), 1::bigint,
    'another person''s mark of the task stays');

  -- Completing the task drops every mark of it; its ranks stay.
  perform pg_temp.act_as('member');
  perform complete_task(pg_temp.id('team_task'));
  perform pg_temp.act_as(null);
  perform pg_temp.expect_eq((select count(*) from task_pipeline_working where task_id = pg_temp.id('team_task')),
    0::bigint, 'a completed task has no working marks');
  perform pg_temp.expect_eq((select count(*) from task_pipeline_ranks where task_id = pg_temp.id('team_task')),
    1::bigint, 'completion leaves the ranks');
end
$$;
