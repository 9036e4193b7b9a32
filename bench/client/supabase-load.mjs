// The peer side of the client load benchmark, and the fixture both sides share.
//   node supabase-load.mjs seed <settings.json> <email> <rows>   -> prints the project id
//   node supabase-load.mjs seed-workspace <settings.json> <email> <rows>
//       spreads the rows over the person's team projects instead, some of them completed this
//       week or in focus, for the workspace load of bench/store-sync
//   node supabase-load.mjs load <settings.json> <email> <password> <project id> <runs>
//   node supabase-load.mjs cleanup <settings.json> <project id>
// "load" signs in, then times loading every task row of the project; it prints one JSON line
// with the best time in milliseconds, the best of the client's own time after the answer's last
// byte arrived, and the memory the loads added on top of the signed-in process.
import { readFileSync } from 'node:fs';
import { createClient } from '@supabase/supabase-js';

const [mode, settingsPath, ...rest] = process.argv.slice(2);
const settings = JSON.parse(readFileSync(settingsPath, 'utf8'));
const options = { auth: { persistSession: false, autoRefreshToken: false } };

function fail(what, error) {
  console.error(`${what}: ${error.message ?? error}`);
  process.exit(1);
}

// A task row of ordinary size; `i` makes each one different.
function benchmarkTask(i, projectId, assigneeId) {
  return {
    title: `Benchmark task ${i} with a title of ordinary length`,
    project_id: projectId,
    assignee_ids: [assigneeId],
    position: i,
    notes: 'First note\nSecond note',
    description: '[{"url":"https://example.com/spec","title":"Spec"}]',
    subtasks: '[{"text":"Check","done":false}]',
    due_date: new Date(Date.UTC(2026, 0, 1 + (i % 300))).toISOString(),
    is_priority: i % 7 === 0,
  };
}

// Every tenth task completed within the last minute (this week's completions), every thirteenth
// in focus. Every row names the same columns: a batch insert sends the columns of all its rows.
function workspaceTask(i, projectId, assigneeId) {
  const now = Date.now();
  const completed = i % 10 === 0;
  return {
    ...benchmarkTask(i, projectId, assigneeId),
    is_completed: completed,
    completed_at: completed ? new Date(now - (i % 50) * 1000).toISOString() : null,
    completed_by: completed ? assigneeId : null,
    focus_until: i % 13 === 0 ? new Date(now + 86400000).toISOString() : null,
  };
}

async function insertTasks(admin, rows, makeTask) {
  const batch = 1000;
  for (let start = 0; start < rows; start += batch) {
    const tasks = [];
    for (let i = start; i < Math.min(rows, start + batch); i++) tasks.push(makeTask(i));
    const { error } = await admin.from('tasks').insert(tasks);
    if (error) fail('tasks', error);
  }
}

async function profileOf(admin, email) {
  const { data, error } = await admin.from('profiles').select('id, organization_name').eq('email', email).single();
  if (error) fail('profile', error);
  return data;
}

async function seed(email, rows) {
  const admin = createClient(settings.url, settings.service_role_key, options);
  const profile = await profileOf(admin, email);
  const { data: project, error: projectError } = await admin.from('projects')
    .insert({ name: `Benchmark ${Date.now()}`, member_ids: [profile.id], organization_name: profile.organization_name })
    .select('id').single();
  if (projectError) fail('project', projectError);
  await insertTasks(admin, rows, (i) => benchmarkTask(i, project.id, profile.id));
  console.log(project.id);
}

async function seedWorkspace(email, rows) {
  const admin = createClient(settings.url, settings.service_role_key, options);
  const profile = await profileOf(admin, email);
  const { data: projects, error } = await admin.from('projects').select('id')
    .contains('member_ids', [profile.id]).eq('is_personal', false).eq('is_archived', false)
    .not('name', 'like', '__personal__%').order('id');
  if (error) fail('projects', error);
  if (projects.length === 0) fail('projects', 'no team project');
  await insertTasks(admin, rows, (i) => workspaceTask(i, projects[i % projects.length].id, profile.id));
}

async function load(email, password, projectId, runs) {
  // Each answer is read whole before the client sees it, so the moment its last byte arrived is
  // known; from then on the time is the client's: decoding, parsing and building the rows.
  let arrived = 0n;
  const timedFetch = async (...args) => {
    const response = await fetch(...args);
    const body = await response.arrayBuffer();
    arrived = process.hrtime.bigint();
    return new Response(body, { status: response.status, statusText: response.statusText, headers: response.headers });
  };
  const client = createClient(settings.url, settings.anon_key, { ...options, global: { fetch: timedFetch } });
  const { error: signInError } = await client.auth.signInWithPassword({ email, password });
  if (signInError) fail('sign-in', signInError);
  const baseline = process.memoryUsage().rss;
  let best = Infinity;
  let own = Infinity;
  let count = 0;
  for (let run = 0; run < runs; run++) {
    const started = process.hrtime.bigint();
    const { data, error } = await client.from('tasks').select('*').eq('project_id', projectId).order('position');
    if (error) fail('load', error);
    const ended = process.hrtime.bigint();
    best = Math.min(best, Number(ended - started) / 1e6);
    own = Math.min(own, Number(ended - arrived) / 1e6);
    count = data.length;
  }
  const peak = process.resourceUsage().maxRSS * 1024;
  // Where the time goes: the same request without reading the rows.
  const { data: { session } } = await client.auth.getSession();
  const url = `${settings.url}/rest/v1/tasks?select=*&project_id=eq.${projectId}&order=position`;
  const headers = { apikey: settings.anon_key, Authorization: `Bearer ${session.access_token}` };
  let transfer = Infinity;
  for (let run = 0; run < runs; run++) {
    const started = process.hrtime.bigint();
    const response = await fetch(url, { headers });
    await response.arrayBuffer();
    transfer = Math.min(transfer, Number(process.hrtime.bigint() - started) / 1e6);
  }
  console.log(JSON.stringify({ rows: count, bestMs: best, ownMs: own, transferMs: transfer, peakExtraBytes: Math.max(0, peak - baseline) }));
  process.exit(0);
}

async function cleanup(projectId) {
  const admin = createClient(settings.url, settings.service_role_key, options);
  const { error } = await admin.from('projects').delete().eq('id', projectId);
  if (error) fail('cleanup', error);
}

if (mode === 'seed') await seed(rest[0], Number(rest[1]));
else if (mode === 'seed-workspace') await seedWorkspace(rest[0], Number(rest[1]));
else if (mode === 'load') await load(rest[0], rest[1], rest[2], Number(rest[3]));
else if (mode === 'cleanup') await cleanup(rest[0]);
else fail('usage', 'seed | seed-workspace | load | cleanup');
