#!/usr/bin/env bash
# Installs what is missing, builds the tests in Debug with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs every one; then builds the optimised program, the tests that
# drive it (the assembled program in the test process, its start and its command line) and the
# benchmarks in the run folder and runs those tests there too, since that is the program users run
# (the benchmarks are built, so that they cannot rot, but not run, except the felt-time benchmark,
# once, which drives the real program under a virtual X server). Each phase's wall and CPU time is
# printed at the end.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${QORV_BUILD_DIR:-$root/build}"
run_build="${QORV_RUN_BUILD_DIR:-$root/build-run}"
source "$root/scripts/phases.sh"
source "$root/scripts/jobs.sh"
jobs="$(qorv_jobs)"

bash "$root/scripts/setup.sh"
export QT_QPA_PLATFORM=offscreen
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
# AddressSanitizer's allocator keeps what a test program frees instead of handing it back to the
# system every five seconds: a test program lives seconds, and giving memory back and faulting it in
# again was about a tenth of the program tests' time, most of it in the kernel.
export ASAN_OPTIONS="allocator_release_to_os_interval_ms=-1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
# A failed run ends the log with each failing test and the lines that say why (after the phase
# table), so that a failed CI run is read from its end.
failed_in=()
trap 'for folder in "${failed_in[@]}"; do bash "$root/scripts/failed-tests.sh" "$folder"; done' EXIT
# CTest's own lines are kept beside its log: only they say how a test failed that wrote no failure
# of its own (a crash, a time-out).
run_tests() {
  mkdir -p "$1/Testing"
  (cd "$1" && ctest --output-on-failure --parallel "$jobs" --timeout 600) 2>&1 | tee "$1/Testing/ctest-output.log"
  local status=${PIPESTATUS[0]}
  [ "$status" -eq 0 ] && return 0
  failed_in+=("$1")
  return "$status"
}

phase "configure (tests)" bash "$root/scripts/build.sh" configure test
phase "build (tests)" bash "$root/scripts/build.sh" test
phase "tests" run_tests "$build"
phase "configure (optimised)" bash "$root/scripts/build.sh" configure run
phase "build (optimised)" bash "$root/scripts/build.sh" run
phase "tests (optimised)" run_tests "$run_build"
phase_report
