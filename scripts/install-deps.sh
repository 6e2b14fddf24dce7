#!/usr/bin/env bash
# Installs everything the build, the tests and the demo need on Debian 12.
# Safe to run again: apt-get skips what is there already.
set -euo pipefail
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO=sudo
export DEBIAN_FRONTEND=noninteractive

packages=(
  build-essential cmake ninja-build pkg-config
  g++-mingw-w64-i686-posix gcc-mingw-w64-i686-posix mingw-w64-i686-dev binutils-mingw-w64-i686
  libgtest-dev libgmock-dev googletest clang libclang-rt-14-dev
  wine wine32:i386 fonts-wine xvfb xdotool imagemagick x11-utils
  unixodbc-dev libsqliteodbc sqlite3
  libodbc2:i386 odbcinst:i386 libsqliteodbc:i386
  locales fonts-wqy-zenhei fonts-arphic-uming
)
locale_name=zh_CN.UTF-8

# The stamp names what was installed: a package added to the list above
# changes its name, and the next run installs again.
stamp=/var/tmp/velmora-deps-$(printf '%s\n' "${packages[@]}" "$locale_name" | sha256sum | cut -c1-16)
if [ -f "$stamp" ] && [ "${VELMORA_FORCE_DEPS:-0}" != 1 ]; then
  exit 0
fi

if ! dpkg --print-foreign-architectures | grep -qx i386; then
  $SUDO dpkg --add-architecture i386
fi
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${packages[@]}" >/dev/null

if ! locale -a 2>/dev/null | grep -qi '^zh_CN.utf8$'; then
  $SUDO sed -i 's/^# *zh_CN.UTF-8 UTF-8/zh_CN.UTF-8 UTF-8/' /etc/locale.gen
  grep -q '^zh_CN.UTF-8 UTF-8' /etc/locale.gen || echo 'zh_CN.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
  $SUDO locale-gen >/dev/null
fi
$SUDO touch "$stamp"
