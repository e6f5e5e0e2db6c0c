#!/usr/bin/env bash
# Installs what is missing, builds, prepares a writable program folder with
# the shipped databases and starts the program on the embedded database.
source "$(dirname "$0")/common.sh"

install_packages "${PACKAGES[@]}"
build_project -DINTAKE_BUILD_TESTS=OFF

PROGRAM_DIR="${INTAKE_PROGRAM_DIR:-$HOME/.local/share/intake/program}"
"$ROOT/scripts/prepare-program-folder.sh" "$BUILD" "$PROGRAM_DIR"
echo "Program folder: $PROGRAM_DIR"
# Whatever else the program makes in the folder stays with the owner's group.
umask 007
exec "$PROGRAM_DIR/Intake" "$@"
