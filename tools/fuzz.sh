#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer (the `fuzz` preset) and runs each for
# GM_FUZZ_SECONDS (default 60) seconds. Fails on the first crash, leak or sanitizer report;
# the input that did it is kept in build/fuzz/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${GM_FUZZ_SECONDS:-60}
targets=(fuzz_script fuzz_expression fuzz_recording fuzz_scene_data)

[ -f build/fuzz/build.ninja ] || cmake --preset fuzz >/dev/null
cmake --build build/fuzz -j 2 --target "${targets[@]}"

mkdir -p build/fuzz/artifacts
for target in "${targets[@]}"; do
  corpus=build/fuzz/corpus/$target
  mkdir -p "$corpus"
  seeds=(fuzz/corpus/$target)
  [ "$target" = fuzz_script ] && seeds=(tests/scripts)
  [ "$target" = fuzz_recording ] && seeds=(tests/scripts)
  [ "$target" = fuzz_scene_data ] && seeds=(assets/scenes)
  echo "== $target: ${seconds} s"
  if ! build/fuzz/fuzz/$target -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix=build/fuzz/artifacts/$target- "$corpus" "${seeds[@]}" \
      >build/fuzz/$target.log 2>&1; then
    tail -n 40 build/fuzz/$target.log
    echo "$target failed; the input is in build/fuzz/artifacts/ and the log in build/fuzz/$target.log" >&2
    exit 1
  fi
  grep -E 'stat::number_of_executed_units|Done' build/fuzz/$target.log | tail -n 2
done
echo "fuzzing found nothing"
