#!/usr/bin/env bash
# Builds everything and runs the test suite.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
    cat <<'TEXT'
Usage: bash scripts/test.sh [--sanitize] [--clang] [-R REGEX] [-E REGEX] [-L LABEL] [-LE LABEL]

Builds the libraries, the tests, the example client and the benchmark, and runs the suite:
  (no option)   with g++ in build/
  --sanitize    under AddressSanitizer and UndefinedBehaviorSanitizer, in build-sanitize/
  --clang       with clang, in build-clang/ (with --sanitize, in build-clang-sanitize/)
  -R, -E, -L, -LE
                passed to ctest: run only the tests whose names match REGEX (-R), leave out
                those that match (-E), select by label (-L, -LE)
TEXT
}

compiler=gcc
sanitize=no
selection=()
while [ $# -gt 0 ]; do
    case "$1" in
        --sanitize) sanitize=yes ;;
        --clang) compiler=clang ;;
        -R | -E | -L | -LE)
            if [ $# -lt 2 ]; then
                echo "test.sh: $1 needs an argument" >&2
                usage >&2
                exit 2
            fi
            selection+=("$1" "$2")
            shift ;;
        -h | --help) usage; exit 0 ;;
        *) echo "test.sh: unknown option: $1" >&2; usage >&2; exit 2 ;;
    esac
    shift
done

bash scripts/install-deps.sh
source scripts/build-tree.sh

build=build
[ $compiler = clang ] && build=build-clang
flags=()
if [ $sanitize = yes ]; then
    build=$build-sanitize
    flags+=(-DSANITIZE=ON)
fi

configure_tree "$build" $compiler "${flags[@]}"
cmake --build "$build"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" "${selection[@]}"
