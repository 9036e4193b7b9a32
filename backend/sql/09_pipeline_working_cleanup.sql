-- Working-on-it marks belong to a task's place in someone's pipeline. Only the mark's own person
-- may delete it, so a mark would outlive a manager taking the task out of that pipeline, or
-- anyone completing the task, and come back when the task returned. The database drops them.

create or replace function private.drop_working_of_removed_rank() returns trigger
language plpgsql security definer set search_path = public, pg_temp as $$
begin
  delete from public.task_pipeline_working w
   where w.task_id = old.task_id and w.user_id = old.user_id;
  return old;
end
$$;

create trigger task_pipeline_ranks_drop_working after delete on public.task_pipeline_ranks
  for each row execute function private.drop_working_of_removed_rank();

create or replace function private.drop_working_of_completed_task() returns trigger
language plpgsql security definer set search_path = public, pg_temp as $$
begin
  delete from public.task_pipeline_working w where w.task_id = new.id;
  return new;
end
$$;

create trigger tasks_drop_working_on_completion after update of is_completed on public.tasks
  for each row when (new.is_completed is true and old.is_completed is distinct from true)
  execute function private.drop_working_of_completed_task();

revoke all on function private.drop_working_of_removed_rank() from public;
revoke all on function private.drop_working_of_completed_task() from public;
