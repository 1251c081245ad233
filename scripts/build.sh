#!/usr/bin/env bash
# Installs what is missing, then configures and builds one of the two build folders:
#   build.sh test [cmake --build options...]  Debug with AddressSanitizer and UndefinedBehaviorSanitizer,
#                                             the tests included: $QORV_BUILD_DIR, else build/
#   build.sh run  [cmake --build options...]  optimised program and benchmarks, no tests:
#                                             $QORV_RUN_BUILD_DIR, else build-run/
# The folders never share objects, so running and testing never rebuild each other's work.
# $QORV_JOBS limits the parallel jobs (default: every core).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
kind="${1:?build.sh test|run [build options]}"
shift
bash "$root/scripts/setup.sh"
# Paths relative to the checkout in the compiler cache, so that clones in other folders share it.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}" CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-true}"
case "$kind" in
  test)
    build="${QORV_BUILD_DIR:-$root/build}"
    options=(-DCMAKE_BUILD_TYPE=Debug -DQORV_SANITIZE=ON -DQORV_BUILD_TESTS=ON -DQORV_BUILD_BENCHMARKS=OFF)
    ;;
  run)
    build="${QORV_RUN_BUILD_DIR:-$root/build-run}"
    options=(-DCMAKE_BUILD_TYPE=Release -DQORV_SANITIZE=OFF -DQORV_BUILD_TESTS=OFF -DQORV_BUILD_BENCHMARKS=ON)
    ;;
  *)
    echo "build.sh: unknown build '$kind' (test or run)" >&2
    exit 2
    ;;
esac
generator=()
if [ ! -f "$build/CMakeCache.txt" ] && command -v ninja >/dev/null 2>&1; then generator=(-G Ninja); fi
# Configured every time: cheap, and it keeps an older folder's settings from lingering.
cmake -S "$root" -B "$build" "${generator[@]}" "${options[@]}" >/dev/null
cmake --build "$build" --parallel "${QORV_JOBS:-$(nproc)}" "$@"
