#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need, when any is missing.
# Sourced by ./run and ./test.
KELVARA_PACKAGES=(
  build-essential cmake pkg-config ccache
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libsqlite3-dev libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev sqlite3
  libfreexl-dev libxlsxwriter-dev libminizip-dev python3-xlwt
  qt6-translations-l10n tango-icon-theme
  fonts-noto-cjk poppler-utils xvfb xauth
)

kelvara_install_deps() {
  local missing=()
  for p in "${KELVARA_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages. Run as root:" >&2
    echo "  apt-get update && apt-get install -y ${missing[*]}" >&2
    return 1
  fi
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq && apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# kelvara_build DIR [--target TARGET] [cmake options...]: configures DIR and builds TARGET, or everything
# (the program, the tests, the benchmark and the tools) without one.
kelvara_build() {
  local dir=${1:-build}
  shift || true
  local target=()
  if [ "${1:-}" = "--target" ]; then
    target=(--target "$2")
    shift 2
  fi
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null &&
    cmake --build "$dir" -j"$(nproc)" "${target[@]}"
}
