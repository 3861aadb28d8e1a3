#!/usr/bin/env bash
# Installs the Debian packages the project builds, tests and checks with, only when one is
# missing. Without root rights and without sudo it names what to install, and fails.
set -euo pipefail

# clang and its sanitizer runtime: CI's second compiler. pkgconf: the installed-tree check.
# binutils: nm, for the export-list check.
packages=(cmake ninja-build g++ clang libclang-rt-dev python3 libxerces-c-dev libicu-dev libgtest-dev
          pkgconf binutils)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
    sudo=()
elif command -v sudo >/dev/null; then
    sudo=(sudo)
else
    echo "These Debian packages are missing: ${missing[*]}" >&2
    echo "Install them as root, then run this again:" >&2
    echo "    apt-get install ${missing[*]}" >&2
    exit 1
fi
if ! command -v apt-get >/dev/null; then
    echo "These packages are missing, and this is not a Debian system: ${missing[*]}" >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
