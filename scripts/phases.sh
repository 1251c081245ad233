# Sourced by the scripts that time their phases: `phase NAME command...` runs the command and
# records its wall time and the CPU time (user + system) of the processes it ran; `phase_report`
# prints the table. A failing phase stops the script, after the table is printed.
PHASE_LINES=()

# CPU seconds of this shell's finished children so far: cutime + cstime of /proc/<shell>/stat ($$ is
# the script's shell even inside a command substitution).
phase_cpu() {
  awk -v tick="$(getconf CLK_TCK)" '{ sub(/^.*\) /, ""); printf "%.1f", ($14 + $15) / tick }' "/proc/$$/stat"
}

phase() {
  local name="$1"; shift
  local start cpu0 status=0
  start=$(date +%s.%N)
  cpu0=$(phase_cpu)
  "$@" || status=$?
  PHASE_LINES+=("$(awk -v name="$name" -v start="$start" -v now="$(date +%s.%N)" -v cpu0="$cpu0" \
    -v cpu="$(phase_cpu)" -v status="$status" 'BEGIN {
      printf "%-24s %8.1f s wall %9.1f s CPU%s", name, now - start, cpu - cpu0,
             status == 0 ? "" : "  FAILED (" status ")" }')")
  if [ "$status" -ne 0 ]; then phase_report; exit "$status"; fi
}

phase_report() {
  echo
  echo "phase                        wall            CPU"
  printf '%s\n' "${PHASE_LINES[@]}"
}
