#!/bin/sh
# make check: builds the default and sanitize presets (the fuzz targets
# are built in the sanitize one, sharing its objects), runs each fuzz
# target for a short while and every test of both. When all passes it
# prints a progress line for each stage and, for each test run, CTest's
# total time and closing line; a build that fails is shown whole, and CTest
# shows each failing test's output. The closing line of the last run stays
# the last line. Exits non-zero on any failure.
set -u
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Runs a command with its output kept back, shown only when it fails.
quietly() {
  what=$1
  shift
  if ! "$@" >"$work/output" 2>&1; then
    cat "$work/output"
    echo "make check: $what failed"
    exit 1
  fi
}

# Runs the tests of one preset and shows CTest's own report less a line
# for each test that passed: each failing test with its output, each one
# skipped with CTest's reason, the lists of both, and CTest's closing line
# last, where the next stage's line would otherwise bury it.
run_tests() {
  preset=$1
  echo "make check: testing the $preset build"
  { ctest --preset "$preset" --output-on-failure --no-label-summary --no-tests=error 2>&1
    echo $? >"$work/status"; } | awk '
    /^Test project / || /^ *Start +[0-9]+: / { next }
    /^ *[0-9]+\/[0-9]+ Test +#[0-9]+: .* Passed +[0-9.]+ sec$/ { next }
    /^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+$/ { closing = $0; next }
    /^$/ { blanks++; next }
    {
      for (; blanks > 0; blanks--) if (shown) print ""
      shown = 1
      print
    }
    END { if (closing != "") print closing }
  '
  [ "$(cat "$work/status")" = 0 ]
}

echo "make check: building the default and sanitize presets"
quietly "configuring the default preset" cmake --preset default
quietly "building the default preset" cmake --build --preset default -- --quiet
quietly "configuring the sanitize preset" cmake --preset sanitize
quietly "building the sanitize preset" cmake --build --preset sanitize -- --quiet
echo "make check: running each fuzz target for 10 s"
quietly "fuzzing" sh tools/run-fuzzers.sh 10 build-sanitize
run_tests default || exit 1
run_tests sanitize || exit 1
