// The local backend the ctest fixture started: its settings and fresh signed-in accounts.
import { readFileSync } from 'node:fs';
import { randomUUID } from 'node:crypto';
import { createClient } from '@supabase/supabase-js';

const dir = process.env.ZELVOR_TEST_BACKEND_DIR;
if (!dir) throw new Error('ZELVOR_TEST_BACKEND_DIR is not set');
export const settings = JSON.parse(readFileSync(`${dir}/settings.json`, 'utf8'));

export function newClient() {
  return createClient(settings.url, settings.anon_key, {
    auth: { persistSession: false, autoRefreshToken: false, detectSessionInUrl: false },
  });
}

// A confirmed account made through the admin endpoint, and a client signed in as it.
export async function newUser(name = 'Conformance User') {
  const email = `conf-${randomUUID().slice(0, 12)}@tests.zelvor.test`;
  const password = `pw-${randomUUID()}`;
  const admin = createClient(settings.url, settings.service_role_key, {
    auth: { persistSession: false, autoRefreshToken: false },
  });
  const { data, error } = await admin.auth.admin.createUser({
    email, password, email_confirm: true, user_metadata: { name },
  });
  if (error) throw error;
  const client = newClient();
  const signIn = await client.auth.signInWithPassword({ email, password });
  if (signIn.error) throw signIn.error;
  return { id: data.user.id, email, password, client, session: signIn.data.session };
}

// A personal project of the user with the given tasks (every task names the same columns).
export async function personalProject(user, tasks) {
  const id = randomUUID();
  const created = await user.client.from('projects')
    .insert({ id, name: 'Conformance', is_personal: true, member_ids: [user.id] });
  if (created.error) throw created.error;
  const rows = tasks.map((t) => ({
    title: t.title, position: t.position ?? 0, is_priority: t.is_priority ?? false,
    due_on: t.due_on ?? null, assignee_ids: t.assignee_ids ?? [], project_id: id,
  }));
  const inserted = await user.client.from('tasks').insert(rows).select('id,title');
  if (inserted.error) throw inserted.error;
  return { id, tasks: Object.fromEntries(inserted.data.map((r) => [r.title, r.id])) };
}
