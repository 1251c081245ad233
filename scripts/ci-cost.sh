#!/usr/bin/env bash
# What the README's test command costs on a clean clone of this repository on a two-core machine
# without a compiler cache: clones HEAD's commit into a temporary folder, runs the test command
# there pinned to cores 0 and 1 with ccache disabled, and prints each phase's wall and CPU time and
# the total. The clone is removed afterwards unless QORV_KEEP_CLONE=1.
#   scripts/ci-cost.sh [cores]     cores for taskset, default 0,1
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cores="${1:-0,1}"
clone="$(mktemp -d "${TMPDIR:-/tmp}/qorv-ci-cost.XXXXXX")"
if [ "${QORV_KEEP_CLONE:-0}" != 1 ]; then trap 'rm -rf "$clone"' EXIT; fi
git clone --quiet --no-local "$root" "$clone/repo"
# A tree whose shared/ sits beside the checkout, as CI lays it out.
if [ -d "$root/../shared" ]; then ln -s "$(cd "$root/../shared" && pwd)" "$clone/shared"; fi
echo "ci-cost: $(git -C "$clone/repo" log -1 --format='%h %s') on cores $cores, no ccache"
source "$root/scripts/phases.sh"
export CCACHE_DISABLE=1
unset QORV_BUILD_DIR QORV_RUN_BUILD_DIR QORV_JOBS
phase "test command (total)" taskset -c "$cores" bash "$clone/repo/scripts/test.sh"
phase_report
