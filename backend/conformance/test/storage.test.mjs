import { test, before } from 'node:test';
import assert from 'node:assert/strict';
import { randomUUID } from 'node:crypto';
import { newUser, personalProject } from '../lib/backend.mjs';

let user;
let other;
let taskId;

before(async () => {
  user = await newUser('Storage Owner');
  other = await newUser('Storage Stranger');
  const project = await personalProject(user, [{ title: 'With files' }]);
  taskId = project.tasks['With files'];
});

test('upload, download, list and remove an attachment', async () => {
  const bucket = user.client.storage.from('task-attachments');
  const name = `${taskId}/${randomUUID()}.txt`;
  const up = await bucket.upload(name, Buffer.from('hello attachment'), { contentType: 'text/plain' });
  assert.equal(up.error, null);
  assert.equal(up.data.path, name);

  const down = await bucket.download(name);
  assert.equal(down.error, null);
  assert.equal(await down.data.text(), 'hello attachment');

  const again = await bucket.upload(name, Buffer.from('other'), { contentType: 'text/plain' });
  assert.ok(again.error);
  assert.equal(again.error.statusCode, '409');

  const listed = await bucket.list(taskId);
  assert.equal(listed.error, null);
  assert.ok(listed.data.some((f) => name.endsWith(f.name)));

  const strangers = await other.client.storage.from('task-attachments').download(name);
  assert.ok(strangers.error);

  const removed = await bucket.remove([name]);
  assert.equal(removed.error, null);
  assert.equal(removed.data.length, 1);
  assert.ok((await bucket.download(name)).error);
});

test('a Blob upload travels as a multipart form and keeps its type', async () => {
  const bucket = user.client.storage.from('task-attachments');
  const name = `${taskId}/${randomUUID()}.csv`;
  const blob = new Blob(['a,b\n1,2\n'], { type: 'text/csv' });
  const up = await bucket.upload(name, blob, { contentType: 'text/csv', cacheControl: '120' });
  assert.equal(up.error, null);
  const down = await bucket.download(name);
  assert.equal(await down.data.text(), 'a,b\n1,2\n');
  assert.equal(down.data.type, 'text/csv');
});

test('bucket limits refuse large and unlisted files', async () => {
  const bucket = user.client.storage.from('task-attachments');
  const big = await bucket.upload(`${taskId}/${randomUUID()}.pdf`, Buffer.alloc(6291457), { contentType: 'application/pdf' });
  assert.equal(big.error.statusCode, '413');
  const html = await bucket.upload(`${taskId}/${randomUUID()}.html`, Buffer.from('<p>'), { contentType: 'text/html' });
  assert.equal(html.error.statusCode, '415');
});

test('avatars: upsert in one\'s own folder and public links', async () => {
  const avatars = user.client.storage.from('avatars');
  const name = `${user.id}/avatar.png`;
  assert.equal((await avatars.upload(name, Buffer.from('one'), { contentType: 'image/png' })).error, null);
  assert.equal((await avatars.upload(name, Buffer.from('two'), { contentType: 'image/png', upsert: true })).error, null);
  const { data } = avatars.getPublicUrl(name);
  const response = await fetch(data.publicUrl);
  assert.equal(response.status, 200);
  assert.equal(await response.text(), 'two');
  const planted = await other.client.storage.from('avatars').upload(name, Buffer.from('x'), { contentType: 'image/png', upsert: true });
  assert.ok(planted.error);
});
