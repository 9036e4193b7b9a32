import { test, before } from 'node:test';
import assert from 'node:assert/strict';
import { newUser, personalProject } from '../lib/backend.mjs';

let user;
let other;
let project;

before(async () => {
  user = await newUser('Rest Owner');
  other = await newUser('Rest Stranger');
  project = await personalProject(user, [
    { title: 'Alpha', position: 1, is_priority: true, due_on: '2026-01-10', assignee_ids: [] },
    { title: 'Beta', position: 2, due_on: '2026-02-10' },
    { title: 'Gamma', position: 3 },
    { title: 'delta', position: 4 },
  ]);
  project.tasks.Alpha && await user.client.from('tasks').update({ assignee_ids: [user.id] }).eq('id', project.tasks.Alpha);
});

const tasks = () => user.client.from('tasks').select('id,title,position').eq('project_id', project.id);

test('select with filters and orders', async () => {
  const ordered = await tasks().order('position', { ascending: false });
  assert.equal(ordered.error, null);
  assert.deepEqual(ordered.data.map((r) => r.title), ['delta', 'Gamma', 'Beta', 'Alpha']);

  const cases = [
    [tasks().in('title', ['Alpha', 'delta']), ['Alpha', 'delta']],
    [tasks().ilike('title', 'D%'), ['delta']],
    [tasks().gte('position', 2).lt('position', 4), ['Beta', 'Gamma']],
    [tasks().contains('assignee_ids', [user.id]), ['Alpha']],
    [tasks().is('due_on', null), ['Gamma', 'delta']],
    [tasks().not('due_on', 'is', null), ['Alpha', 'Beta']],
    [tasks().or('title.eq.Alpha,position.gt.3'), ['Alpha', 'delta']],
    [tasks().neq('title', 'Alpha').eq('is_priority', false), ['Beta', 'Gamma', 'delta']],
  ];
  for (const [query, expected] of cases) {
    const { data, error } = await query.order('position');
    assert.equal(error, null);
    assert.deepEqual(data.map((r) => r.title), expected);
  }
});

test('embedded resources, count, range, single and maybeSingle', async () => {
  const embedded = await user.client.from('projects').select('id, tasks ( title, position )')
    .eq('id', project.id).order('position', { referencedTable: 'tasks' }).single();
  assert.equal(embedded.error, null);
  assert.deepEqual(embedded.data.tasks.map((t) => t.title), ['Alpha', 'Beta', 'Gamma', 'delta']);

  const counted = await user.client.from('tasks').select('*', { count: 'exact', head: true }).eq('project_id', project.id);
  assert.equal(counted.error, null);
  assert.equal(counted.count, 4);

  const page = await tasks().order('position').range(1, 2);
  assert.deepEqual(page.data.map((r) => r.title), ['Beta', 'Gamma']);

  const none = await tasks().eq('title', 'Nobody').single();
  assert.equal(none.error.code, 'PGRST116');
  const maybe = await tasks().eq('title', 'Nobody').maybeSingle();
  assert.equal(maybe.error, null);
  assert.equal(maybe.data, null);
});

test('insert, update and delete with representation and counts', async () => {
  const inserted = await user.client.from('tasks')
    .insert({ title: 'Epsilon', project_id: project.id, position: 5 }).select().single();
  assert.equal(inserted.error, null);
  assert.equal(inserted.data.title, 'Epsilon');
  assert.equal(inserted.data.is_completed, false);

  const updated = await user.client.from('tasks').update({ notes: 'checked' }, { count: 'exact' })
    .eq('id', inserted.data.id);
  assert.equal(updated.error, null);
  assert.equal(updated.count, 1);

  const refused = await other.client.from('tasks').update({ notes: 'taken' }, { count: 'exact' })
    .eq('id', inserted.data.id);
  assert.equal(refused.count, 0);

  const removed = await user.client.from('tasks').delete({ count: 'exact' }).eq('id', inserted.data.id).select('title');
  assert.equal(removed.error, null);
  assert.deepEqual(removed.data, [{ title: 'Epsilon' }]);
  assert.equal(removed.count, 1);
});

test('upsert merges on the conflict columns', async () => {
  const row = { task_id: project.tasks.Beta, user_id: user.id, working_until: '2026-12-01T10:00:00Z' };
  const first = await user.client.from('task_pipeline_working').upsert(row, { onConflict: 'task_id,user_id' }).select().single();
  assert.equal(first.error, null);
  const second = await user.client.from('task_pipeline_working')
    .upsert({ ...row, working_until: '2026-12-05T10:00:00Z' }, { onConflict: 'task_id,user_id' }).select().single();
  assert.equal(second.error, null);
  assert.equal(second.data.working_until, '2026-12-05T10:00:00+00:00');
  const all = await user.client.from('task_pipeline_working').select('*').eq('task_id', project.tasks.Beta);
  assert.equal(all.data.length, 1);
});

test('remote procedures with named parameters', async () => {
  const sections = await user.client.rpc('get_accessible_sidebar_sections');
  assert.equal(sections.error, null);
  assert.ok(Array.isArray(sections.data));
  const completed = await user.client.rpc('complete_task', { p_task_id: project.tasks.Gamma });
  assert.equal(completed.error, null);
  assert.equal(typeof completed.data, 'object');
  const done = await tasks().eq('id', project.tasks.Gamma).select('is_completed').single();
  assert.equal(done.data.is_completed, true);
  const missing = await user.client.rpc('no_such_function');
  assert.equal(missing.error.code, 'PGRST202');
});

test('errors carry the protocol codes', async () => {
  const unknown = await user.client.from('no_such_table').select('*');
  assert.equal(unknown.error.code, 'PGRST205');
  assert.equal(unknown.status, 404);
  const column = await user.client.from('tasks').select('no_such_column');
  assert.equal(column.error.code, '42703');
  const policy = await other.client.from('tasks').insert({ title: 'Planted', project_id: project.id });
  assert.equal(policy.error.code, '42501');
});
