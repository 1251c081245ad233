#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${QORV_BUILD_DIR:-$root/build}"
bash "$root/scripts/build.sh" --target qorv
exec "$build/src/app/qorv" "$@"
