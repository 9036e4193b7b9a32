-- A small world for the rule checks: organisation "Acme" with a manager and two members, an
-- outsider who manages "Globex", a team project of each, a personal project, a personal task
-- bucket recognised by its name only, and one task in each.
insert into auth.users (id, email) values
  ('a0000000-0000-4000-8000-000000000001', 'pm@acme.test'),
  ('a0000000-0000-4000-8000-000000000002', 'member@acme.test'),
  ('a0000000-0000-4000-8000-000000000003', 'member2@acme.test'),
  ('a0000000-0000-4000-8000-000000000004', 'pm@globex.test');

insert into public.organizations (name, slug, created_by, check_ins_enabled) values
  ('Acme', 'acme', 'a0000000-0000-4000-8000-000000000001', true),
  ('Globex', 'globex', 'a0000000-0000-4000-8000-000000000004', false);

insert into public.profiles (id, name, role, organization_name, status) values
  ('a0000000-0000-4000-8000-000000000001', 'Pat Manager', 'pm', 'Acme', 'active'),
  ('a0000000-0000-4000-8000-000000000002', 'Mel Member', 'member', 'Acme', 'active'),
  ('a0000000-0000-4000-8000-000000000003', 'Max Member', 'member', 'Acme', 'active'),
  ('a0000000-0000-4000-8000-000000000004', 'Olga Outsider', 'pm', 'Globex', 'active');

insert into public.projects (id, name, member_ids, is_personal, organization_name) values
  ('b0000000-0000-4000-8000-000000000001', 'Launch',
   array['a0000000-0000-4000-8000-000000000001', 'a0000000-0000-4000-8000-000000000002']::uuid[], false, 'Acme'),
  ('b0000000-0000-4000-8000-000000000002', 'Globex Plans',
   array['a0000000-0000-4000-8000-000000000004']::uuid[], false, 'Globex'),
  ('b0000000-0000-4000-8000-000000000003', 'Mel Private',
   array['a0000000-0000-4000-8000-000000000002']::uuid[], true, null),
  ('b0000000-0000-4000-8000-000000000004', '__personal__',
   array['a0000000-0000-4000-8000-000000000003']::uuid[], false, null);

insert into public.tasks (id, title, project_id, assignee_ids) values
  ('c0000000-0000-4000-8000-000000000001', 'Team task', 'b0000000-0000-4000-8000-000000000001',
   array['a0000000-0000-4000-8000-000000000002']::uuid[]),
  ('c0000000-0000-4000-8000-000000000002', 'Personal task', 'b0000000-0000-4000-8000-000000000003', '{}'),
  ('c0000000-0000-4000-8000-000000000003', 'Globex task', 'b0000000-0000-4000-8000-000000000002', '{}'),
  ('c0000000-0000-4000-8000-000000000004', 'Bucket task', 'b0000000-0000-4000-8000-000000000004', '{}');

delete from realtime.changes;
