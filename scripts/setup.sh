#!/usr/bin/env bash
# Installs what building, testing and running need, when it is missing (Debian).
set -e
pkgs=(g++-mingw-w64-x86-64-posix mingw-w64-tools wine wine64 cmake ninja-build googletest
      fonts-nanum xvfb x11-apps x11-utils imagemagick clang libclang-rt-14-dev python3 openssl
      locales)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  SUDO=; [ "$(id -u)" -eq 0 ] || SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}" >/dev/null
fi
