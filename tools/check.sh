#!/bin/sh
# make check: builds the default and sanitize presets (the fuzz targets
# are built in the sanitize one, sharing its objects), runs each fuzz
# target for a short while and every test of both. When all
# passes it prints a progress line for each stage and CTest's closing line;
# a build that fails is shown whole, and so is each failing test's output
# (read from CTest's JUnit report), with the list of failures; the closing
# line of the last run stays the last line. Exits non-zero on any failure.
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

# Runs the tests of one preset with CTest's output kept back and reads its
# JUnit report: each failing test is shown whole, then each skipped test
# with its reason, and last a closing line in CTest's own words.
run_tests() {
  preset=$1
  report=$work/$preset.xml
  echo "make check: testing the $preset build"
  ctest --preset "$preset" --output-junit "$report" >"$work/ctest" 2>&1
  status=$?
  if [ ! -s "$report" ]; then
    cat "$work/ctest"
    echo "make check: CTest wrote no report for the $preset build"
    return 1
  fi
  total=$(xmllint --xpath 'string(/testsuite/@tests)' "$report")
  failed=$(xmllint --xpath 'count(//testcase[@status="fail"])' "$report")
  skipped=$(xmllint --xpath 'count(//testcase[skipped])' "$report")
  i=1
  while [ "$i" -le "$failed" ]; do
    name=$(xmllint --xpath "string((//testcase[@status=\"fail\"])[$i]/@name)" "$report")
    echo "---- $name failed:"
    xmllint --xpath "string((//testcase[@status=\"fail\"])[$i]/system-out)" "$report"
    echo
    i=$((i + 1))
  done
  i=1
  while [ "$i" -le "$skipped" ]; do
    name=$(xmllint --xpath "string((//testcase[skipped])[$i]/@name)" "$report")
    # GoogleTest's reason is the line after its "Skipped"; CTest's message otherwise.
    why=$(xmllint --xpath "string((//testcase[skipped])[$i]/system-out)" "$report" |
      sed -n '/: Skipped$/{n;p;q;}')
    [ -n "$why" ] ||
      why=$(xmllint --xpath "string((//testcase[skipped])[$i]/skipped/@message)" "$report")
    echo "make check: skipped $name ($why)"
    i=$((i + 1))
  done
  if [ "$failed" -gt 0 ]; then
    i=1
    echo "The following tests FAILED:"
    while [ "$i" -le "$failed" ]; do
      echo "  $(xmllint --xpath "string((//testcase[@status=\"fail\"])[$i]/@name)" "$report")"
      i=$((i + 1))
    done
  elif [ "$status" != 0 ]; then
    cat "$work/ctest"  # CTest failed without a failing test: say what it said
  fi
  # CTest's percentage: the share passed, rounded, and never 100 with a failure.
  passed=$((total - failed))
  percent=$(((200 * passed + total) / (2 * (total > 0 ? total : 1))))
  [ "$failed" -gt 0 ] && [ "$percent" -gt 99 ] && percent=99
  echo "$percent% tests passed, $failed tests failed out of $total"
  [ "$status" = 0 ] && [ "$failed" = 0 ]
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
