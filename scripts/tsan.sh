#!/usr/bin/env bash
# The reads aside (the shared client list and Client Intake's rows, read on
# the thread pool while the window goes on) under ThreadSanitizer: the tests
# of those paths built with -fsanitize=thread in a build folder of their own
# (build-tsan) and run on the file database and on a MariaDB server that
# test.sh starts. A race reported fails the test that met it (the sanitizer's
# exit code), its report in the test's output. Not part of .ci/run.
#   scripts/tsan.sh              build and run them
#   scripts/tsan.sh -j2          arguments go to CTest
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"

TSAN_TESTS=(intake_tst_intake_concurrency intake_tst_shared_client_list intake_tst_intake_client_list
  forms_tst_client_list_rows)

export INTAKE_BUILD_DIR="${INTAKE_TSAN_BUILD_DIR:-$ROOT/build-tsan}"
export INTAKE_BUILD_TYPE=Debug
export INTAKE_BUILD_TARGETS="${TSAN_TESTS[*]}"
# -O1 as the sanitizer advises; line tables so that a report names file and line.
export INTAKE_CMAKE_ARGS="-DINTAKE_DEBUG_INFO=ON
-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g1
-DCMAKE_CXX_FLAGS=-fsanitize=thread -fno-omit-frame-pointer
-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread
-DCMAKE_SHARED_LINKER_FLAGS=-fsanitize=thread"
# Qt's own locks are futexes the sanitizer cannot see: the suppressions name
# hand-overs inside Qt and GLib (never a function of the program). Events that
# the thread pool posts and the window's thread frees inside Qt Core are still
# reported (suppressing their delivery would hide the program's own code run
# from it): read each report's accesses for a frame of the program.
export TSAN_OPTIONS="second_deadlock_stack=1 history_size=4 suppressions=$ROOT/tests/sanitizers/tsan.supp ${TSAN_OPTIONS:-}"
export STAGE_PREFIX="tsan "

pattern="^($(IFS='|'; echo "${TSAN_TESTS[*]}"))\$"
exec bash "$ROOT/scripts/test.sh" -R "$pattern" "$@"
