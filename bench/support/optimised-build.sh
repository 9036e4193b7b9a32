# Sourced by the benchmark scripts that drive a local backend of their own.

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
