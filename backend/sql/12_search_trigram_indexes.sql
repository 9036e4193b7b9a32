-- Search asks for task titles and project names containing the typed text, anywhere and in any
-- letter case (ilike, or a case-insensitive regular expression when the text holds "*"). A plain
-- b-tree cannot serve a pattern that starts with a wildcard, so a large workspace would read every
-- row; trigram indexes serve both forms.
set search_path to public, extensions;

create extension if not exists pg_trgm with schema extensions;

create index if not exists tasks_title_trgm_idx on public.tasks using gin (title extensions.gin_trgm_ops);
create index if not exists projects_name_trgm_idx on public.projects using gin (name extensions.gin_trgm_ops);
