#!/usr/bin/env bash
# Configures and builds the project. Usage: scripts/build.sh [dev|test] [ninja targets...]
#   dev  (default): optimised debug build in build/dev
#   test          : the sanitized build the test suite runs, in build/test
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
kind="${1:-dev}"; shift || true

case "$kind" in
  # Line tables are what profiles and backtraces of the optimised build need; full debug information
  # made each file about 40% slower to compile.
  dev)  dir="$root/build/dev"
        flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG"
               -DZELVOR_SANITIZE=OFF) ;;
  # Line tables are all the sanitizers' reports need, and shared layer libraries spare each test
  # program a copy of them: full debug info and static linking made the build fill 9 GB. Compressed
  # debug sections and no precompiled headers keep it within a few GB, so a build machine with little
  # free disk still gets through: with the sanitizers, generating code outweighs parsing, and the
  # libraries' shared header saved no measurable compile time here while taking about 300 MB with
  # the gateway's. The benchmarks are left out: ctest runs none of them, and scripts/bench.sh runs
  # them from the optimised build. LLVM's linker links the sanitized libraries and the test programs
  # in well under half of GNU ld's time, and there are over 150 of them.
  test) dir="$root/build/test"
        flags=(-DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-g1 -gz" "-DCMAKE_EXE_LINKER_FLAGS_DEBUG=-fuse-ld=lld -gz"
               "-DCMAKE_SHARED_LINKER_FLAGS_DEBUG=-fuse-ld=lld -gz" -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON
               -DZELVOR_SANITIZE=ON -DZELVOR_SHARED_LIBRARIES=ON -DZELVOR_WERROR=ON
               -DZELVOR_BUILD_BENCHMARKS=OFF) ;;
  *) echo "unknown build kind: $kind" >&2; exit 2 ;;
esac

# Precompiled headers are cacheable only with these allowances; without them ccache skips most files.
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
# Paths relative to the checkout, so that two checkouts of the project share cached objects.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"

# A folder configured with other flags than the kind's current ones is configured again, so a
# change of the flags above reaches build folders that already exist.
flags_record="$dir/zelvor-build-flags.txt"
if [ ! -f "$dir/build.ninja" ] || [ "$(cat "$flags_record" 2>/dev/null)" != "$(printf '%s\n' "${flags[@]}")" ]; then
  cmake -S "$root" -B "$dir" -G Ninja "${flags[@]}"
  printf '%s\n' "${flags[@]}" >"$flags_record"
fi
jobs="${ZELVOR_BUILD_JOBS:-$(nproc)}"
cmake --build "$dir" --parallel "$jobs" ${1:+--target "$@"}
