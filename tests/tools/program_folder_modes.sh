#!/usr/bin/env bash
# The program folder that the run script prepares: its databases are kept
# from other users of the machine whatever the umask allows, and data files
# an earlier installation left readable by everyone are closed to them.
#   program_folder_modes.sh SOURCE-FOLDER BUILD-FOLDER
set -euo pipefail
ROOT="$1"
BUILD="$2"
DIR="$(mktemp -d)"
trap 'rm -rf "$DIR"' EXIT
FOLDER="$DIR/program"
failed=0
expect_mode() {
  local actual
  actual="$(stat -c %a "$FOLDER/$1")"
  if [ "$actual" != "$2" ]; then
    echo "FAIL: $1 has mode $actual, expected $2"
    failed=$((failed + 1))
  fi
}

umask 000
"$ROOT/scripts/prepare-program-folder.sh" "$BUILD" "$FOLDER" >/dev/null
expect_mode Intake.CFG 660
expect_mode IntakeDB.mdb 660

# An earlier installation, run again.
chmod 0666 "$FOLDER/IntakeDB.mdb"
chmod 0644 "$FOLDER/Intake.CFG"
printf 'log\r\n' >"$FOLDER/Intake-ws1.log"
chmod 0644 "$FOLDER/Intake-ws1.log"
printf 'roster' >"$FOLDER/IntakeDB.ldb"
chmod 0666 "$FOLDER/IntakeDB.ldb"
"$ROOT/scripts/prepare-program-folder.sh" "$BUILD" "$FOLDER" >/dev/null
expect_mode IntakeDB.mdb 660
expect_mode Intake.CFG 640
expect_mode Intake-ws1.log 640
expect_mode IntakeDB.ldb 660

echo "$((8 - failed)) of 8 file modes as expected"
[ "$failed" -eq 0 ]
