-- A member invitation lapses seven days after it was last sent. Nothing writes the lapse when it
-- happens, so a read of "profiles" first marks the invitees whose invitation has lapsed as
-- "expired" (resending makes them "pending" again with a fresh expiry). The function changes
-- nothing else and is reachable only from the gateway's read of the table, not as a procedure.
set search_path to public, extensions;

create or replace function webapi.expire_lapsed_member_invites() returns void
language sql security definer set search_path = public, webapi as $$
  update public.profiles p
     set status = 'expired', updated_at = now()
    from webapi.invites i
   where i.user_id = p.id
     and i.organization_name = p.organization_name
     and i.kind = 'member'
     and i.status = 'pending'
     and i.expires_at <= now()
     and p.status = 'pending';
$$;

revoke all on function webapi.expire_lapsed_member_invites() from public;
grant usage on schema webapi to anon, authenticated;
grant execute on function webapi.expire_lapsed_member_invites() to anon, authenticated, service_role;
