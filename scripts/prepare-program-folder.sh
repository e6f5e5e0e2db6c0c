#!/usr/bin/env bash
# Prepares the program folder from a build: the program and its help file,
# and the shipped databases the first time (a new data database gets its
# administrator's first password, printed once). The databases hold clients' data: they, the
# roster of connected users and the run logs are readable and writable by the
# owner and the owner's group only (the workstations sharing the folder).
#   prepare-program-folder.sh BUILD-FOLDER PROGRAM-FOLDER
set -euo pipefail
# Whatever umask the caller has: the folders and files made here (the
# program folder and its parents among them) are for the owner and group only.
umask 007

BUILD="$1"
PROGRAM_DIR="$2"

mkdir -p "$PROGRAM_DIR"
# A folder or program left open to others by an earlier version is closed.
chmod o-rwx "$PROGRAM_DIR"
install -m 0770 "$BUILD/program/Intake" "$PROGRAM_DIR/Intake"
# The help file goes with the program: the program opens its topics.
install -m 0660 "$BUILD/program/Intake.html" "$PROGRAM_DIR/Intake.html"
# The databases are the site's data: copied only the first time.
for db in Intake.CFG IntakeDB.mdb; do
  [ -e "$PROGRAM_DIR/$db" ] && continue
  install -m 0660 "$BUILD/program/$db" "$PROGRAM_DIR/$db"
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
# Files of clients' data left readable by everyone by an earlier version.
for f in "$PROGRAM_DIR"/*.CFG "$PROGRAM_DIR"/*.mdb "$PROGRAM_DIR"/*.ldb "$PROGRAM_DIR"/*.log \
  "$PROGRAM_DIR"/*.TXT "$PROGRAM_DIR"/*.pdf "$PROGRAM_DIR"/*.PDF "$PROGRAM_DIR"/Updates; do
  [ -e "$f" ] && chmod o-rwx "$f"
done
exit 0
