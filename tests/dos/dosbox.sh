# What the two DOSBox runners share: run_in_dosbox.sh starts DOSBox for
# one program, run_dosbox_session.sh once for a machine's every case, and
# each program runs, keeps its exit code and is started alike in both.
# Sourced by both, after transcript.sh (for write_input).

# DOS sets the errorlevel for IF ERRORLEVEL only; "IF ERRORLEVEL n" holds
# for n and above, so the last SET that runs names it.
errorlevel_chain=""
for level in 1 2 3 4 5 6 7 8 9 10; do
  errorlevel_chain="${errorlevel_chain}IF ERRORLEVEL $level SET LEVEL=$level
"
done

# set_redirections INPUT OUTPUT DRIVE_C KEYS OUT: sets `redirections` to
# the program's on its command line. INPUT as write_input takes it goes to
# the file KEYS on DRIVE_C, NUL reads from DOS's NUL device, or CONSOLE
# leaves the keyboard as it is;
# OUTPUT SCREEN leaves standard output the screen, anything else sends it
# to the file OUT.
set_redirections() {
  redirections=""
  case "$1" in
    CONSOLE) ;;
    NUL) redirections="< NUL" ;;
    *) write_input "$1" "$3/$4"; redirections="< $4" ;;
  esac
  if [ "$2" != SCREEN ]; then
    redirections="$redirections > $5"
  fi
}

# set_run_lines COMMAND LEVEL: sets `run_lines` to the batch lines that
# run COMMAND and write its exit code to the file LEVEL (each line ended).
set_run_lines() {
  run_lines="SET LEVEL=0
$1
${errorlevel_chain}ECHO %LEVEL%> $2
"
}

# write_dosbox_conf CONF MACHINE FIXTURE DRIVE_C COMMANDS: CONF holds the
# settings of DOSBox as MACHINE (svga_s3, vgaonly, ...) with the folder
# DRIVE_C as drive C:, where it runs the lines COMMANDS. FIXTURE yes keeps
# DOS's memory free of anything but the resident fixture.
write_dosbox_conf() {
  dos_section=""
  if [ "$3" = yes ]; then
    # Nothing else in the memory the fixture writes (docs/dos-fixture.md).
    dos_section="[dos]
ems=false
umb=false"
  fi
  cat >"$1" <<CONF
[sdl]
output=surface
[dosbox]
machine=$2
[cpu]
cycles=max
[mixer]
nosound=true
$dos_section
[autoexec]
mount c "$4"
c:
$5
CONF
}

# run_dosbox WORK TIME_LIMIT LOG: runs DOSBox headless on WORK/dosbox.conf,
# what it says going to LOG; whether it finished within TIME_LIMIT seconds.
run_dosbox() {
  # DOSBox writes its own settings under HOME; keep them in the scratch
  # folder. Some hangs ignore SIGTERM, hence SIGKILL at the time limit.
  HOME="$1" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    timeout -s KILL "$2" dosbox -conf "$1/dosbox.conf" -noconsole >"$3" 2>&1
}
