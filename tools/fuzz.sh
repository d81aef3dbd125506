#!/usr/bin/env bash
# Runs the store and save-code fuzzers side by side for a given time each: tools/fuzz.sh BUILD_DIR SECONDS.
# Each starts from the seed stores in fuzz/corpus plus what earlier runs in BUILD_DIR found, uses the
# store's dictionary, and stops at the first finding (kept in BUILD_DIR/findings/NAME).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:?build folder}
seconds=${2:?seconds}
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
pids=()
for name in storereader gamestart savecode; do
    corpus="$build/corpus/$name"
    findings="$build/findings/$name"
    mkdir -p "$corpus" "$findings"
    case $name in
        storereader) maxlen=300000 ;;  # room for stores nested past any stack
        gamestart) maxlen=16384 ;;
        savecode) maxlen=300000 ;;  # codes and the stores they carry, nested past any stack
    esac
    "$build/${name}_fuzzer" -max_total_time="$seconds" -timeout=60 -rss_limit_mb=4096 -max_len="$maxlen" \
        -dict=fuzz/store.dict -artifact_prefix="$findings/" -print_final_stats=1 \
        "$corpus" fuzz/corpus > "$build/$name.log" 2>&1 &
    pids+=($!)
done
status=0
for i in "${!pids[@]}"; do
    wait "${pids[$i]}" || status=1
done
for name in storereader gamestart savecode; do
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/$name.log" | grep -o '[0-9]*$' || echo "?")
    echo "fuzz $name: $runs inputs in ${seconds}s"
    if grep -q "ERROR\|SUMMARY\|deadly signal" "$build/$name.log"; then
        status=1
        tail -60 "$build/$name.log"
    fi
done
exit $status
