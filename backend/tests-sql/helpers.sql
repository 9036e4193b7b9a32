-- Assertion helpers for the database rule checks; session-local, gone when the check ends.

-- Acts as the named fixture user (role authenticated with that user's claims); null acts as the
-- database owner again.
create function pg_temp.act_as(who text) returns void
language plpgsql as $$
begin
  perform set_config('role', 'none', true);
  perform set_config('request.jwt.claims', '', true);
  perform set_config('request.jwt.claim.sub', '', true);
  if who is not null then
    perform set_config('request.jwt.claims',
      json_build_object('sub', pg_temp.id(who), 'role', 'authenticated')::text, true);
    perform set_config('request.jwt.claim.sub', pg_temp.id(who)::text, true);
    perform set_config('request.jwt.claim.role', 'authenticated', true);
    perform set_config('role', 'authenticated', true);
  end if;
end
$$;

-- Fixture ids by name.
create function pg_temp.id(name text) returns uuid
language sql immutable as $$
  select case name
    when 'pm' then 'a0000000-0000-4000-8000-000000000001'
    when 'member' then 'a0000000-0000-4000-8000-000000000002'
    when 'member2' then 'a0000000-0000-4000-8000-000000000003'
    when 'outsider' then 'a0000000-0000-4000-8000-000000000004'
    when 'team' then 'b0000000-0000-4000-8000-000000000001'
    when 'other_team' then 'b0000000-0000-4000-8000-000000000002'
    when 'member_personal' then 'b0000000-0000-4000-8000-000000000003'
    when 'member2_bucket' then 'b0000000-0000-4000-8000-000000000004'
    when 'team_task' then 'c0000000-0000-4000-8000-000000000001'
    when 'personal_task' then 'c0000000-0000-4000-8000-000000000002'
    when 'other_task' then 'c0000000-0000-4000-8000-000000000003'
    when 'bucket_task' then 'c0000000-0000-4000-8000-000000000004'
  end::uuid
$$;

create function pg_temp.expect(ok boolean, what text) returns void
language plpgsql as $$
begin
  if ok is distinct from true then
    raise exception 'FAILED: %', what;
  end if;
end
$$;

create function pg_temp.expect_eq(actual anyelement, expected anyelement, what text) returns void
language plpgsql as $$
begin
  if actual is distinct from expected then
    raise exception 'FAILED: % (expected %, got %)', what, expected, actual;
  end if;
end
$$;

-- Runs a statement and returns how many rows it changed.
create function pg_temp.affected(statement text) returns bigint
language plpgsql as $$
declare
  n bigint;
begin
  execute statement;
  get diagnostics n = row_count;
  return n;
end
$$;

-- Runs a statement that must fail with the given SQLSTATE; returns the error message.
create function pg_temp.expect_error(statement text, expected_state text, what text) returns text
language plpgsql as $$
declare
  state text;
  message text;
begin
  begin
    execute statement;
  exception when others then
    get stacked diagnostics state = returned_sqlstate, message = message_text;
    if state <> expected_state then
      raise exception 'FAILED: % (expected SQLSTATE %, got %: %)', what, expected_state, state, message;
    end if;
    return message;
  end;
  raise exception 'FAILED: % (expected SQLSTATE %, but it succeeded)', what, expected_state;
end
$$;

-- Counts the rows a query returns.
create function pg_temp.count_of(query text) returns bigint
language plpgsql as $$
declare
  n bigint;
begin
  execute format('select count(*) from (%s) q', query) into n;
  return n;
end
$$;
