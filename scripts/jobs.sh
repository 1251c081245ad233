# Sourced by the build and test scripts: how many jobs the builds and CTest run at once. One more
# than the cores, so that a core whose job waits (a link reading its inputs, a test waiting for its
# panel) has another to run; QORV_JOBS sets it.
qorv_jobs() { echo "${QORV_JOBS:-$(($(nproc) + 1))}"; }
