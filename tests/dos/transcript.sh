# The two pieces a DOSBox case and its replay on the host share, so that
# both read a case's input alike and show a difference the same way round.
# Sourced by run_in_dosbox.sh, run_dosbox_session.sh, check_dosbox_case.sh
# and capture/replay_on_host.sh.

# write_input INPUT FILE: FILE holds what INPUT names: nothing for NONE
# and for NUL (the DOS device, which holds nothing to read), else INPUT
# with printf's backslash escapes (\r, \n, \0NNN).
write_input() {
  case "$1" in
    NONE | NUL) : >"$2" ;;
    *) printf '%b' "$1" >"$2" ;;
  esac
}

# same_transcript EXPECTED ACTUAL SCRATCH WHAT: whether ACTUAL is the
# transcript EXPECTED with each line feed written as CR LF; when it is not,
# the difference goes to standard error, the expected text as "-". SCRATCH
# is a file to write, WHAT names the output in the message.
same_transcript() {
  perl -pe 's/\n/\r\n/' "$1" >"$3" || return 1
  if cmp -s "$3" "$2"; then
    return 0
  fi
  echo "$4 differs from $1 (- expected, + actual; ^M is a carriage return):" >&2
  diff -u "$3" "$2" | cat -A >&2 || true
  return 1
}
