#!/usr/bin/env bash
# A long walk through the assembled program in the sanitizer build (tests/ui/program/ProgramWalk.h):
# seeds FIRST..LAST, each a walk of STEPS steps, one process per seed so that a sanitizer report
# ends only its own walk. Prints each seed's verdict, and for a failure its first lines and the
# replay line; the whole output of each failing seed stays in the log folder.
#   scripts/walk.sh [first-seed] [last-seed] [steps]     defaults: 100 199 60
# QORV_WALK_KNOWN (comma-separated, or "all") lets the walk take the groups of actions that met
# faults: conv-holders, conv-early-end, failed-saves, tovra-during-job, tovra-faults, conv-line-cut;
# unset, the walk takes none of them (the suite's walks take them all). The program is built first
# ($QORV_BUILD_DIR, else build/). A seed that has not ended within QORV_WALK_SEED_LIMIT seconds
# (default: 60 s for each step, and 10 minutes more) is ended and reported hung with its replay line;
# the walk's own watchdog reports a step that hangs sooner.
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
first="${1:-100}"
last="${2:-199}"
steps="${3:-60}"
build="${QORV_BUILD_DIR:-$root/build}"
QORV_BUILD_DIR="$build" bash "$root/scripts/build.sh" test --target qorv_ui_program_tests >/dev/null || exit 1
program="$build/tests/ui/program/qorv_ui_program_tests"
logs="$(mktemp -d "${TMPDIR:-/tmp}/qorv-walk.XXXXXX")"
export QT_QPA_PLATFORM=offscreen LSAN_OPTIONS="suppressions=$root/tests/lsan.supp"
export QORV_WALK_STEPS="$steps" QORV_WALK_KNOWN="${QORV_WALK_KNOWN-none}"
limit="${QORV_WALK_SEED_LIMIT:-$((steps * 60 + 600))}"
failed=0
start=$SECONDS
echo "walk: seeds $first..$last, $steps steps each, groups: $QORV_WALK_KNOWN; logs in $logs"
for seed in $(seq "$first" "$last"); do
  log="$logs/seed-$seed.log"
  QORV_WALK_SEED="$seed" timeout --kill-after=20 "$limit" \
    "$program" --gtest_filter='Seeds/ProgramWalk.KeepsEveryInvariant/0' >"$log" 2>&1
  status=$?
  if [ $status -eq 124 ] || [ $status -eq 137 ]; then
    failed=$((failed + 1))
    echo "seed $seed: HUNG, ended after $limit s (last lines in $log)"
    echo "    replay: QORV_WALK_SEED=$seed QORV_WALK_STEPS=$steps QORV_WALK_KNOWN=$QORV_WALK_KNOWN"
  elif [ $status -eq 0 ] && grep -q '^\[  PASSED  \] 1 test' "$log"; then
    echo "seed $seed: clean"
    rm -f "$log"
  else
    failed=$((failed + 1))
    # What failed: the walk's own verdict, or the sanitizer's report.
    what="$(grep -m1 -E 'Failure|watchdog|ERROR: (Address|Leak)Sanitizer|runtime error' -A2 "$log" | tr '\n' ' ' | cut -c1-300)"
    echo "seed $seed: FAILED ($status) $what"
    grep -m1 -o 'replay: [^)]*' "$log" | sed 's/^/    /'
  fi
done
echo "walk: $((last - first + 1)) seeds, $failed failed, $((SECONDS - start)) s"
[ $failed -eq 0 ]
