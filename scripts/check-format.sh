#!/usr/bin/env bash
# Checks that the project's own C++ sources follow .clang-format (listing every file that differs
# and the command that formats them), then, without file arguments, that the QML module passes
# qmllint with the settings of .qmllint.ini. Exits non-zero on a difference or a lint warning.
# Usage: scripts/check-format.sh [files...]   (default: every tracked source, and the QML lint)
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

# qmllint reads the module's generated type description and the types of the libraries its C++
# types come from, so Qt's lint target of the module builds those first, in the test build.
lint_qml() {
  if ! command -v /usr/lib/qt6/bin/qmllint >/dev/null 2>&1; then
    echo "check-format: qmllint not found (scripts/install-deps.sh installs qt6-declarative-dev-tools)" >&2
    return 2
  fi
  # Texts are plain English on both sides: C++ marks none for translation and the project has
  # no translation files, so QML marks none either.
  if git grep -n -E '\bqsTr(Id|Translate)?\(|\bqsTranslate\(' -- '*.qml'; then
    echo "check-format: QML texts are plain strings here; drop the translation calls above" >&2
    return 1
  fi
  # The module first: its lint target alone does not remake the type description from changed C++.
  export ZELVOR_BUILD_JOBS="${ZELVOR_BUILD_JOBS:-$(nproc)}"
  bash "$root/scripts/build.sh" test zelvor_qml
  bash "$root/scripts/build.sh" test zelvor_qml_qmllint
}

if [ "${#differing[@]}" -eq 0 ]; then
  if [ "$#" -gt 0 ]; then
    exit 0
  fi
  lint_qml
  exit $?
fi
echo "These files differ from the project's format (.clang-format):" >&2
printf '  %s\n' "${differing[@]}" >&2
echo "Format them with:" >&2
echo "  $formatter -i --style=file ${differing[*]}" >&2
echo "or every source at once with:" >&2
echo "  git ls-files -z -- 'src/*.cpp' 'src/*.h' 'backend/*.cpp' 'backend/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h' | xargs -0 $formatter -i --style=file" >&2
exit 1
