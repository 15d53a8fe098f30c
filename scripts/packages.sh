# Installs the Debian packages named in the arguments that are missing: with apt-get when
# running as root, otherwise it prints the command to run and stops.
ensure_packages() {
  local missing=()
  local package
  for package in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$package")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
  else
    echo "These packages are missing. Install them with:"
    echo "  sudo apt-get install -y ${missing[*]}"
    exit 1
  fi
}

BUILD_PACKAGES=(cmake make g++ qt6-base-dev libgl-dev fonts-dejavu-core fonts-dejavu-extra fonts-liberation)
# GMP for the exact reference fits; the desktop tests run a real X display with a window
# manager and drive it with xdotool.
TEST_PACKAGES=(libgtest-dev libbenchmark-dev libgmp-dev libxcb1-dev xvfb openbox xdotool)
# The fuzz targets (fuzz/run): clang with its libFuzzer and sanitizer run-times.
FUZZ_PACKAGES=(clang libclang-rt-14-dev)
# The Windows build and its tests (scripts/test-windows): the mingw-w64 compilers of the posix
# thread model, Wine (wine gives the command wine, wine64 the 64-bit loader) and GoogleTest's
# sources, built with those compilers.
WINDOWS_PACKAGES=(mingw-w64 g++-mingw-w64-x86-64-posix wine wine64 googletest)
