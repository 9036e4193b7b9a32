// The peer side of the workspace load benchmark: the backend platform's official JavaScript
// client sends the queries of the store's load, with the same tables, selects, filters, orders
// and the same parallelism, one group after another:
//   1. the person's profile and the active projects, together;
//   2. the profile's time zone, written only when it is not the device's;
//   3. the organisation's members and its managers together, then the managers re-read by id;
//   4. open, focus and this week's completed tasks, pipeline ranks and working marks, and the
//      organisation, together.
//   node supabase-workspace.mjs load <settings.json> <email> <password> <runs>
// "load" signs in, then times whole loads and prints one JSON line with the best time in
// milliseconds and the rows the last load returned.
import { readFileSync } from 'node:fs';
import { createClient } from '@supabase/supabase-js';

const [mode, settingsPath, email, password, runs] = process.argv.slice(2);
const settings = JSON.parse(readFileSync(settingsPath, 'utf8'));
const options = { auth: { persistSession: false, autoRefreshToken: false } };
const personalPrefix = '__personal__';
const last = { ascending: true, nullsFirst: false };
const lastDescending = { ascending: false, nullsFirst: false };

function fail(what, error) {
  console.error(`${what}: ${error.message ?? error}`);
  process.exit(1);
}

function rows(what, { data, error }) {
  if (error) fail(what, error);
  return data;
}

const isTeamProject = (p) => !p.is_archived && !p.is_personal && !p.name.startsWith(personalPrefix);
const isPersonalProjectOf = (p, user) =>
  (p.name.startsWith(personalPrefix) || p.is_personal) && (p.member_ids ?? [])[0] === user;

// Monday 00:00 of this week and of the next, on the device's clock.
function thisWeek() {
  const start = new Date();
  start.setHours(0, 0, 0, 0);
  start.setDate(start.getDate() - ((start.getDay() + 6) % 7));
  const end = new Date(start);
  end.setDate(end.getDate() + 7);
  return [start.toISOString(), end.toISOString()];
}

async function loadWorkspace(client, user) {
  const [profileReply, projectsReply] = await Promise.all([
    client.from('profiles').select('*').eq('id', user),
    client.from('projects').select('*').eq('is_archived', false).order('created_at', lastDescending),
  ]);
  let profile = rows('profile', profileReply)[0];
  const projects = rows('projects', projectsReply);

  const deviceZone = Intl.DateTimeFormat().resolvedOptions().timeZone;
  if (deviceZone && profile.timezone !== deviceZone) {
    profile = rows('time zone', await client.from('profiles').update({ timezone: deviceZone }).eq('id', user).select('*'))[0];
  }

  const organization = profile.organization_name;
  const [members, managers] = await Promise.all([
    client.from('profiles').select('*').eq('organization_name', organization).eq('status', 'active'),
    client.from('profiles').select('*').in('organization_name', [organization]).eq('role', 'pm').eq('status', 'active')
      .order('name', last),
  ]);
  const managerIds = rows('managers', managers).map((m) => m.id).filter((id) =>
    projects.some((p) => isTeamProject(p) && (p.member_ids ?? []).includes(id)));
  rows('members', members);
  if (managerIds.length > 0) rows('manager recheck', await client.from('profiles').select('*').in('id', managerIds));

  const teamIds = projects.filter(isTeamProject).map((p) => p.id);
  const taskProjectIds = teamIds.concat(projects.filter((p) => isPersonalProjectOf(p, user)).map((p) => p.id));
  const [weekStart, weekEnd] = thisWeek();
  const [open, focus, completed, ranks, working, organizations] = await Promise.all([
    client.from('tasks').select('*').in('project_id', taskProjectIds).eq('is_completed', false)
      .order('position', last).order('created_at', last),
    client.from('tasks').select('*').in('project_id', taskProjectIds).gt('focus_until', new Date().toISOString())
      .order('is_completed', last).order('position', last).order('created_at', last),
    client.from('tasks').select('*').in('project_id', teamIds).eq('is_completed', true)
      .gte('completed_at', weekStart).lt('completed_at', weekEnd)
      .order('completed_at', lastDescending).order('id', lastDescending),
    client.from('task_pipeline_ranks').select('*').order('position', last),
    client.from('task_pipeline_working').select('*').order('working_until', last),
    client.from('organizations').select('*').eq('name', organization).limit(1),
  ]);
  rows('ranks', ranks);
  rows('working', working);
  rows('organization', organizations);
  return {
    projects: projects.length,
    openRows: rows('open tasks', open).length,
    focusRows: rows('focus tasks', focus).length,
    completedRows: rows('completed tasks', completed).length,
  };
}

async function load() {
  const client = createClient(settings.url, settings.anon_key, options);
  const { data, error } = await client.auth.signInWithPassword({ email, password });
  if (error) fail('sign-in', error);
  let best = Infinity;
  let counts = {};
  for (let run = 0; run < Number(runs); run++) {
    const started = process.hrtime.bigint();
    counts = await loadWorkspace(client, data.user.id);
    best = Math.min(best, Number(process.hrtime.bigint() - started) / 1e6);
  }
  console.log(JSON.stringify({ bestMs: best, ...counts }));
  process.exit(0);
}

if (mode === 'load') await load();
else fail('usage', 'load <settings.json> <email> <password> <runs>');
