#!/usr/bin/env bash
# Set-up, build, and either run the program on the sample bank or run every test.
#   bash scripts/dev.sh run    install what is missing, build, start the program
#   bash scripts/dev.sh test   install what is missing, build, run all tests
set -euo pipefail
cd "$(dirname "$0")/.."

mode=${1:-run}
packages=(cmake make g++ qt6-base-dev qt6-base-private-dev qt6-svg-dev libgtest-dev libgmock-dev libbenchmark-dev
          libcurl4-openssl-dev ca-certificates fonts-wqy-microhei breeze-icon-theme qt6-translations-l10n)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs"

case "$mode" in
  run)
    exec build/bin/ksexcel ;;
  test)
    cd build
    QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$jobs" ;;
  *)
    echo "usage: $0 run|test" >&2; exit 2 ;;
esac
