#!/usr/bin/env bash
# Builds the libraries and the example client in build/ and runs it (options go to it:
# --objects N).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
source scripts/build-tree.sh
configure_tree build
cmake --build build --target zel_example
exec build/examples/zel_example "$@"
