#!/bin/sh
# Runs one DOS program under DOSBox, headless, with standard input and
# output redirected to files, and compares the whole output and the exit
# code with what is expected.
#
#   run_in_dosbox.sh PROGRAM.COM MACHINE EXPECTED ERRORLEVEL INPUT [ARGUMENTS...]
#
# MACHINE is a DOSBox machine type (svga_s3, vesa_oldvbe, vgaonly, ...).
# EXPECTED is a transcript with plain line feeds, each standing for the
# carriage return and line feed the program writes; or SCREEN, when
# standard output stays the screen and only the exit code is compared; or
# COPY:PATH, when the output is kept in PATH as it is, not compared.
# INPUT is what standard input holds, with printf's backslash escapes
# (\r, \n, \0NNN); NONE for an empty file; CONSOLE for the keyboard (then
# the program must not wait for a key nobody types: the time limit ends
# such a run). A file as input makes a program that wants more input than
# the case gives stop instead of waiting.
set -eu

if [ $# -lt 5 ]; then
  echo "usage: $0 PROGRAM.COM MACHINE EXPECTED ERRORLEVEL INPUT [ARGUMENTS...]" >&2
  exit 2
fi
program=$1
machine=$2
expected=$3
expected_errorlevel=$4
input=$5
shift 5
arguments="$*"
time_limit=${ZT_DOSBOX_TIME_LIMIT:-30}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/c"
name=$(basename "$program" .COM)
cp "$program" "$work/c/$name.COM"
redirections=""
case "$input" in
  CONSOLE) ;;
  NONE) : >"$work/c/KEYS.TXT"; redirections="< KEYS.TXT" ;;
  *) printf '%b' "$input" >"$work/c/KEYS.TXT"; redirections="< KEYS.TXT" ;;
esac
if [ "$expected" != SCREEN ]; then
  redirections="$redirections > OUT.TXT"
fi

# DOS sets the errorlevel for IF ERRORLEVEL only; "IF ERRORLEVEL n" holds
# for n and above, so the last SET that runs names it.
errorlevel_chain=""
for level in 1 2 3 4 5 6 7 8 9 10; do
  errorlevel_chain="${errorlevel_chain}IF ERRORLEVEL $level SET LEVEL=$level
"
done

cat >"$work/dosbox.conf" <<CONF
[sdl]
output=surface
[dosbox]
machine=$machine
[cpu]
cycles=max
[mixer]
nosound=true
[autoexec]
mount c "$work/c"
c:
SET LEVEL=0
$name $arguments $redirections
${errorlevel_chain}ECHO %LEVEL%> LEVEL.TXT
exit
CONF

# DOSBox writes its own settings under HOME; keep them in the scratch
# folder. Some hangs ignore SIGTERM, hence SIGKILL at the time limit.
if ! HOME="$work" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  timeout -s KILL "$time_limit" dosbox -conf "$work/dosbox.conf" -noconsole \
  >"$work/dosbox.log" 2>&1; then
  echo "DOSBox did not finish within $time_limit seconds (or failed):" >&2
  cat "$work/dosbox.log" >&2
  exit 1
fi

if [ ! -f "$work/c/LEVEL.TXT" ]; then
  echo "the run did not reach its end: is $name.COM a DOS program?" >&2
  cat "$work/dosbox.log" >&2
  exit 1
fi

status=0
if [ "$expected" = SCREEN ]; then
  :
elif [ ! -f "$work/c/OUT.TXT" ]; then
  echo "the run left no output file" >&2
  status=1
elif [ "${expected#COPY:}" != "$expected" ]; then
  cp "$work/c/OUT.TXT" "${expected#COPY:}"
elif ! perl -pe 's/\n/\r\n/' "$expected" >"$work/expected.txt" ||
  ! cmp -s "$work/expected.txt" "$work/c/OUT.TXT"; then
  echo "the output differs from $expected (- expected, + actual; ^M is a carriage return):" >&2
  diff -u "$work/expected.txt" "$work/c/OUT.TXT" | cat -A >&2 || true
  status=1
fi
actual_errorlevel=$(tr -d ' \r\n' <"$work/c/LEVEL.TXT")
if [ "$actual_errorlevel" != "$expected_errorlevel" ]; then
  echo "exit code $actual_errorlevel, expected $expected_errorlevel" >&2
  status=1
fi
exit $status
