import { test } from 'node:test';
import assert from 'node:assert/strict';
import { newClient, newUser } from '../lib/backend.mjs';

test('password sign-in answers a session the client accepts', async () => {
  const user = await newUser('Signer');
  const { session } = user;
  assert.equal(session.token_type, 'bearer');
  assert.ok(session.expires_at > Date.now() / 1000);
  assert.equal(session.user.id, user.id);
  const { data, error } = await user.client.auth.getUser();
  assert.equal(error, null);
  assert.equal(data.user.email, user.email);
  assert.equal(data.user.user_metadata.name, 'Signer');
});

test('a wrong password is an auth error with the invalid_credentials code', async () => {
  const user = await newUser();
  const { data, error } = await newClient().auth.signInWithPassword({ email: user.email, password: 'wrong' });
  assert.equal(data.session, null);
  assert.equal(error.status, 400);
  assert.equal(error.code, 'invalid_credentials');
  assert.equal(error.message, 'Invalid login credentials');
});

test('refresh rotates the refresh token and refuses the old one', async () => {
  const user = await newUser();
  const old = user.session.refresh_token;
  const refreshed = await user.client.auth.refreshSession();
  assert.equal(refreshed.error, null);
  assert.notEqual(refreshed.data.session.refresh_token, old);
  const reuse = await newClient().auth.refreshSession({ refresh_token: old });
  assert.ok(reuse.error);
  assert.equal(reuse.error.code, 'refresh_token_already_used');
});

test('global sign-out ends every session of the user', async () => {
  const user = await newUser();
  const other = newClient();
  const second = await other.auth.signInWithPassword({ email: user.email, password: user.password });
  assert.equal(second.error, null);
  const { error } = await user.client.auth.signOut({ scope: 'global' });
  assert.equal(error, null);
  const refused = await newClient().auth.refreshSession({ refresh_token: second.data.session.refresh_token });
  assert.ok(refused.error);
});
