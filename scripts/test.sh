#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through CTest
# (INTAKE_CMAKE_ARGS: more settings for the build folder, one a line; INTAKE_BUILD_TARGETS:
# only those targets, see common.sh; arguments go to CTest).
# The server-database tests run against a MariaDB server started here on
# loopback in a throw-away data folder, and stopped afterwards.
source "$(dirname "$0")/common.sh"

stage_started=$SECONDS
install_packages "${PACKAGES[@]}" mariadb-server mariadb-client
stage_done "install"
extra_args=()
[ -z "${INTAKE_CMAKE_ARGS:-}" ] || mapfile -t extra_args < <(printf '%s\n' "$INTAKE_CMAKE_ARGS" | sed '/^[[:space:]]*$/d')
build_project -DINTAKE_BUILD_TESTS=ON ${extra_args[@]:+"${extra_args[@]}"}
stage_done "build"

MYSQL_DIR="$(mktemp -d /tmp/intake-mariadb.XXXXXX)"
MYSQL_PORT="${INTAKE_TEST_MYSQL_PORT:-33306}"
MYSQL_PID=""
stop_mariadb() {
  if [ -n "$MYSQL_PID" ]; then
    kill "$MYSQL_PID" 2>/dev/null || true
    wait "$MYSQL_PID" 2>/dev/null || true
  fi
  rm -rf "$MYSQL_DIR"
}
trap stop_mariadb EXIT

start_mariadb() {
  mariadb-install-db --no-defaults --datadir="$MYSQL_DIR/data" --user="$(id -un)" \
    --auth-root-authentication-method=normal >"$MYSQL_DIR/install.log" 2>&1 || return 1
  # Its temporary tables in a folder of its own, apart from other servers' and /tmp's cleaners.
  mkdir -p "$MYSQL_DIR/tmp"
  mariadbd --no-defaults --datadir="$MYSQL_DIR/data" --socket="$MYSQL_DIR/mysqld.sock" \
    --tmpdir="$MYSQL_DIR/tmp" --port="$MYSQL_PORT" --bind-address=127.0.0.1 --lower-case-table-names=1 \
    --character-set-server=utf8mb4 --collation-server=utf8mb4_general_ci \
    --user="$(id -un)" --skip-log-bin --pid-file="$MYSQL_DIR/mysqld.pid" \
    --innodb-flush-log-at-trx-commit=0 --innodb-doublewrite=0 --innodb-buffer-pool-size=256M \
    >"$MYSQL_DIR/server.log" 2>&1 &
  MYSQL_PID=$!
  # A loaded machine can take a while to start it.
  for _ in $(seq 1 240); do
    mariadb --no-defaults --socket="$MYSQL_DIR/mysqld.sock" -uroot -e 'SELECT 1' >/dev/null 2>&1 && break
    sleep 0.5
  done
  local password
  password="$(head -c 18 /dev/urandom | base64 | tr -d '/+=')"
  mariadb --no-defaults --socket="$MYSQL_DIR/mysqld.sock" -uroot <<SQL || return 1
CREATE USER 'intake'@'127.0.0.1' IDENTIFIED BY '$password';
-- With the grant option a test can make an account with fewer rights.
GRANT ALL PRIVILEGES ON *.* TO 'intake'@'127.0.0.1' WITH GRANT OPTION;
CREATE DATABASE intake_test;
SQL
  export INTAKE_TEST_MYSQL="DRIVER={MySQL};SERVER=127.0.0.1;PORT=$MYSQL_PORT;DATABASE=intake_test;UID=intake;PWD=$password"
}

if ! start_mariadb; then
  cat "$MYSQL_DIR"/*.log >&2 2>/dev/null || true
  if [ "${CI:-}" = "true" ] || [ "${CI:-}" = "1" ]; then
    # CI must run the server-database tests: a server that did not start fails the run.
    echo "The MariaDB test server did not start; CI needs it for the server-database tests." >&2
    exit 1
  fi
  echo "The MariaDB test server did not start; server-database tests are skipped." >&2
fi

cd "$BUILD"
tests_failed=0
ctest --output-on-failure --parallel "$(nproc)" "$@" || tests_failed=$?
stage_done "tests"
exit "$tests_failed"
