#!/bin/sh
# make check: builds the default, sanitize and fuzz presets, runs each fuzz
# target for a short while and every test of the other two. When all
# passes it prints a progress line for each stage and CTest's summary; a
# build that fails is shown whole, and so is each failing test's output,
# with the list of failures; CTest's closing line of the last run stays the
# last line. Exits non-zero on any failure.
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

# CTest's report without the passes: the output of each failing test, the
# list of failures, and the closing line moved to the end.
failures_only() {
  awk '
    /^Test project / || /^ *Start +[0-9]+: / { next }
    /^ *[0-9]+\/[0-9]+ Test +#[0-9]+: .* Passed +[0-9.]+ sec$/ { next }
    /^ *[0-9]+\/[0-9]+ Test +#[0-9]+: .*\*\*\*Skipped +[0-9.]+ sec$/ { skipped++; next }
    /^The following tests did not run:$/ { notrun = 1; next }
    notrun && /^\t[0-9]+ - .*\(Skipped\)$/ { next }
    { notrun = 0 }
    /^Label Time Summary:$/ { labels = 1; next }
    labels && /^[^ ].* = .* sec\*proc/ { next }
    { labels = 0 }
    /^Total Test time/ { next }
    /^[0-9]+% tests passed, [0-9]+ tests failed out of [0-9]+$/ { closing = $0; next }
    /^$/ { blank++; next }
    {
      for (; blank > 0; blank--) if (shown) print ""
      blank = 0
      sub(/ \.\.\.+/, " ")
      print
      shown = 1
    }
    END {
      if (skipped > 0) print skipped " tests skipped by design (cases that cannot run in that build)"
      if (closing != "") print closing
    }
  '
}

run_tests() {
  preset=$1
  count=$(ctest --preset "$preset" -N | sed -n 's/^Total Tests: //p')
  echo "make check: testing the $preset build ($count tests)"
  { ctest --preset "$preset" --output-on-failure 2>&1; echo $? >"$work/status"; } | failures_only
  [ "$(cat "$work/status")" = 0 ]
}

echo "make check: building the default, sanitize and fuzz presets"
quietly "configuring the default preset" cmake --preset default
quietly "building the default preset" cmake --build --preset default -- --quiet
quietly "configuring the sanitize preset" cmake --preset sanitize
quietly "building the sanitize preset" cmake --build --preset sanitize -- --quiet
quietly "configuring the fuzz preset" cmake --preset fuzz
quietly "building the fuzz preset" cmake --build --preset fuzz -- --quiet
echo "make check: running each fuzz target for 10 s"
quietly "fuzzing" sh tools/run-fuzzers.sh 10
run_tests default || exit 1
run_tests sanitize || exit 1
