#!/usr/bin/env bash
# Installs every Debian package the build, the tests, the benchmarks and the demo need.
# Idempotent: packages already present are skipped, so a warm machine pays nothing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config git curl clang-format
  # The test build links with LLVM's linker (scripts/build.sh).
  lld
  qt6-base-dev qt6-base-dev-tools qt6-declarative-dev qt6-declarative-dev-tools
  qt6-websockets-dev qt6-svg-dev qt6-httpserver-dev qt6-l10n-tools
  libqt6sql6-psql libqt6opengl6-dev
  qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-layouts
  qml6-module-qtquick-templates qml6-module-qtquick-window qml6-module-qtqml-workerscript
  qml6-module-qttest qml6-module-qtquick-dialogs qml6-module-qtqml-models
  qml6-module-qt-labs-platform qml6-module-qtquick-shapes
  # The QtQml module's type description, which qmllint reads (the engine has the types built in).
  qml6-module-qtqml
  # The file chooser's own dialog, where the desktop offers none, lists folders with it.
  qml6-module-qt-labs-folderlistmodel
  qcoro-qt6-dev nlohmann-json3-dev libsimdjson-dev libssl-dev qtkeychain-qt6-dev libicu-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  postgresql postgresql-contrib openssl
  dbus dbus-x11 gnome-keyring libsecret-tools
  fonts-inter fonts-material-design-icons-iconfont fonts-noto-color-emoji fonts-wqy-microhei
  xvfb xauth
)

missing=()
# Node.js brings the backend platform's official JavaScript client for the conformance suites.
# A machine may carry its own Node.js with npm built in; Debian's npm conflicts with that one.
if ! command -v npm >/dev/null 2>&1; then
  packages+=(nodejs npm)
fi
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
