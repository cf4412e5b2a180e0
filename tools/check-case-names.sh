#!/bin/sh
# Fails when a parameterised GoogleTest case of the test programs given has
# only its number for a name (an instantiation without a name generator):
# such a name says nothing in a failure log and changes when a row is added.
#   tools/check-case-names.sh TEST_PROGRAM...
status=0
for program in "$@"; do
  numbered=$("$program" --gtest_list_tests | grep -E '^  [^ ]*/[0-9]+( |$)')
  if [ -n "$numbered" ]; then
    echo "$program: cases named by their number only:"
    echo "$numbered"
    status=1
  fi
done
[ $status = 0 ] && echo "every parameterised case has a name"
exit $status
