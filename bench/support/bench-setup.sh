# Sourced by the benchmark scripts that drive a local backend of their own: which build's programs
# they time, that build's gateway, and the node packages of the official client they compare with.

# Prints the first build folder without sanitizers (build/release, then any other) that holds the
# program at $2 (a path inside the build); $1 names the benchmark for the error message.
optimised_build_with() {
  local name="$1" program="$2" root candidate
  root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
  for candidate in "$root/build/release" "$root"/build/*; do
    if [ -x "$candidate/$program" ] && ! grep -qs "ZELVOR_SANITIZE:BOOL=ON" "$candidate/CMakeCache.txt"; then
      echo "$candidate"; return
    fi
  done
  echo "$name: no $(basename "$program") of a build without sanitizers; build one first (scripts/build.sh dev)" >&2
  return 1
}

# Serves the backend with the gateway of the same build folder ($1) when it has one, so neither
# side of a comparison waits on a sanitized server.
use_gateway_of() {
  if [ -z "${ZELVOR_GATEWAY_BIN:-}" ] && [ -x "$1/backend/gateway/zelvor-gateway" ]; then
    export ZELVOR_GATEWAY_BIN="$1/backend/gateway/zelvor-gateway"
  fi
}

# Installs the node packages of each folder given that lacks the official client.
install_node_packages() {
  local package
  for package in "$@"; do
    if [ ! -d "$package/node_modules/@supabase/supabase-js" ]; then
      (cd "$package" && npm install --no-audit --no-fund --loglevel=error)
    fi
  done
}

# prepare_bench NAME BUILD PROGRAM [PACKAGE_FOLDER...]
# Sets bench_build to BUILD when it is not empty (a folder the caller was told to use), else to
# the first optimised build holding PROGRAM; serves the backend with that build's gateway; and
# installs the node packages of the folders given.
prepare_bench() {
  local name="$1" given="$2" program="$3"
  shift 3
  if [ -n "$given" ]; then
    bench_build="$given"
  else
    bench_build="$(optimised_build_with "$name" "$program")"
  fi
  use_gateway_of "$bench_build"
  install_node_packages "$@"
}
