#!/usr/bin/env bash
# Installs what is missing, builds, prepares a writable program folder with
# the shipped databases and starts the program on the embedded database.
source "$(dirname "$0")/common.sh"

install_packages "${PACKAGES[@]}"
# Everything made from here on (the build, the program folder and its
# parents, the files the program writes) is for the owner and the owner's
# group only, whatever umask this was started with. (Not for the packages:
# the system's files keep the system's modes.)
umask 007
build_project -DINTAKE_BUILD_TESTS=OFF

PROGRAM_DIR="${INTAKE_PROGRAM_DIR:-$HOME/.local/share/intake/program}"
"$ROOT/scripts/prepare-program-folder.sh" "$BUILD" "$PROGRAM_DIR"
echo "Program folder: $PROGRAM_DIR"
exec "$PROGRAM_DIR/Intake" "$@"
