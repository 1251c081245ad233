#!/usr/bin/env bash
# Installs what is missing, then configures and builds one of the two build folders:
#   build.sh test [cmake --build options...]  Debug with AddressSanitizer and UndefinedBehaviorSanitizer,
#                                             the tests included: $QORV_BUILD_DIR, else build/
#   build.sh run  [cmake --build options...]  optimised program, the tests that drive it and the
#                                             benchmarks: $QORV_RUN_BUILD_DIR, else build-run/ (the
#                                             other tests build there by name, --target)
#   build.sh configure test|run               configures only
# The folders never share objects, so running and testing never rebuild each other's work.
# $QORV_JOBS limits the parallel jobs (default: one more than the cores). Both are unity builds,
# several sources compiled as one, which costs a fraction of the time; QORV_UNITY=OFF builds each
# file alone, the faster choice for a developer's small edits. Up to 32 sources go into one
# (QORV_UNITY_BATCH): each unity source parses the Qt and GoogleTest headers again: batches of 16
# cost a third more CPU in the targets that had several. A warning fails the build, so that CI fails on a new
# one; QORV_WERROR=OFF keeps warnings warnings (a folder configured by hand keeps them so too).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
configure_only=false
if [ "${1:-}" = configure ]; then configure_only=true; shift; fi
kind="${1:?build.sh [configure] test|run [build options]}"
shift
bash "$root/scripts/setup.sh"
# Paths relative to the checkout in the compiler cache, so that clones in other folders share it.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}" CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-true}"
case "$kind" in
  test)
    build="${QORV_BUILD_DIR:-$root/build}"
    options=(-DCMAKE_BUILD_TYPE=Debug -DQORV_SANITIZE=ON -DQORV_BUILD_TESTS=ON -DQORV_PROGRAM_TESTS_ONLY=OFF
             -DQORV_BUILD_BENCHMARKS=OFF)
    ;;
  run)
    build="${QORV_RUN_BUILD_DIR:-$root/build-run}"
    options=(-DCMAKE_BUILD_TYPE=Release -DQORV_SANITIZE=OFF -DQORV_BUILD_TESTS=ON -DQORV_PROGRAM_TESTS_ONLY=ON
             -DQORV_BUILD_BENCHMARKS=ON)
    ;;
  *)
    echo "build.sh: unknown build '$kind' (test or run)" >&2
    exit 2
    ;;
esac
options+=(-DCMAKE_UNITY_BUILD="${QORV_UNITY:-ON}" -DCMAKE_UNITY_BUILD_BATCH_SIZE="${QORV_UNITY_BATCH:-32}"
          -DCMAKE_COMPILE_WARNING_AS_ERROR="${QORV_WERROR:-ON}")
generator=()
if [ ! -f "$build/CMakeCache.txt" ] && command -v ninja >/dev/null 2>&1; then generator=(-G Ninja); fi
# Configured every time: cheap, and it keeps an older folder's settings from lingering.
cmake -S "$root" -B "$build" "${generator[@]}" "${options[@]}" >/dev/null
if $configure_only; then exit 0; fi
source "$root/scripts/jobs.sh"
cmake --build "$build" --parallel "$(qorv_jobs)" "$@"
