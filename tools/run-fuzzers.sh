#!/bin/sh
# Runs every fuzz target of build-fuzz/ for SECONDS seconds (default 60), all
# at once, from the seed corpus in tests/fuzz/corpus/ (the image reader's
# seeds are the built-in profiles' images the build wrote; new inputs go to
# build-fuzz/corpus/, findings to build-fuzz/findings/), and prints each
# target's libFuzzer summary. Fails when any target finds something.
#   tools/run-fuzzers.sh [SECONDS]
set -u
seconds=${1:-60}
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-fuzz
seeds=$root/tests/fuzz/corpus
mkdir -p "$build/logs" "$build/findings"

run_target() {
  target=$1
  dict=$root/tests/fuzz/program.dict
  target_seeds=$seeds/$target
  case $target in
    profile) dict=$root/tests/fuzz/profile.dict ;;
    rom) dict=$root/tests/fuzz/rom.dict ;;
    image)
      dict=
      target_seeds=$build/machines/images
      ;;
  esac
  mkdir -p "$build/corpus/$target"
  "$build/bin/${target}_fuzz" -max_total_time="$seconds" -timeout=60 -rss_limit_mb=2048 \
    -print_final_stats=1 ${dict:+"-dict=$dict"} -artifact_prefix="$build/findings/$target-" \
    "$build/corpus/$target" "$target_seeds" >"$build/logs/$target.log" 2>&1
}

targets="profile image scrhunt probex orva rom"
for target in $targets; do
  if [ ! -x "$build/bin/${target}_fuzz" ]; then
    echo "$build/bin/${target}_fuzz is not built (make fuzz-build)" >&2
    exit 2
  fi
done
pids=""
for target in $targets; do
  run_target "$target" &
  pids="$pids $!"
done

failed=0
set -- $pids
for target in $targets; do
  pid=$1
  shift
  if wait "$pid"; then
    echo "$target: $(grep -E '^Done [0-9]+ runs' "$build/logs/$target.log")"
    grep -E '^stat::(number_of_executed_units|average_exec_per_sec|new_units_added|peak_rss_mb)' \
      "$build/logs/$target.log" | sed "s/^/  /"
  else
    failed=1
    echo "$target: FINDING (log: $build/logs/$target.log)"
    grep -E '^(==[0-9]+==|SUMMARY|artifact_prefix|Test unit written)' "$build/logs/$target.log" |
      sed "s/^/  /"
  fi
done
exit $failed
