#!/bin/sh
# The tree `make run` configures needs none of the test tools: it configures
# with only cmake, ninja and the compiler on the PATH, and with GoogleTest
# and CMake's PNG module out of reach; and `make run` installs the run's
# packages alone.
#
#   check_run_needs.sh SOURCE_DIR
set -u
source=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

mkdir "$work/bin"
for tool in cmake ninja c++ g++ gcc cc as ld sh uname; do
  found=$(command -v "$tool") && ln -s "$found" "$work/bin/$tool"
done
configure=$(make -s -C "$source" --no-print-directory -f - print-run-configure <<'MAKE'
include Makefile
print-run-configure:
	@echo $(RUN_CONFIGURE)
MAKE
)
# shellcheck disable=SC2086 # the flags are words
if ! PATH="$work/bin" cmake -S "$source" -B "$work/build" -G Ninja $configure \
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_PNG=ON \
  >"$work/configure" 2>&1; then
  echo "FAIL: the run's tree does not configure without the test tools:"
  cat "$work/configure"
  status=1
fi

installs=$(env -u MAKEFLAGS -u MAKELEVEL -u MFLAGS make -n -C "$source" --no-print-directory run |
  sed -n 's/.*install-packages.sh //p')
case " $installs " in
  *" g++ "* | *" cmake "*) ;;
  *)
    echo "FAIL: make run installs neither the compiler nor CMake: '$installs'"
    status=1
    ;;
esac
for package in $installs; do
  case $package in
    dosbox | qemu-* | clang* | lintian | libgtest-dev | g++-multilib)
      echo "FAIL: make run installs $package"
      status=1
      ;;
  esac
done
[ "$status" = 0 ] && echo "make run: needs the compiler, CMake, Ninja and the headers alone"
exit "$status"
