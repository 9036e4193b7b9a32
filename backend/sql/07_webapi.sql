-- Tables of the web application's endpoints (/api/...): device tokens for push delivery and
-- invitations into an organisation. Only the gateway's privileged connection reads and writes
-- them; the endpoints check who may do what before they touch a row.
set search_path to public, extensions;

create schema if not exists webapi;
revoke all on schema webapi from public;
grant usage on schema webapi to zelvor_admin, service_role;

create table webapi.device_tokens (
  token text primary key,
  user_id uuid not null references auth.users (id) on delete cascade,
  platform text not null,
  bundle_id text not null,
  app_version text,
  device_name text,
  environment text not null,
  created_at timestamptz not null default now(),
  updated_at timestamptz not null default now()
);
create index device_tokens_user_id_idx on webapi.device_tokens (user_id);

-- kind 'member': an invitation to join the organisation (the profile is pending until then);
-- kind 'external': access as an external collaborator, answered by the invited person.
create table webapi.invites (
  id uuid primary key default gen_random_uuid(),
  organization_name text not null references public.organizations (name) on update cascade on delete cascade,
  user_id uuid not null references auth.users (id) on delete cascade,
  email text not null,
  kind text not null check (kind in ('member', 'external')),
  status text not null default 'pending' check (status in ('pending', 'accepted', 'declined')),
  invited_by uuid references auth.users (id) on delete set null,
  sent_at timestamptz not null default now(),
  expires_at timestamptz not null default now() + interval '7 days',
  constraint invites_one_per_kind unique (organization_name, user_id, kind)
);
create index invites_user_id_idx on webapi.invites (user_id);

grant all on all tables in schema webapi to zelvor_admin, service_role;
