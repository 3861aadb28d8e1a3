#!/usr/bin/env bash
# Builds the libraries and runs the example client.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja >/dev/null
cmake --build build --target zel_example
exec build/examples/zel_example "$@"
