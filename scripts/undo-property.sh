#!/usr/bin/env bash
# Runs the undo property test (seeded random edits on panels of the three families, all undone and
# redone, the documents compared byte for byte) over many seeds: undo-property.sh [FIRST-LAST],
# default 1-200. Builds the test program of the Debug folder first (build.sh test).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seeds="${1:-1-200}"
QORV_JOBS="${QORV_JOBS:-3}" bash "$root/scripts/build.sh" test --target qorv_ui_windows_tests
build="${QORV_BUILD_DIR:-$root/build}"
QORV_UNDO_SEEDS="$seeds" QT_QPA_PLATFORM=offscreen LSAN_OPTIONS="suppressions=$root/tests/lsan.supp" \
  "$build/tests/ui/windows/qorv_ui_windows_tests" --gtest_filter='PanelHistory*SeededActs*'
