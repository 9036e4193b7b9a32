import assert from 'node:assert/strict'
import { after, before, describe, test } from 'node:test'
import { randomUUID } from 'node:crypto'
import {
  collect, createOrganization, createProject, createTask, createUser, rawSocket, realtimeClient, signIn, sql, subscribe,
  waitFor,
} from './backend.mjs'

const topic = (prefix, userId) => `${prefix}:${userId.toUpperCase()}`
const ofRow = (id) => (e) => (e.new?.id ?? e.old?.id) === id

describe('realtime change feed', () => {
  let organization, alice, bob, aliceProject, sharedProject
  const clients = []
  const client = (token) => {
    const c = realtimeClient(token)
    clients.push(c)
    return c
  }

  before(async () => {
    organization = createOrganization()
    alice = await createUser('Alice Realtime', organization)
    bob = await createUser('Bob Realtime', organization)
    aliceProject = createProject(organization, [alice.id], { personal: true })
    sharedProject = createProject(organization, [alice.id, bob.id])
  })
  after(async () => {
    for (const c of clients) await c.disconnect()
  })

  test('delivers inserts, updates and deletes of rows the subscriber may see', async () => {
    const channel = client(alice.accessToken).channel(topic('rt-tasks', alice.id))
    const events = collect(channel, { event: '*', schema: 'public', table: 'tasks' })
    await subscribe(channel)

    // Each change is awaited before the next, so that each event is matched to its own change.
    const taskId = createTask(aliceProject, 'first title')
    await waitFor(() => events.filter(ofRow(taskId)).length === 1, 'the insert')
    sql(`update public.tasks set title = 'second title' where id = '${taskId}'`)
    await waitFor(() => events.filter(ofRow(taskId)).length === 2, 'the update')
    sql(`delete from public.tasks where id = '${taskId}'`)
    await waitFor(() => events.filter(ofRow(taskId)).length === 3, 'three changes')

    const [inserted, updated, deleted] = events.filter(ofRow(taskId))
    assert.equal(inserted.eventType, 'INSERT')
    assert.equal(inserted.new.title, 'first title')
    assert.equal(inserted.new.project_id, aliceProject)
    assert.equal(inserted.table, 'tasks')
    assert.equal(inserted.schema, 'public')
    assert.ok(inserted.commit_timestamp)
    assert.equal(updated.eventType, 'UPDATE')
    assert.equal(updated.new.title, 'second title')
    assert.equal(updated.old.id, taskId)
    assert.equal(deleted.eventType, 'DELETE')
    assert.deepEqual(deleted.old, { id: taskId }) // a removed row carries its primary key only
  })

  test('a subscriber who may not see a row does not receive it', async () => {
    const channel = client(bob.accessToken).channel(topic('rt-tasks', bob.id))
    const events = collect(channel, { event: '*', schema: 'public', table: 'tasks' })
    await subscribe(channel)

    const hidden = createTask(aliceProject, 'private to alice')
    sql(`update public.tasks set title = 'still private' where id = '${hidden}'`)
    const visible = createTask(sharedProject, 'shared')
    // Changes go out in commit order, so once the later row arrived the earlier ones would have.
    await waitFor(() => events.some(ofRow(visible)), 'the shared row')
    assert.equal(events.filter(ofRow(hidden)).length, 0)
  })

  test('filters and event kinds choose which changes arrive', async () => {
    const channel = client(alice.accessToken).channel(topic('rt-tasks', alice.id))
    const mine = collect(channel, { event: 'INSERT', schema: 'public', table: 'notifications', filter: `user_id=eq.${alice.id}` })
    const titled = collect(channel, { event: 'UPDATE', schema: 'public', table: 'tasks', filter: 'title=in.(alpha,beta)' })
    await subscribe(channel)

    sql(`insert into public.notifications (user_id, message) values ('${bob.id}', 'for bob')`)
    sql(`insert into public.notifications (user_id, message) values ('${alice.id}', 'for alice')`)
    await waitFor(() => mine.length >= 1, "alice's notification")
    assert.deepEqual(mine.map((e) => e.new.message), ['for alice'])
    assert.equal(mine[0].new.user_id, alice.id)

    const taskId = createTask(aliceProject, 'gamma')
    sql(`update public.tasks set title = 'alpha' where id = '${taskId}'`)
    sql(`update public.tasks set title = 'delta' where id = '${taskId}'`)
    sql(`update public.tasks set title = 'beta' where id = '${taskId}'`)
    await waitFor(() => titled.length >= 2, 'two filtered updates')
    assert.deepEqual(titled.map((e) => e.new.title), ['alpha', 'beta'])
    assert.ok(titled.every((e) => e.eventType === 'UPDATE'))
  })

  test("joins to another user's channel and joins with bad tokens are refused", async () => {
    const intruder = client(bob.accessToken).channel(topic('rt-tasks', alice.id))
    collect(intruder, { event: '*', schema: 'public', table: 'tasks' })
    await assert.rejects(subscribe(intruder), (e) => e.status === 'CHANNEL_ERROR')

    const forged = client('not.a.token').channel(topic('rt-activity', alice.id))
    await assert.rejects(subscribe(forged), (e) => e.status === 'CHANNEL_ERROR')

    const signedOut = client(undefined).channel(topic('rt-activity', alice.id))
    await assert.rejects(subscribe(signedOut), (e) => e.status === 'CHANNEL_ERROR')
  })

  test('reconnects and joins again after the gateway drops the socket', async () => {
    const c = client(alice.accessToken)
    const channel = c.channel(topic('rt-activity', alice.id))
    const events = collect(channel, { event: '*', schema: 'public', table: 'activity_log' })
    await subscribe(channel)

    rawSocket(c).send('this is not a frame') // the gateway closes a socket that breaks the protocol
    await waitFor(() => channel.statuses.filter((s) => s === 'SUBSCRIBED').length >= 2, 'the second subscription')

    const id = randomUUID()
    sql(`insert into public.activity_log (id, user_id, action, target_type, target_id, target_name) ` +
        `values ('${id}', '${alice.id}', 'completed task', 'task', '${randomUUID()}', 'after reconnect')`)
    await waitFor(() => events.some(ofRow(id)), 'the activity row after reconnecting')
  })

  test('a renewed token keeps the channel; a token of someone else closes it', async () => {
    const c = client(alice.accessToken)
    const channel = c.channel(topic('rt-tasks', alice.id))
    const events = collect(channel, { event: 'INSERT', schema: 'public', table: 'tasks' })
    await subscribe(channel)

    const renewed = await signIn(alice.email, alice.password)
    await c.setAuth(renewed.access_token)
    const afterRenewal = createTask(aliceProject, 'after renewal')
    await waitFor(() => events.some(ofRow(afterRenewal)), 'a row after the token renewal')

    await c.setAuth(bob.accessToken)
    await waitFor(() => channel.statuses.includes('CLOSED') || channel.statuses.includes('CHANNEL_ERROR'),
      'the channel to close')
    const afterSwitch = createTask(sharedProject, 'after switch')
    await new Promise((r) => setTimeout(r, 500))
    assert.equal(events.filter(ofRow(afterSwitch)).length, 0)
  })
})
