#!/usr/bin/env bash
# Checks that the project's own C++ sources follow .clang-format. Lists every file that differs
# and the command that formats them; exits non-zero when there is one.
# Usage: scripts/check-format.sh [files...]   (default: every tracked source of the project)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

formatter="${CLANG_FORMAT:-clang-format}"
if ! command -v "$formatter" >/dev/null 2>&1; then
  echo "check-format: $formatter not found (scripts/install-deps.sh installs it)" >&2
  exit 2
fi

if [ "$#" -gt 0 ]; then
  files=("$@")
else
  # Our own sources only: generated and vendored code is not tracked under these folders.
  mapfile -t files < <(git ls-files -- 'src/*.cpp' 'src/*.h' 'backend/*.cpp' 'backend/*.h' \
                                       'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h')
fi

# Batches of files are checked in parallel; clang-format names each file that would change.
mapfile -t differing < <(printf '%s\0' "${files[@]}" \
  | xargs -0 -r -n 40 -P "$(nproc)" "$formatter" --style=file --dry-run --Werror 2>&1 \
  | sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' | sort -u)

if [ "${#differing[@]}" -eq 0 ]; then
  exit 0
fi
echo "These files differ from the project's format (.clang-format):" >&2
printf '  %s\n' "${differing[@]}" >&2
echo "Format them with:" >&2
echo "  $formatter -i --style=file ${differing[*]}" >&2
echo "or every source at once with:" >&2
echo "  git ls-files -z -- 'src/*.cpp' 'src/*.h' 'backend/*.cpp' 'backend/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h' | xargs -0 $formatter -i --style=file" >&2
exit 1
