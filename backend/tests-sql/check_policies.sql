-- Who sees and changes what.

-- Visibility: organisation members see team projects of their organisation and their own
-- personal projects only; a bucket counts as personal by its name alone.
do $$
begin
  perform pg_temp.act_as('member');
  perform pg_temp.expect_eq(pg_temp.count_of($q$select 1 from projects$q$), 2::bigint, 'member sees team project and own personal project');
  perform pg_temp.expect_eq(pg_temp.count_of($q$select 1 from tasks$q$), 2::bigint, 'member sees the tasks of those projects');
  perform pg_temp.expect_eq(pg_temp.count_of($q$select 1 from profiles$q$), 3::bigint, 'member sees the profiles of the own organisation');
  perform pg_temp.expect_eq(pg_temp.count_of($q$select 1 from organizations$q$), 1::bigint, 'member sees the own organisation only');

  perform pg_temp.act_as('pm');
  perform pg_temp.expect_eq(pg_temp.count_of(format('select 1 from projects where id = %L', pg_temp.id('member_personal'))), 0::bigint,
    'a manager does not see a member''s personal project');
  perform pg_temp.expect_eq(pg_temp.count_of(format('select 1 from tasks where id = %L', pg_temp.id('bucket_task'))), 0::bigint,
    'a manager does not see the tasks of a "__personal__" bucket');

  perform pg_temp.act_as('outsider');
  perform pg_temp.expect_eq(pg_temp.count_of($q$select 1 from tasks$q$), 1::bigint, 'an outsider sees only the own organisation''s tasks');

  perform pg_temp.act_as(null);
  perform set_config('role', 'anon', true);
  perform pg_temp.expect_eq(pg_temp.count_of($q$select 1 from projects$q$), 0::bigint, 'the anonymous role sees no projects');
  perform pg_temp.expect_eq(pg_temp.count_of($q$select 1 from profiles$q$), 0::bigint, 'the anonymous role sees no profiles');
end
$$;

-- Refused changes of someone else's personal rows match nothing and change nothing.
do $$
begin
  perform pg_temp.act_as('member2');
  perform pg_temp.expect_eq(pg_temp.affected(format('update projects set name = %L where id = %L', 'Mine now', pg_temp.id('member_personal'))), 0::bigint,
    'updating someone else''s personal project changes no row');
  perform pg_temp.expect_eq(pg_temp.affected(format('update tasks set title = %L where id = %L', 'x', pg_temp.id('personal_task'))), 0::bigint,
    'updating a task of someone else''s personal project changes no row');
  perform pg_temp.expect_eq(pg_temp.affected(format('delete from tasks where id = %L', pg_temp.id('personal_task'))), 0::bigint,
    'deleting a task of someone else''s personal project removes no row');
  perform pg_temp.expect_error(format('insert into tasks (title, project_id) values (%L, %L)', 'sneaky', pg_temp.id('member_personal')),
    '42501', 'adding a task to someone else''s personal project is refused');
  perform pg_temp.expect_error(format('insert into projects (name, member_ids, is_personal) values (%L, array[%L]::uuid[], true)', 'Fake', pg_temp.id('member')),
    '42501', 'creating a personal project owned by someone else is refused');
  perform pg_temp.expect_error(format('update tasks set project_id = %L where id = %L', pg_temp.id('member_personal'), pg_temp.id('team_task')),
    '42501', 'moving a team task into someone else''s personal project is refused');

  perform pg_temp.act_as(null);
  perform pg_temp.expect_eq((select name from projects where id = pg_temp.id('member_personal')), 'Mel Private', 'the personal project is unchanged');
  perform pg_temp.expect_eq((select title from tasks where id = pg_temp.id('personal_task')), 'Personal task', 'the personal task is unchanged');
end
$$;

-- Members and managers: the manager-only writes are refused to members.
do $$
begin
  perform pg_temp.act_as('member');
  perform pg_temp.expect_error($q$insert into sidebar_sections (organization_name, label, position) values ('Acme', 'Mine', 0)$q$,
    '42501', 'a member cannot create a sidebar section');
  perform pg_temp.expect_error(format('insert into task_pipeline_ranks (task_id, user_id, position) values (%L, %L, 1024)', pg_temp.id('team_task'), pg_temp.id('member2')),
    '42501', 'a member cannot fill a colleague''s pipeline');
  perform pg_temp.expect_eq(pg_temp.affected(format('delete from projects where id = %L', pg_temp.id('team'))), 0::bigint,
    'a member cannot delete a team project');
  perform pg_temp.expect_error(format('insert into projects (name, member_ids, organization_name) values (%L, array[%L]::uuid[], %L)',
      'Member team project', pg_temp.id('member'), 'Acme'),
    '42501', 'a member cannot create a team project');
  perform pg_temp.expect_error(format('update projects set name = %L where id = %L', 'Renamed by member', pg_temp.id('team')),
    '42501', 'a member cannot rename a team project');
  perform pg_temp.expect_error(format('update projects set is_archived = true where id = %L', pg_temp.id('team')),
    '42501', 'a member cannot archive a team project');
  perform pg_temp.expect_eq(pg_temp.affected(format('update projects set notes = %L where id = %L', 'Member notes', pg_temp.id('team'))), 1::bigint,
    'a member still writes the notes of a team project');
  perform pg_temp.expect_eq(pg_temp.affected(format('update projects set name = %L where id = %L', 'Mel Renamed', pg_temp.id('member_personal'))), 1::bigint,
    'a member renames their own personal project');
  perform pg_temp.expect_eq(pg_temp.affected($q$update organizations set check_ins_enabled = false$q$), 0::bigint,
    'a member cannot change the workspace settings');

  perform pg_temp.act_as('pm');
  perform pg_temp.expect_eq(pg_temp.affected($q$insert into sidebar_sections (organization_name, label, position) values ('Acme', 'Product', 0)$q$), 1::bigint,
    'a manager creates a sidebar section');
  perform pg_temp.expect_eq(pg_temp.affected(format(
      'insert into task_pipeline_ranks (task_id, user_id, position, set_by) values (%L, %L, 1024, %L)',
      pg_temp.id('team_task'), pg_temp.id('member'), pg_temp.id('member2'))), 1::bigint,
    'a manager fills a member''s pipeline');
  perform pg_temp.expect_eq((select set_by from task_pipeline_ranks where task_id = pg_temp.id('team_task')), pg_temp.id('pm'),
    'the rank records the manager as its setter, whatever the request claimed');
  perform pg_temp.expect_eq(pg_temp.affected($q$update organizations set check_ins_enabled = false$q$), 1::bigint,
    'a manager changes the workspace settings');
  perform pg_temp.expect_error($q$update organizations set name = 'Renamed'$q$, '42501',
    'the organisation name changes only through its procedure');
  perform pg_temp.expect_error(format('insert into task_pipeline_ranks (task_id, user_id, position) values (%L, %L, 1024)', pg_temp.id('team_task'), pg_temp.id('outsider')),
    '42501', 'a pipeline belongs to a member of the same organisation');
end
$$;

-- Columns that name the caller.
do $$
declare
  created uuid;
begin
  perform pg_temp.act_as('member');
  insert into tasks (title, project_id, created_by) values ('Mine', pg_temp.id('team'), pg_temp.id('pm')) returning created_by into created;
  perform pg_temp.expect_eq(created, pg_temp.id('member'), 'a new task records its real creator');
  perform pg_temp.expect_error(format('insert into comments (project_id, user_id, content) values (%L, %L, %L)', pg_temp.id('team'), pg_temp.id('pm'), 'hi'),
    '42501', 'a comment cannot be posted in someone else''s name');
  perform pg_temp.expect_error(format('insert into task_pipeline_working (task_id, user_id, working_until) values (%L, %L, now() + interval ''1 hour'')', pg_temp.id('team_task'), pg_temp.id('member2')),
    '42501', 'a working mark cannot be set for someone else');
  perform pg_temp.expect_eq(pg_temp.affected(format(
      'insert into task_pipeline_working (task_id, user_id, working_until) values (%L, %L, now() + interval ''1 hour'')', pg_temp.id('team_task'), pg_temp.id('member'))), 1::bigint,
    'a member sets the own working mark');
  perform pg_temp.expect_error(format('insert into activity_log (user_id, action, target_type, target_id, target_name) values (%L, %L, %L, %L, %L)',
      pg_temp.id('pm'), 'completed task', 'task', pg_temp.id('team_task'), 'Team task'),
    '42501', 'activity cannot be logged in someone else''s name');
  perform pg_temp.expect_error(format('insert into status_updates (task_id, user_id, status, message) values (%L, %L, %L, %L)',
      pg_temp.id('team_task'), pg_temp.id('pm'), 'in_progress', 'x'),
    '42501', 'a status update cannot be posted in someone else''s name');
end
$$;

-- Profiles: one's own row only, and never its role, organisation or standing.
do $$
begin
  perform pg_temp.act_as('member');
  perform pg_temp.expect_eq(pg_temp.affected($q$update profiles set name = 'Mel M.', timezone = 'Europe/Paris', push_status = false where id = auth.uid()$q$), 1::bigint,
    'a member updates the own profile');
  perform pg_temp.expect_eq(pg_temp.affected(format('update profiles set name = %L where id = %L', 'Hacked', pg_temp.id('member2'))), 0::bigint,
    'a member cannot update a colleague''s profile');
  perform pg_temp.expect_error($q$update profiles set role = 'pm' where id = auth.uid()$q$, '42501', 'a member cannot promote themselves');
  perform pg_temp.expect_error($q$update profiles set organization_name = 'Globex' where id = auth.uid()$q$, '42501', 'a member cannot change organisation');
  perform pg_temp.expect_error($q$update profiles set status = 'active' where id = auth.uid()$q$, '42501', 'a member cannot change the own standing');
  perform pg_temp.expect_error($q$insert into profiles (id, name) values (gen_random_uuid(), 'Ghost')$q$, '42501', 'clients cannot create profiles');
end
$$;

-- Notifications: created by the server only; the recipient flips "read".
do $$
declare
  note_id uuid;
begin
  perform pg_temp.act_as(null);
  insert into notifications (user_id, message) values (pg_temp.id('member'), 'Hello') returning id into note_id;

  perform pg_temp.act_as('member');
  perform pg_temp.expect_error(format('insert into notifications (user_id, message) values (%L, %L)', pg_temp.id('member'), 'self'),
    '42501', 'clients cannot create notifications, not even for themselves');
  perform pg_temp.expect_eq(pg_temp.affected(format('update notifications set read = true where id = %L', note_id)), 1::bigint,
    'the recipient marks a notification read');
  perform pg_temp.expect_error(format('update notifications set message = %L where id = %L', 'changed', note_id), '42501',
    'the recipient cannot rewrite a notification');

  perform pg_temp.act_as('member2');
  perform pg_temp.expect_eq(pg_temp.count_of('select 1 from notifications'), 0::bigint, 'others do not see the notification');
  perform pg_temp.expect_eq(pg_temp.affected(format('update notifications set read = false where id = %L', note_id)), 0::bigint,
    'others cannot mark it');
end
$$;

-- Activity: shared with the organisation, except actions on someone else's personal work.
do $$
begin
  perform pg_temp.act_as(null);
  insert into activity_log (user_id, action, target_type, target_id, target_name) values
    (pg_temp.id('member'), 'completed task', 'task', pg_temp.id('team_task'), 'Team task'),
    (pg_temp.id('member'), 'created task', 'task', pg_temp.id('personal_task'), 'Personal task'),
    (pg_temp.id('outsider'), 'created task', 'task', pg_temp.id('other_task'), 'Globex task');

  perform pg_temp.act_as('member2');
  perform pg_temp.expect_eq(pg_temp.count_of('select 1 from activity_log'), 1::bigint,
    'a colleague sees team activity but not personal or foreign activity');
  perform pg_temp.act_as('member');
  perform pg_temp.expect_eq(pg_temp.count_of('select 1 from activity_log'), 2::bigint, 'the actor sees all of the own activity');
  perform pg_temp.expect_eq(pg_temp.affected('delete from activity_log'), 0::bigint, 'activity is never removed by clients');
end
$$;

-- Attachments: removed by the uploader or a manager of the project only.
do $$
declare
  attachment uuid := gen_random_uuid();
begin
  perform pg_temp.act_as('member');
  insert into task_attachments (id, task_id, original_name, storage_path, mime_type, size_bytes)
  values (attachment, pg_temp.id('team_task'), 'plan.pdf', lower(pg_temp.id('team_task')::text) || '/' || attachment || '.pdf', 'application/pdf', 1200);
  perform pg_temp.expect_eq((select uploaded_by from task_attachments where id = attachment), pg_temp.id('member'), 'the uploader is recorded');

  perform pg_temp.act_as('member2');
  perform pg_temp.expect_eq(pg_temp.count_of('select 1 from task_attachments'), 1::bigint, 'a colleague sees the attachment');
  perform pg_temp.expect_eq(pg_temp.affected(format('delete from task_attachments where id = %L', attachment)), 0::bigint,
    'a colleague cannot remove someone else''s attachment');
  perform pg_temp.act_as('pm');
  perform pg_temp.expect_eq(pg_temp.affected(format('delete from task_attachments where id = %L', attachment)), 1::bigint,
    'a manager of the project removes it');
end
$$;

-- Check-ins: shared with the organisation; follow-ups only on one's own check-in.
do $$
declare
  check_in uuid;
begin
  perform pg_temp.act_as('member');
  insert into check_ins (user_id, organization_name, message, local_calendar_date)
  values (auth.uid(), 'Acme', 'Working on the launch', current_date) returning id into check_in;
  insert into check_in_updates (check_in_id, user_id, message) values (check_in, auth.uid(), 'Done with step one');
  perform pg_temp.expect_error($q$insert into check_ins (user_id, organization_name, message, local_calendar_date) values (auth.uid(), 'Globex', 'spy', current_date)$q$,
    '42501', 'a check-in belongs to the own organisation');

  perform pg_temp.act_as('member2');
  perform pg_temp.expect_eq(pg_temp.count_of('select 1 from check_ins'), 1::bigint, 'a colleague sees the check-in');
  perform pg_temp.expect_error(format('insert into check_in_updates (check_in_id, user_id, message) values (%L, auth.uid(), %L)', check_in, 'not mine'),
    '42501', 'a colleague cannot add a follow-up to someone else''s check-in');
  perform pg_temp.act_as('outsider');
  perform pg_temp.expect_eq(pg_temp.count_of('select 1 from check_ins'), 0::bigint, 'an outsider sees no check-ins');
  perform pg_temp.expect_eq(pg_temp.count_of('select 1 from check_in_updates'), 0::bigint, 'an outsider sees no follow-ups');
end
$$;

-- Deleting a check-in: its author, or a manager of its organisation; a colleague and another
-- organisation's manager match no row.
do $$
declare
  check_in uuid;
begin
  perform pg_temp.act_as('member');
  insert into check_ins (user_id, organization_name, message, local_calendar_date)
  values (auth.uid(), 'Acme', 'Out of date', current_date) returning id into check_in;
  insert into check_in_updates (check_in_id, user_id, message) values (check_in, auth.uid(), 'follow-up');

  perform pg_temp.act_as('member2');
  perform pg_temp.expect_eq(pg_temp.affected(format('delete from check_ins where id = %L', check_in)), 0::bigint,
    'a colleague cannot delete someone else''s check-in');
  perform pg_temp.act_as('outsider');
  perform pg_temp.expect_eq(pg_temp.affected(format('delete from check_ins where id = %L', check_in)), 0::bigint,
    'another organisation''s manager cannot delete the check-in');
  perform pg_temp.act_as('pm');
  perform pg_temp.expect_eq(pg_temp.affected(format('delete from check_ins where id = %L', check_in)), 1::bigint,
    'the organisation''s manager deletes anyone''s check-in');
  perform pg_temp.act_as(null);
  perform pg_temp.expect_eq(pg_temp.count_of(format('select 1 from check_in_updates where check_in_id = %L', check_in)), 0::bigint,
    'its follow-ups go with it');

  perform pg_temp.act_as('member2');
  insert into check_ins (user_id, organization_name, message, local_calendar_date)
  values (auth.uid(), 'Acme', 'Mine to remove', current_date) returning id into check_in;
  perform pg_temp.expect_eq(pg_temp.affected(format('delete from check_ins where id = %L', check_in)), 1::bigint,
    'an author deletes their own check-in');
end
$$;

-- External collaborators: a person from another organisation listed as a member of a team
-- project works on that project and meets its people, and sees nothing else of the organisation.
do $$
begin
  perform pg_temp.act_as(null);
  update projects set member_ids = member_ids || pg_temp.id('outsider') where id = pg_temp.id('team');
  insert into check_ins (user_id, organization_name, message, local_calendar_date)
  values (pg_temp.id('pm'), 'Acme', 'internal', current_date);

  perform pg_temp.act_as('outsider');
  perform pg_temp.expect_eq(pg_temp.count_of(format('select 1 from projects where id = %L', pg_temp.id('team'))), 1::bigint,
    'a collaborator sees the shared project');
  perform pg_temp.expect_eq(pg_temp.count_of(format('select 1 from tasks where id = %L', pg_temp.id('team_task'))), 1::bigint,
    'a collaborator sees the shared project''s tasks');
  perform pg_temp.expect_eq(pg_temp.count_of(format('select 1 from profiles where id = %L', pg_temp.id('pm'))), 1::bigint,
    'a collaborator sees the people of the owning organisation');
  perform pg_temp.expect_eq(pg_temp.count_of($q$select 1 from check_ins where organization_name = 'Acme'$q$), 0::bigint,
    'a collaborator does not see the organisation''s check-ins');
  perform pg_temp.expect_eq(pg_temp.count_of(format('select 1 from projects where id = %L', pg_temp.id('member_personal'))), 0::bigint,
    'a collaborator does not see personal projects');
  perform pg_temp.expect_eq(pg_temp.affected(format('update projects set name = %L where id = %L', 'Taken over', pg_temp.id('team'))), 0::bigint,
    'a collaborator cannot change the shared project itself');

  perform pg_temp.act_as('member2');
  perform pg_temp.expect_eq(pg_temp.count_of(format('select 1 from profiles where id = %L', pg_temp.id('outsider'))), 1::bigint,
    'the organisation sees its collaborator''s profile');
  perform pg_temp.act_as(null);
  update projects set member_ids = array_remove(member_ids, pg_temp.id('outsider')) where id = pg_temp.id('team');
end
$$;

-- Calendar: workspace events are the organisation's; creators and managers change them.
do $$
declare
  event uuid;
begin
  perform pg_temp.act_as('member');
  insert into calendar_items (organization_name, title, start_date, created_by)
  values ('Acme', 'Planning', '2030-01-01T09:00:00Z', pg_temp.id('pm')) returning id into event;
  perform pg_temp.expect_eq((select created_by from calendar_items where id = event), pg_temp.id('member'), 'the creator is the caller');

  perform pg_temp.act_as('member2');
  perform pg_temp.expect_eq(pg_temp.count_of(format('select 1 from calendar_items where id = %L', event)), 1::bigint, 'colleagues see the event');
  perform pg_temp.expect_eq(pg_temp.affected(format('update calendar_items set title = %L where id = %L', 'Mine', event)), 0::bigint,
    'a colleague cannot change someone else''s event');
  perform pg_temp.expect_eq(pg_temp.affected(format('delete from calendar_items where id = %L', event)), 0::bigint,
    'a colleague cannot delete someone else''s event');
  perform pg_temp.act_as('outsider');
  perform pg_temp.expect_eq(pg_temp.count_of(format('select 1 from calendar_items where id = %L', event)), 0::bigint, 'outsiders do not see it');
  perform pg_temp.expect_eq(pg_temp.affected(format('delete from calendar_items where id = %L', event)), 0::bigint, 'outsiders cannot delete it');
  perform pg_temp.act_as('pm');
  perform pg_temp.expect_eq(pg_temp.affected(format('update calendar_items set title = %L where id = %L', 'Planning day', event)), 1::bigint,
    'a manager changes it');
  perform pg_temp.expect_eq(pg_temp.affected(format('delete from calendar_items where id = %L', event)), 1::bigint, 'a manager deletes it');
end
$$;

-- Last, since it removes the fixture's team project.
do $$
begin
  perform pg_temp.act_as('pm');
  perform pg_temp.expect_eq(pg_temp.affected(format('delete from projects where id = %L', pg_temp.id('team'))), 1::bigint,
    'a manager deletes a team project');
end
$$;


-- A new project comes back to its creator: the insert that returns the row must see it.
do $$
begin
  perform pg_temp.act_as('pm');
  perform pg_temp.expect_eq(pg_temp.affected(format(
    'insert into projects (name, member_ids, organization_name) values (%L, array[%L]::uuid[], %L) returning id',
    'Returned team project', pg_temp.id('pm'), 'Acme')), 1::bigint,
    'a manager creating a team project gets the row back');
  perform pg_temp.act_as('member');
  perform pg_temp.expect_eq(pg_temp.affected(format(
    'insert into projects (name, member_ids, is_personal) values (%L, array[%L]::uuid[], true) returning id',
    'Returned personal project', pg_temp.id('member'))), 1::bigint,
    'a member creating a personal project gets the row back');
  perform pg_temp.act_as(null);
  delete from projects where name in ('Returned team project', 'Returned personal project');
end
$$;
