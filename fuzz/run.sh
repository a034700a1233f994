#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) into BUILD_DIR (default build-fuzz/), replays
# every input of each seed corpus, then fuzzes each target for SECONDS
# (default 30) from a fixed seed. Any crash, broken promise, leak or hang
# fails the run, and the input that found it is written into the target's
# corpus folder, fuzz/corpus/TARGET/, where the replay keeps trying it.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$top/build-fuzz}
seconds=${2:-30}
cmake -S "$top" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DSUITE_FUZZ=ON -DSUITE_WERROR="${SUITE_WERROR:-OFF}" >/dev/null
cmake --build "$dir" --target fuzzers -j "$(nproc)"

failed=()
for corpus in "$top"/fuzz/corpus/*/; do
  corpus=${corpus%/}
  name=$(basename "$corpus")
  fuzzer=$dir/bin/${name}_fuzz
  # What the run finds goes to a scratch folder: the corpus in the tree
  # stays the small set of seeds and kept crashes.
  scratch=$dir/fuzz-work/$name
  rm -rf "$scratch"
  mkdir -p "$scratch"
  start=$SECONDS
  # The replay: a failing input is already in the corpus, so its copy goes to scratch.
  if "$fuzzer" -runs=0 -artifact_prefix="$scratch/" "$corpus" >"$scratch.replay.log" 2>&1 &&
     "$fuzzer" -seed=1 -max_total_time="$seconds" -timeout=10 -artifact_prefix="$corpus/" \
       "$scratch" "$corpus" >"$scratch.log" 2>&1; then
    echo "$name: $(grep -E -o 'DONE +cov: [0-9]+' "$scratch.log" | tail -1), $(grep -o 'Done [0-9]* runs' "$scratch.log") ($((SECONDS - start)) s)"
  else
    echo "$name: FOUT"
    tail -n 40 "$scratch.replay.log" "$scratch.log" 2>/dev/null
    failed+=("$name")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: failed: ${failed[*]}; the input is in fuzz/corpus/<target>/ (crash-*, leak-*, timeout-*)"
  exit 1
fi
