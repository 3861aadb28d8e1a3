#!/usr/bin/env bash
# Builds the readers' libFuzzer harnesses with clang (build-fuzz/) and runs each in turn:
# the tree reader through the import interface from memory, and the event-driven reader.
# Seeds are the documents the tests write (made now by fuzz_seeds) and the real documents
# of the shared corpus (../shared/corpus, or $XMI_CORPUS) when it is there; what a run finds
# is kept in build-fuzz/corpus/.
#
#   bash scripts/fuzz.sh                 # 60 seconds each, as CI runs it
#   bash scripts/fuzz.sh 3600            # an hour each
#   bash scripts/fuzz.sh 3600 -jobs=4    # further options go to libFuzzer
#
# A crash, leak or timeout stops the run with the input saved as build-fuzz/artifacts/*.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
seconds="${1:-60}"
shift || true

bash scripts/install-deps.sh
source scripts/build-tree.sh
build="$root/build-fuzz"
configure_tree "$build" clang -DFUZZ=ON
cmake --build "$build"

seeds="$build/seeds"
rm -rf "$seeds"
mkdir -p "$seeds" "$build/artifacts" "$build/run"
"$build/tests/fuzz/fuzz_seeds" "$seeds"
# The shared corpus lies beside the repository, or beside the folder of worktrees that holds it.
for corpus in "${XMI_CORPUS:-}" ../shared/corpus ../../shared/corpus; do
  if [ -n "$corpus" ] && [ -f "$corpus/MANIFEST.md" ]; then
    cp "$corpus"/*.xm* "$seeds"/
    break
  fi
done

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
for harness in fuzz_dom_import fuzz_sax_reader; do
  mkdir -p "$build/corpus/$harness"
  echo "== $harness, $seconds s"
  # Links in fuzzed documents resolve from the folder it runs in: an empty one.
  (cd "$build/run" && "$build/tests/fuzz/$harness" "$build/corpus/$harness" "$seeds" \
     -max_total_time="$seconds" -max_len=1048576 -timeout=30 -dict="$root/tests/fuzz/xmi.dict" \
     -artifact_prefix="$build/artifacts/$harness-" -print_final_stats=1 "$@")
done
