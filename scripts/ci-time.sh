#!/usr/bin/env bash
# Times .ci/run as CI runs it on a two-core machine: a fresh clone of the
# committed main held to two cores (taskset -c 0,1), then the wall time of
# each stage (install, build, tests, sanitizer build, sanitizer tests) and of
# the whole run. Run it on an otherwise idle machine.
#   scripts/ci-time.sh [CORES]     CORES defaults to 0,1
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
CORES="${1:-0,1}"
WORK="$(mktemp -d /tmp/intake-ci-time.XXXXXX)"
trap 'rm -rf "$WORK"' EXIT
git clone --quiet "$ROOT" "$WORK/clone"
# CI finds shared/ beside the clone.
[ -d "$ROOT/../shared" ] && ln -s "$(cd "$ROOT/../shared" && pwd)" "$WORK/shared"
cd "$WORK/clone"
started=$SECONDS
status=0
CI=true taskset -c "$CORES" bash .ci/run >"$WORK/ci.log" 2>&1 || status=$?
total=$((SECONDS - started))
grep -E '^stage ' "$WORK/ci.log" || true
echo "total: $total s ($((total / 60)) min $((total % 60)) s) on cores $CORES, exit $status"
grep -E 'tests passed|tests failed' "$WORK/ci.log" || true
# The slowest test programs of each pass.
grep -E 'Test +#[0-9]+: ' "$WORK/ci.log" | awk '{print $(NF-1), $4}' | sort -rn | head -5
cp "$WORK/ci.log" /tmp/intake-ci-time.log
echo "the whole log: /tmp/intake-ci-time.log"
exit "$status"
