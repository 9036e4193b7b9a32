-- A check-in is deleted by its author or by a manager of the organisation it was posted in
-- (managers keep the daily board tidy); everyone else still matches no row.
set search_path to public, extensions;

drop policy if exists check_ins_delete on public.check_ins;
create policy check_ins_delete on public.check_ins for delete to authenticated
  using (
    user_id = (select auth.uid())
    or (organization_name = (select private.current_org()) and (select private.is_manager()))
  );
