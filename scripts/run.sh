#!/usr/bin/env bash
# Installs what is missing, builds, prepares a writable program folder with
# the shipped databases and starts the program on the embedded database.
source "$(dirname "$0")/common.sh"

install_packages "${PACKAGES[@]}"
build_project -DINTAKE_BUILD_TESTS=OFF

PROGRAM_DIR="${INTAKE_PROGRAM_DIR:-$HOME/.local/share/intake/program}"
mkdir -p "$PROGRAM_DIR"
cp -f "$BUILD/program/Intake" "$PROGRAM_DIR/"
# The databases are the site's data: copied only the first time.
for db in Intake.CFG IntakeDB.mdb; do
  [ -e "$PROGRAM_DIR/$db" ] || cp "$BUILD/program/$db" "$PROGRAM_DIR/"
done
chmod u+w "$PROGRAM_DIR" "$PROGRAM_DIR"/*
echo "Program folder: $PROGRAM_DIR"
exec "$PROGRAM_DIR/Intake" "$@"
