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
  [ -e "$PROGRAM_DIR/$db" ] && continue
  cp "$BUILD/program/$db" "$PROGRAM_DIR/"
  if [ "$db" = IntakeDB.mdb ]; then
    # A new data database: its administrator gets a random first password,
    # stored only as a hash and shown here once.
    ADMIN_PASSWORD="$(head -c 12 /dev/urandom | base64)"
    if ! printf '%s\n' "$ADMIN_PASSWORD" | "$BUILD/tools/setpassword" "$PROGRAM_DIR/IntakeDB.mdb" ADMIN; then
      rm -f "$PROGRAM_DIR/IntakeDB.mdb"  # the next run prepares it again
      echo "Could not set the administrator's password." >&2
      exit 1
    fi
    echo "Administrator user ADMIN, password: $ADMIN_PASSWORD"
    unset ADMIN_PASSWORD
  fi
done
chmod u+w "$PROGRAM_DIR" "$PROGRAM_DIR"/*
echo "Program folder: $PROGRAM_DIR"
exec "$PROGRAM_DIR/Intake" "$@"
