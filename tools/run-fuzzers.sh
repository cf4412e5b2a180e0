#!/bin/sh
# Runs every fuzz target of BUILD (default build-fuzz/, the fuzz preset's;
# make check uses the sanitize preset's) all at once, from the seed corpus
# in tests/fuzz/corpus/ (the image reader's seeds are the built-in
# profiles' images the build wrote; new inputs go to BUILD/corpus/, findings
# to BUILD/findings/), each for SECONDS seconds (default 60; 0: no limit)
# or until it has made RUNS runs, whichever comes first, and prints each
# target's libFuzzer summary. Fails when any target finds something.
#   tools/run-fuzzers.sh [--runs RUNS] [SECONDS [BUILD]]
set -u
runs=-1  # libFuzzer's "no limit"
if [ "${1:-}" = --runs ]; then
  runs=${2:-}
  shift 2 || shift $#
  case $runs in
    '' | 0 | *[!0-9]*)
      echo "run-fuzzers.sh: --runs takes a number of runs above 0, not '$runs'" >&2
      exit 2
      ;;
  esac
fi
seconds=${1:-60}
case $seconds in
  '' | *[!0-9]*)
    echo "run-fuzzers.sh: SECONDS must be a whole number, not '$seconds'" >&2
    exit 2
    ;;
esac
if [ "$runs" = -1 ] && [ "$seconds" = 0 ]; then
  echo "run-fuzzers.sh: give a time (SECONDS) or a number of runs (--runs), or both" >&2
  exit 2
fi
root=$(cd "$(dirname "$0")/.." && pwd)
build=${2:-build-fuzz}
case $build in
  /*) ;;
  *) build=$root/$build ;;
esac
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
  # A slow input is mutated less than a fast one (entropic energy scaled
  # by its run time): the few that walk a mode list of 32768 entries would
  # otherwise take most of the time.
  "$build/bin/${target}_fuzz" -max_total_time="$seconds" -runs="$runs" -timeout=60 \
    -rss_limit_mb=2048 -entropic_scale_per_exec_time=1 -print_final_stats=1 \
    ${dict:+"-dict=$dict"} -artifact_prefix="$build/findings/$target-" \
    "$build/corpus/$target" "$target_seeds" >"$build/logs/$target.log" 2>&1
}

targets="profile image scrhunt probex orva rom"
for target in $targets; do
  if [ ! -x "$build/bin/${target}_fuzz" ]; then
    echo "$build/bin/${target}_fuzz is not built (make fuzz-build, or the sanitize preset)" >&2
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
