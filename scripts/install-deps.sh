#!/usr/bin/env bash
# Installs the Debian packages the project builds with, only when one is missing.
set -euo pipefail

packages=(cmake ninja-build g++ python3 libxerces-c-dev libicu-dev libgtest-dev libgmock-dev libbenchmark-dev binutils)
# The fuzzers (scripts/fuzz.sh) build with clang and its sanitizer and fuzzer runtimes.
if [ "${1:-}" = "--fuzz" ]; then packages+=(clang libclang-rt-14-dev); fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
