// The local backend that the ctest fixture started: its settings, accounts made through the
// auth admin API, rows written straight into its database, and realtime clients.
import { RealtimeClient } from '@supabase/realtime-js'
import WebSocket from 'ws'
import { execFileSync } from 'node:child_process'
import { randomUUID } from 'node:crypto'
import { readFileSync } from 'node:fs'
import { dirname, join } from 'node:path'
import { fileURLToPath } from 'node:url'

const here = dirname(fileURLToPath(import.meta.url))
const backendDir = process.env.ZELVOR_TEST_BACKEND_DIR
if (!backendDir) throw new Error('ZELVOR_TEST_BACKEND_DIR is not set')
export const settings = JSON.parse(readFileSync(join(backendDir, 'settings.json'), 'utf8'))

// Values in these statements are ids and names this suite generated itself.
export function sql(statement) {
  return execFileSync('bash', [join(here, '..', '..', 'pg', 'pg.sh'), 'psql', backendDir, '-Atqc', statement], {
    encoding: 'utf8',
  }).trim()
}

async function postJson(path, body, key) {
  const response = await fetch(settings.url + path, {
    method: 'POST',
    headers: { apikey: key, Authorization: `Bearer ${key}`, 'Content-Type': 'application/json' },
    body: JSON.stringify(body),
  })
  const json = await response.json()
  if (!response.ok) throw new Error(`${path}: ${response.status} ${JSON.stringify(json)}`)
  return json
}

export async function signIn(email, password) {
  return postJson('/auth/v1/token?grant_type=password', { email, password }, settings.anon_key)
}

// A fresh organisation for one test file, so parallel suites never see each other's rows.
export function createOrganization() {
  const name = `Realtime ${randomUUID()}`
  sql(`insert into public.organizations (name, slug) values ('${name}', '${name.toLowerCase().replaceAll(' ', '-')}')`)
  return name
}

export async function createUser(name, organization, role = 'member') {
  const email = `rt-${randomUUID()}@example.com`
  const password = randomUUID()
  const user = await postJson(
    '/auth/v1/admin/users',
    { email, password, email_confirm: true, user_metadata: { name, organization_name: organization, role } },
    settings.service_role_key,
  )
  const session = await signIn(email, password)
  return { id: user.id, email, password, accessToken: session.access_token, refreshToken: session.refresh_token }
}

// A team project is seen by its organisation; a personal project by its owner alone.
export function createProject(organization, memberIds, { personal = false } = {}) {
  const id = randomUUID()
  const name = personal ? '__personal__' : `Project ${id}`
  sql(`insert into public.projects (id, name, organization_name, member_ids, is_personal) values ('${id}', '${name}', ` +
      `'${organization}', array[${memberIds.map((m) => `'${m}'::uuid`).join(',')}]::uuid[], ${personal})`)
  return id
}

// The client's open socket, to send it what no well-behaved client would.
export function rawSocket(client) {
  return client.socketAdapter?.socket?.conn ?? client.conn
}

export function createTask(projectId, title) {
  const id = randomUUID()
  sql(`insert into public.tasks (id, title, project_id) values ('${id}', '${title}', '${projectId}')`)
  return id
}

export function realtimeClient(accessToken) {
  const client = new RealtimeClient(`${settings.url.replace(/^http/, 'ws')}/realtime/v1`, {
    params: { apikey: settings.anon_key },
    transport: WebSocket,
    reconnectAfterMs: () => 200,
  })
  if (accessToken) client.setAuth(accessToken)
  return client
}

// Subscribes and resolves with the channel once the server confirmed the subscription;
// rejects with the status when it refused. Every later status lands in channel.statuses.
export function subscribe(channel) {
  channel.statuses = []
  return new Promise((resolve, reject) => {
    channel.subscribe((status, error) => {
      channel.statuses.push(status)
      if (status === 'SUBSCRIBED') resolve(channel)
      else if (channel.statuses.filter((s) => s === 'SUBSCRIBED').length === 0)
        reject(Object.assign(new Error(`${status}: ${error?.message ?? ''}`), { status }))
    })
  })
}

// Collects the change payloads of one postgres_changes binding.
export function collect(channel, filter) {
  const events = []
  channel.on('postgres_changes', filter, (payload) => events.push(payload))
  return events
}

export async function waitFor(check, what, timeoutMs = 8000) {
  const start = Date.now()
  for (;;) {
    const value = check()
    if (value) return value
    if (Date.now() - start > timeoutMs) throw new Error(`timed out waiting for ${what}`)
    await new Promise((r) => setTimeout(r, 20))
  }
}
