# Sourced by the scripts that time their phases: `phase NAME command...` runs the command and
# records its wall time and the CPU time (user + system) of the processes it ran; `phase_report`
# prints the table. A failing phase stops the script, after the table is printed.
PHASE_LINES=()
PHASE_TIMES_FILE="$(mktemp)"
trap 'rm -f "$PHASE_TIMES_FILE"' EXIT

phase() {
  local name="$1"; shift
  local start cpu0 status=0
  start=$(date +%s.%N)
  # `times` runs in this shell: a subshell would count only its own children.
  times > "$PHASE_TIMES_FILE"
  cpu0=$(awk 'NR == 2 { split($1, u, /[ms]/); split($2, s, /[ms]/); print u[1] * 60 + u[2] + s[1] * 60 + s[2] }' "$PHASE_TIMES_FILE")
  "$@" || status=$?
  local line
  times > "$PHASE_TIMES_FILE"
  line=$(awk -v name="$name" -v start="$start" -v now="$(date +%s.%N)" -v cpu0="$cpu0" -v status="$status" \
    'NR == 2 { split($1, u, /[ms]/); split($2, s, /[ms]/); cpu = u[1] * 60 + u[2] + s[1] * 60 + s[2] - cpu0
               printf "%-24s %8.1f s wall %9.1f s CPU%s", name, now - start, cpu, status == 0 ? "" : "  FAILED (" status ")" }' \
    "$PHASE_TIMES_FILE")
  PHASE_LINES+=("$line")
  if [ "$status" -ne 0 ]; then phase_report; exit "$status"; fi
}

phase_report() {
  echo
  echo "phase                        wall            CPU"
  printf '%s\n' "${PHASE_LINES[@]}"
}
