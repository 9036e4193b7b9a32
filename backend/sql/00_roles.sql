-- Roles of the REST conventions: requests run as anon, authenticated or service_role after the
-- gateway (logged in as authenticator) switches to the role named by the caller's token.
do $$
begin
  if not exists (select 1 from pg_roles where rolname = 'anon') then
    create role anon nologin noinherit;
  end if;
  if not exists (select 1 from pg_roles where rolname = 'authenticated') then
    create role authenticated nologin noinherit;
  end if;
  if not exists (select 1 from pg_roles where rolname = 'service_role') then
    create role service_role nologin noinherit bypassrls;
  end if;
  if not exists (select 1 from pg_roles where rolname = 'authenticator') then
    create role authenticator login noinherit;
  end if;
  -- The gateway's privileged connection (sign-up, sign-in, token refresh, pruning realtime changes).
  if not exists (select 1 from pg_roles where rolname = 'zelvor_admin') then
    create role zelvor_admin login bypassrls;
  end if;
end
$$;

grant anon, authenticated, service_role to authenticator;
grant service_role to zelvor_admin;

-- Helper functions and extensions live outside public so the REST layer does not expose them.
create schema if not exists extensions;
grant usage on schema extensions to public;
create extension if not exists pgcrypto with schema extensions;

do $$
begin
  execute format('alter database %I set search_path to "$user", public, extensions', current_database());
  execute format('alter database %I set timezone to %L', current_database(), 'UTC');
end
$$;
set search_path to "$user", public, extensions;

grant usage on schema public to anon, authenticated, service_role, zelvor_admin;
alter default privileges in schema public grant all on tables to service_role, zelvor_admin;
alter default privileges in schema public grant all on sequences to service_role, zelvor_admin;
alter default privileges in schema public grant execute on functions to service_role, zelvor_admin;
-- Functions are not callable by everyone unless granted explicitly.
alter default privileges in schema public revoke execute on functions from public;
