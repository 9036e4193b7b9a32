#!/usr/bin/env bash
# The whole test suite, from a fresh clone: installs what it needs, builds with sanitizers,
# and runs every test (ctest starts and stops the local backend around the tests that use it);
# then opens the application of the optimised build once.
# Extra arguments go to ctest, e.g. scripts/test.sh -L unit
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

bash "$root/scripts/install-deps.sh"
for pkg in $(find "$root/backend" "$root/tests" -name package.json -not -path '*/node_modules/*' 2>/dev/null); do
  (cd "$(dirname "$pkg")" && npm install --no-audit --no-fund --loglevel=error)
done

# Formatting is checked before the build so a difference fails fast and names the files.
bash "$root/scripts/check-format.sh"
bash "$root/scripts/build.sh" test
(cd "$root/build/test" && ctest --output-on-failure --parallel "$(nproc)" --timeout 600 "$@")
# The whole suite also opens the application of the optimised build that scripts/run.sh starts.
if [ "$#" = 0 ]; then
  bash "$root/scripts/check-dev-start.sh"
fi
