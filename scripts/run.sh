#!/usr/bin/env bash
# Installs what is missing, builds the optimised program in its own folder, and starts it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${QORV_RUN_BUILD_DIR:-$root/build-run}"
bash "$root/scripts/build.sh" run --target qorv
exec "$build/src/app/qorv" "$@"
