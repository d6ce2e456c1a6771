# Shared by ./play and ./test: makes sure the Debian packages the build needs are present,
# then configures a CMake preset once. Sourced, not run.

GM_PACKAGES=(
  build-essential g++ clang cmake ninja-build pkg-config
  libsdl2-dev libepoxy-dev libglm-dev libbullet-dev librecast-dev libopenal-dev
  libsqlite3-dev nlohmann-json3-dev libfmt-dev libstb-dev fonts-dejavu-core libdbus-1-dev
  libgtest-dev libgmock-dev libbenchmark-dev libclang-rt-14-dev
  xvfb xauth xdotool libgl1-mesa-dri gnuplot-nox dbus-daemon
  desktop-file-utils appstream lintian dpkg-dev help2man
)

gm_missing_packages() {
  local missing=() p
  for p in "${GM_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  echo "${missing[@]}"
}

gm_ensure_packages() {
  local missing
  missing=$(gm_missing_packages)
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing Debian packages. Run this, then try again:" >&2
    echo "  sudo apt-get install -y $missing" >&2
    exit 1
  fi
  echo "Installing: $missing"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq && apt-get install -y -qq $missing >/dev/null || {
    echo "apt-get could not install: $missing" >&2
    exit 1
  }
}

# gm_configure PRESET: configure once; later builds are incremental.
gm_configure() {
  local preset=$1
  [ -f "build/$preset/build.ninja" ] && return 0
  cmake --preset "$preset" >/dev/null || { echo "cmake configure failed for preset $preset" >&2; exit 1; }
}
