-- Change capture: every change of a published table is recorded with its rows.

do $$
declare
  created uuid;
  change realtime.changes;
begin
  perform pg_temp.act_as('member');
  insert into tasks (title, project_id) values ('Captured', pg_temp.id('team')) returning id into created;
  update tasks set title = 'Captured again' where id = created;
  delete from tasks where id = created;
  perform pg_temp.act_as(null);

  select * into change from realtime.changes where table_name = 'tasks' and event_type = 'INSERT' order by id desc limit 1;
  perform pg_temp.expect_eq(change.schema_name, 'public', 'the schema is recorded');
  perform pg_temp.expect_eq((change.record ->> 'id')::uuid, created, 'an insert records the new row');
  perform pg_temp.expect(change.old_record is null, 'an insert has no old row');

  select * into change from realtime.changes where table_name = 'tasks' and event_type = 'UPDATE' order by id desc limit 1;
  perform pg_temp.expect_eq(change.record ->> 'title', 'Captured again', 'an update records the new row');
  perform pg_temp.expect_eq(change.old_record ->> 'title', 'Captured', 'an update records the old row');

  select * into change from realtime.changes where table_name = 'tasks' and event_type = 'DELETE' order by id desc limit 1;
  perform pg_temp.expect_eq((change.old_record ->> 'id')::uuid, created, 'a delete records the old row');
  perform pg_temp.expect(change.record is null, 'a delete has no new row');

  perform pg_temp.expect_eq(
    (select count(distinct event_object_table) from information_schema.triggers
      where trigger_name = 'capture_change' and event_object_schema = 'public'),
    18::bigint, 'all eighteen tables are published');
end
$$;

-- Clients cannot read or forge the change log.
do $$
begin
  perform pg_temp.act_as('member');
  perform pg_temp.expect_error('select * from realtime.changes', '42501', 'clients cannot read the change log directly');
end
$$;
