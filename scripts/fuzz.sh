#!/usr/bin/env bash
# Builds the readers' libFuzzer harnesses with clang (build-fuzz/) and runs each in turn:
# the tree reader through the import interface from memory, the event-driven reader, and
# either reader on a document written as a file beside two neighbours it links into.
# Seeds are the documents the tests write (made now by fuzz_seeds) and the real documents
# of the shared corpus (../shared/corpus, or $XMI_CORPUS) when it is there; the link
# harness has seeds of its own, of every locator form and of links that multiply. What a
# run finds is kept in build-fuzz/corpus/.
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
link_seeds="$build/seeds-links"
rm -rf "$seeds" "$link_seeds"
mkdir -p "$seeds" "$link_seeds" "$build/artifacts" "$build/run"
"$build/tests/fuzz/fuzz_seeds" "$seeds" "$link_seeds"
# The shared corpus lies beside the repository, or beside the folder of worktrees that holds it.
for corpus in "${XMI_CORPUS:-}" ../shared/corpus ../../shared/corpus; do
  if [ -n "$corpus" ] && [ -f "$corpus/MANIFEST.md" ]; then
    cp "$corpus"/*.xm* "$seeds"/
    break
  fi
done

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
for harness in fuzz_dom_import fuzz_sax_reader fuzz_links; do
  mkdir -p "$build/corpus/$harness"
  echo "== $harness, $seconds s"
  from="$seeds"
  if [ "$harness" = fuzz_links ]; then from="$link_seeds"; fi
  # Links in the first two harnesses' documents resolve from the folder they run in: an
  # empty one. The link harness writes its files into a temporary folder of its own.
  (cd "$build/run" && "$build/tests/fuzz/$harness" "$build/corpus/$harness" "$from" \
     -max_total_time="$seconds" -max_len=1048576 -timeout=30 -dict="$root/tests/fuzz/xmi.dict" \
     -artifact_prefix="$build/artifacts/$harness-" -print_final_stats=1 "$@")
done
