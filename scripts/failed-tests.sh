#!/usr/bin/env bash
# Names every test that failed in the last CTest run of a build folder, each with the lines of its
# output that say why (GoogleTest's failures, sanitizer reports, a timeout) and the last lines it
# wrote, so that a failed CI run can be read from the end of its log:
#   failed-tests.sh BUILD_FOLDER
set -uo pipefail
folder="${1:?failed-tests.sh BUILD_FOLDER}"
failed="$folder/Testing/Temporary/LastTestsFailed.log"
log="$folder/Testing/Temporary/LastTest.log"
# CTest's console lines of that run (scripts/test.sh keeps them): "  3 - name (SEGFAULT)", "(Timeout)".
console="$folder/Testing/ctest-output.log"
[ -s "$failed" ] || exit 0
output="$(mktemp)"
trap 'rm -f "$output"' EXIT
echo
echo "==== $(wc -l <"$failed") failed test(s) in $folder ===="
while IFS= read -r line; do
  name="${line#*:}"
  # The test's own output, and CTest's verdict after it (failed, a timeout, a crash).
  awk -v name="$name" '
    match($0, /^[0-9]+\/[0-9]+ Test: /) { current = substr($0, RLENGTH + 1); inside = 0; verdict = 0; next }
    current != name { next }
    $0 == "Output:" { getline; inside = 1; next }
    $0 == "<end of output>" { inside = 0; verdict = 1; next }
    inside { print; next }
    verdict && /Test (Failed|Passed)|\*\*\*|Exception|Not Run|Timeout/ { print "[ctest] " $0; verdict = 0 }
  ' "$log" >"$output"
  # How CTest saw it end, which its log leaves out for a crash or a time-out.
  if [ -f "$console" ] && ! [ "$log" -nt "$console" ]; then
    grep -E "^[[:space:]]*[0-9]+ - $(printf '%s' "$name" | sed 's/[][\.*^$/]/\\&/g') \(" "$console" | tail -n 1 |
      sed 's/^[[:space:]]*/[ctest] /' >>"$output"
  fi
  echo
  echo "---- $name"
  grep -n -E -A8 ': Failure$|^\[  FAILED  \]|ERROR: [A-Za-z]+Sanitizer|runtime error:|^SUMMARY: |^\[ctest\]|terminate called|Segmentation fault|Aborted|QFATAL' \
    "$output" | head -n 80
  echo "  ... its last lines:"
  grep -v '^\[ctest\]' "$output" | tail -n 25 | sed 's/^/  /'
done <"$failed"
