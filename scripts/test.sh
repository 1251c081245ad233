#!/usr/bin/env bash
# Installs what is missing, builds the tests in Debug with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs every one. Then builds the optimised program and the
# benchmarks in the run folder, so that they cannot rot; the benchmarks are not run here.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${QORV_BUILD_DIR:-$root/build}"
bash "$root/scripts/build.sh" test
export QT_QPA_PLATFORM=offscreen
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
(cd "$build" && ctest --output-on-failure --parallel "${QORV_JOBS:-$(nproc)}" --timeout 600)
bash "$root/scripts/build.sh" run
