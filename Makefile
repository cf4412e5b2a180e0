# Thin front door: set-up, build and test through the CMake presets.
#   make run ARGS="18"   builds scrhunt alone and runs it on the default machine
#   make check           builds everything and runs every test, and each fuzz target for 10 s
#                        (tools/check.sh)
#   make fuzz            runs each fuzz target for FUZZ_SECONDS (default 60) from the seed corpus,
#                        or to FUZZ_RUNS runs (then without a time limit unless FUZZ_SECONDS is given)
#   make bench           prints what the programs cost (a benchmark, not a test)
#   make dist            writes the DOS package, build/dist/ZARDEXVU.ZIP
#   make machines-table  writes docs/machines.md again from the built-in machines
#   make check-hardware  runs every case of the DOS programs on every QEMU machine (tests/qemu/)
#   make install         installs the Linux programs, manual pages, machines and documents
#                        under PREFIX (/usr/local), into DESTDIR when it is set
#   make deb             writes the Debian package, build/package/*.deb
PACKAGES := cmake ninja-build g++ g++-multilib libgtest-dev nlohmann-json3-dev clang-format dosbox \
            clang libclang-rt-14-dev libpng-dev zip unzip libx86emu-dev seabios vgabios \
            qemu-system-x86 man-db dpkg-dev file lintian clang-tidy jq console-setup-linux
# What building and running scrhunt needs: `make run` installs these alone.
RUN_PACKAGES := cmake ninja-build g++ nlohmann-json3-dev libpng-dev libx86emu-dev
# A tree `make run` configures first has no tests and no DOS programs, so
# it needs nothing else; `make check` and `make build` turn them on.
RUN_CONFIGURE := -DZT_TESTS=OFF -DZT_DOS_TARGET_CHECK=OFF -DZT_DOS_PROGRAMS=OFF
FUZZ_RUNS ?=
ifneq ($(FUZZ_RUNS),)
FUZZ_SECONDS ?= 0
endif
FUZZ_SECONDS ?= 60
PREFIX ?= /usr/local

.PHONY: all setup run-setup build run check check-hardware machines-table bench dist install deb clean format fuzz fuzz-build

all: build

setup:
	@sh tools/install-packages.sh $(PACKAGES)

run-setup:
	@sh tools/install-packages.sh $(RUN_PACKAGES)

build: setup
	cmake --preset default >/dev/null
	cmake --build --preset default

# The program's own exit codes (3: input ended, 5: output not written, 6: Overflow) come with its
# own report; make adds no error line of its own to them.
ifeq ($(MAKECMDGOALS),run)
MAKEFLAGS += --silent
endif

# One line on standard error says what is being built while it builds; at a
# terminal it is blanked out afterwards, so the screen then shows only the
# program (without escape sequences, which a dumb terminal would print).
RUN_BUILDING := make run: building scrhunt (build/bin/scrhunt)...
run: run-setup
	@if [ -t 2 ]; then printf '%s\r' '$(RUN_BUILDING)' >&2; else echo '$(RUN_BUILDING)' >&2; fi
	@out=$$( { { [ -f build/build.ninja ] || cmake --preset default $(RUN_CONFIGURE) >/dev/null; } && \
	  cmake --build --preset default --target scrhunt; } 2>&1) || \
	  { [ -t 2 ] && echo >&2; echo "$$out"; exit 1; }
	@if [ -t 2 ]; then printf '%*s\r' $$(printf '%s' '$(RUN_BUILDING)' | wc -c) '' >&2; fi
	@-build/bin/scrhunt $(ARGS)

check: setup
	@sh tools/check.sh

# The whole matrix of the DOS programs on QEMU's machines: every case on
# every machine (make check runs a chosen few on each).
check-hardware: build
	ZT_QEMU_ALL=1 ctest --preset default -L qemu --output-on-failure -j $$(nproc)

machines-table: build
	cmake --build --preset default --target machines_doc

# The fuzz targets: clang with libFuzzer and the sanitizers, in build-fuzz/.
fuzz-build: setup
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz

fuzz: fuzz-build
	sh tools/run-fuzzers.sh $(if $(FUZZ_RUNS),--runs $(FUZZ_RUNS)) $(FUZZ_SECONDS)

# The table alone: the build's log is shown only when the build fails.
bench: setup
	@out=$$( { cmake --preset default && cmake --build --preset default && \
	  cmake --build --preset default --target bench_tools; } 2>&1) || { echo "$$out"; exit 1; }
	@sh tools/bench/bench.sh build

dist: build
	cmake --build --preset default --target dist

# DESTDIR and PREFIX reach the install through the environment, as plain
# text: written into the command line, a quote or a backtick in them would
# be the shell's.
install: export ZT_INSTALL_DESTDIR := $(value DESTDIR)
install: export ZT_INSTALL_PREFIX := $(value PREFIX)
install: build
	DESTDIR="$$ZT_INSTALL_DESTDIR" cmake --install build --prefix "$$ZT_INSTALL_PREFIX"

deb: build
	cd build && cpack -G DEB -B package >/dev/null
	@ls build/package/*.deb

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf build build-sanitize build-fuzz
