# Shared by run.sh and test.sh: installs what is missing and builds.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${INTAKE_BUILD_DIR:-$ROOT/build}"

PACKAGES=(cmake ninja-build g++ pkg-config libzip-dev qt6-base-dev qt6-base-dev-tools qt6-declarative-dev qt6-svg-dev
  libqt6sql6-sqlite libqt6sql6-mysql libqt6sql6-odbc qt6-speech-dev qt6-speech-flite-plugin libxkbcommon-dev
  libgl-dev libsqlite3-dev libmariadb-dev mdbtools-dev libhunspell-dev hunspell-en-us libsodium-dev fonts-liberation poppler-utils
  xvfb xauth libx11-6 libxtst6)

# Prints how long the stage that just ended took ("stage build: 312 s"), for
# scripts/ci-time.sh and the CI log; STAGE_PREFIX names the pass.
stage_done() {
  echo "stage ${STAGE_PREFIX:-}$1: $((SECONDS - stage_started)) s" >&2
  stage_started=$SECONDS
}

install_packages() {
  local wanted=("$@") missing=()
  for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
  fi
}

# Optimized, without debug information (a developer's own cmake build keeps it),
# the libraries' files compiled in batches (INTAKE_UNITY_BUILD=OFF: file by file).
# INTAKE_BUILD_TYPE=Debug compiles at -O0, about twice as fast, while working.
# INTAKE_BUILD_TARGETS (space-separated) builds only those targets.
build_project() {
  cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE="${INTAKE_BUILD_TYPE:-RelWithDebInfo}" -DINTAKE_DEBUG_INFO=OFF \
    -DINTAKE_UNITY_BUILD="${INTAKE_UNITY_BUILD:-ON}" "$@" >/dev/null
  # Ninja builds in parallel by itself (CMAKE_BUILD_PARALLEL_LEVEL sets how wide).
  local targets=()
  [ -z "${INTAKE_BUILD_TARGETS:-}" ] || read -r -a targets <<<"$INTAKE_BUILD_TARGETS"
  cmake --build "$BUILD" ${targets[@]:+--target "${targets[@]}"}
}
