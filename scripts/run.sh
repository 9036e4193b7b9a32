#!/usr/bin/env bash
# Runs Zelvor against the embedded local backend with the demo workspace.
# Until the desktop application exists this starts the local backend, loads the demo
# workspace, prints its address and the demo accounts, and keeps it running until Ctrl+C.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh" dev
# The gateway just built, not an older one another build folder may hold.
export ZELVOR_GATEWAY_BIN="${ZELVOR_GATEWAY_BIN:-$root/build/dev/backend/gateway/zelvor-gateway}"
exec bash "$root/scripts/backend.sh" demo
