-- The workspace tables. Column names are the JSON keys the client reads and writes.
set search_path to public, extensions;

create table public.organizations (
  id uuid primary key default gen_random_uuid(),
  name text not null,
  slug text not null,
  created_by uuid references auth.users (id) on delete set null,
  check_ins_enabled boolean not null default false,
  check_ins_page_note text,
  smart_filter_visibility jsonb,
  created_at timestamptz not null default now(),
  -- Profiles, projects, sections, events and check-ins name their organisation by this text;
  -- their foreign keys follow a rename.
  constraint organizations_name_key unique (name),
  constraint organizations_slug_key unique (slug),
  constraint organizations_name_not_blank check (btrim(name) <> '')
);

create table public.profiles (
  id uuid primary key references auth.users (id) on delete cascade,
  name text,
  email text,
  avatar text,
  role text check (role in ('pm', 'member')),
  organization_name text references public.organizations (name) on update cascade on delete set null,
  status text check (status in ('active', 'pending', 'expired')),
  timezone text,
  pref_comments boolean,
  pref_status boolean,
  pref_assignments boolean,
  pref_projects boolean,
  pref_trackers boolean,
  pref_task_due_dates boolean,
  email_comments boolean,
  email_status boolean,
  email_assignments boolean,
  email_projects boolean,
  email_trackers boolean,
  email_task_due_dates boolean,
  push_comments boolean,
  push_status boolean,
  push_assignments boolean,
  push_projects boolean,
  push_trackers boolean,
  push_task_due_dates boolean,
  created_at timestamptz not null default now(),
  updated_at timestamptz not null default now()
);
create index profiles_organization_name_idx on public.profiles (organization_name);

create table public.projects (
  id uuid primary key default gen_random_uuid(),
  name text not null,
  icon text,
  color text,
  avatar text,
  -- The first member of a personal project is its owner.
  member_ids uuid[] not null default '{}',
  is_archived boolean not null default false,
  is_personal boolean not null default false,
  has_trackers boolean not null default false,
  has_calendar boolean not null default true,
  organization_name text references public.organizations (name) on update cascade on delete cascade,
  notes text,
  project_notes jsonb not null default '[]'::jsonb,
  links jsonb not null default '[]'::jsonb,
  website text,
  media text,
  created_by uuid references auth.users (id) on delete set null default auth.uid(),
  created_at timestamptz not null default now()
);
create index projects_organization_name_idx on public.projects (organization_name);
create index projects_member_ids_idx on public.projects using gin (member_ids);
-- One personal task bucket per owner: a second concurrent insert fails and the client reads the winner.
create unique index uniq_personal_task_bucket_per_owner
  on public.projects ((member_ids[1]))
  where name = '__personal__';
create unique index uniq_personal_project_name_per_owner
  on public.projects ((member_ids[1]), lower(btrim(name)))
  where is_personal and name <> '__personal__';

create table public.tasks (
  id uuid primary key default gen_random_uuid(),
  title text not null,
  project_id uuid not null references public.projects (id) on delete cascade,
  section_id text,
  assignee_ids uuid[] not null default '{}',
  is_completed boolean not null default false,
  is_priority boolean not null default false,
  position double precision not null default 0,
  description text,
  notes text,
  subtasks text,
  due_date timestamptz,
  due_on date,
  recurrence_series_id uuid,
  recurrence_frequency text check (recurrence_frequency in ('daily', 'weekly', 'biweekly', 'monthly', 'yearly')),
  recurrence_anchor_date text,
  recurrence_source_task_id uuid references public.tasks (id) on delete set null,
  focus_until timestamptz,
  created_by uuid references auth.users (id) on delete set null default auth.uid(),
  created_at timestamptz not null default now(),
  completed_at timestamptz,
  completed_by uuid references auth.users (id) on delete set null,
  pipeline_position double precision,
  pipeline_added_by uuid references auth.users (id) on delete set null,
  pipeline_added_at timestamptz
);
create index tasks_project_id_idx on public.tasks (project_id, position, created_at);
create index tasks_assignee_ids_idx on public.tasks using gin (assignee_ids);
create index tasks_recurrence_series_id_idx on public.tasks (recurrence_series_id);
create index tasks_completed_at_idx on public.tasks (completed_at desc, id desc) where is_completed;

create table public.comments (
  id uuid primary key default gen_random_uuid(),
  project_id uuid references public.projects (id) on delete cascade,
  task_id uuid references public.tasks (id) on delete cascade,
  user_id uuid not null references public.profiles (id) on delete cascade default auth.uid(),
  content text not null,
  parent_id uuid references public.comments (id) on delete cascade,
  created_at timestamptz not null default now()
);
create index comments_project_id_idx on public.comments (project_id, created_at);
create index comments_task_id_idx on public.comments (task_id, created_at);

create table public.sidebar_sections (
  id text primary key default gen_random_uuid()::text,
  organization_name text not null references public.organizations (name) on update cascade on delete cascade,
  label text not null,
  project_ids text[] not null default '{}',
  position bigint not null default 0,
  created_by uuid references auth.users (id) on delete set null default auth.uid(),
  created_at timestamptz not null default now()
);
create index sidebar_sections_organization_name_idx on public.sidebar_sections (organization_name, position);

create table public.calendar_items (
  id uuid primary key default gen_random_uuid(),
  project_id uuid references public.projects (id) on delete cascade,
  organization_name text references public.organizations (name) on update cascade on delete cascade,
  title text not null,
  description text,
  -- Kept as the text the client wrote: a "yyyy-MM-dd" day or an internet date-time.
  start_date text not null,
  end_date text,
  all_day boolean not null default false,
  color text,
  recurrence text,
  recurrence_end text,
  event_timezone text not null default 'UTC',
  assignee_ids uuid[] not null default '{}',
  created_by uuid not null references public.profiles (id) on delete cascade default auth.uid(),
  created_at timestamptz not null default now()
);
create index calendar_items_organization_name_idx on public.calendar_items (organization_name);
create index calendar_items_project_id_idx on public.calendar_items (project_id);

create table public.status_updates (
  id uuid primary key default gen_random_uuid(),
  task_id uuid references public.tasks (id) on delete cascade,
  calendar_item_id uuid references public.calendar_items (id) on delete cascade,
  user_id uuid not null references public.profiles (id) on delete cascade default auth.uid(),
  status text not null default 'in_progress',
  message text,
  created_at timestamptz not null default now(),
  updated_at timestamptz
);
create index status_updates_task_id_idx on public.status_updates (task_id, created_at desc);
create index status_updates_created_at_idx on public.status_updates (created_at desc);

create table public.task_views (
  user_id uuid not null references public.profiles (id) on delete cascade,
  task_id uuid not null references public.tasks (id) on delete cascade,
  last_read_at timestamptz not null default now(),
  constraint task_views_pkey primary key (user_id, task_id)
);

create table public.task_pipeline_ranks (
  task_id uuid not null references public.tasks (id) on delete cascade,
  user_id uuid not null references public.profiles (id) on delete cascade,
  position double precision not null,
  set_by uuid references public.profiles (id) on delete set null default auth.uid(),
  set_at timestamptz default now(),
  constraint task_pipeline_ranks_pkey primary key (task_id, user_id)
);
create index task_pipeline_ranks_user_idx on public.task_pipeline_ranks (user_id, position);

create table public.task_pipeline_working (
  task_id uuid not null references public.tasks (id) on delete cascade,
  user_id uuid not null references public.profiles (id) on delete cascade,
  working_until timestamptz not null,
  set_at timestamptz not null default now(),
  constraint task_pipeline_working_pkey primary key (task_id, user_id)
);
create index task_pipeline_working_until_idx on public.task_pipeline_working (working_until);

create table public.check_ins (
  id uuid primary key default gen_random_uuid(),
  user_id uuid not null references public.profiles (id) on delete cascade default auth.uid(),
  organization_name text not null references public.organizations (name) on update cascade on delete cascade,
  message text not null,
  local_calendar_date date not null,
  created_at timestamptz not null default now()
);
create index check_ins_org_date_idx on public.check_ins (organization_name, local_calendar_date desc, created_at desc);

create table public.check_in_updates (
  id uuid primary key default gen_random_uuid(),
  check_in_id uuid not null references public.check_ins (id) on delete cascade,
  user_id uuid not null references public.profiles (id) on delete cascade default auth.uid(),
  message text not null,
  created_at timestamptz not null default now()
);
create index check_in_updates_check_in_id_idx on public.check_in_updates (check_in_id, created_at);

create table public.cycle_trackers (
  id uuid primary key default gen_random_uuid(),
  project_id uuid not null references public.projects (id) on delete cascade,
  name text not null,
  unit_label text not null,
  target bigint not null,
  cycle text not null check (cycle in ('weekly', 'monthly')),
  monthly_due_day bigint,
  monthly_checkpoint_weekday bigint check (monthly_checkpoint_weekday between 1 and 7),
  weekly_due_weekday bigint check (weekly_due_weekday between 1 and 7),
  current_period_start text not null default to_char(current_date, 'YYYY-MM-DD'),
  current_count bigint not null default 0,
  assignee_ids uuid[] not null default '{}',
  pace_enabled boolean not null default false,
  pace_per_week double precision,
  position bigint not null default 0,
  created_at timestamptz not null default now(),
  updated_at timestamptz not null default now()
);
create index cycle_trackers_project_id_idx on public.cycle_trackers (project_id, position);

create table public.tracker_steps (
  id uuid primary key default gen_random_uuid(),
  project_id uuid not null references public.projects (id) on delete cascade,
  title text not null,
  description text,
  position bigint not null default 0,
  is_completed boolean not null default false,
  completed_at timestamptz,
  due_date date,
  created_at timestamptz not null default now()
);
create index tracker_steps_project_id_idx on public.tracker_steps (project_id, position);

create table public.activity_log (
  id uuid primary key default gen_random_uuid(),
  user_id uuid not null references public.profiles (id) on delete cascade default auth.uid(),
  action text not null,
  target_type text not null check (target_type in ('task', 'project', 'user')),
  target_id uuid not null,
  target_name text not null,
  created_at timestamptz not null default now()
);
create index activity_log_created_at_idx on public.activity_log (created_at desc);
create index activity_log_target_idx on public.activity_log (target_id, created_at desc);

create table public.notifications (
  id uuid primary key default gen_random_uuid(),
  user_id uuid not null references public.profiles (id) on delete cascade,
  message text not null,
  task_id uuid references public.tasks (id) on delete cascade,
  project_id uuid references public.projects (id) on delete cascade,
  actor_id uuid references public.profiles (id) on delete set null,
  read boolean not null default false,
  -- Makes a repeated delivery a no-op; "access-revoked:..." marks the notice that ends a
  -- person's access to the workspace.
  dedupe_key text,
  created_at timestamptz not null default now()
);
create index notifications_user_idx on public.notifications (user_id, created_at desc);
create unique index notifications_user_dedupe_key_idx on public.notifications (user_id, dedupe_key)
  where dedupe_key is not null;

create table public.task_attachments (
  id uuid primary key default gen_random_uuid(),
  task_id uuid not null references public.tasks (id) on delete cascade,
  uploaded_by uuid references public.profiles (id) on delete set null default auth.uid(),
  original_name text not null,
  storage_path text not null,
  mime_type text not null,
  size_bytes bigint not null check (size_bytes >= 0),
  created_at timestamptz not null default now(),
  constraint task_attachments_storage_path_key unique (storage_path)
);
create index task_attachments_task_id_idx on public.task_attachments (task_id, created_at);
