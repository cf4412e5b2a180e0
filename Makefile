# Thin front door: set-up, build and test through the CMake presets.
#   make run ARGS="18"   builds and runs scrhunt on the default machine
#   make check           builds everything and runs every test, and each fuzz target for 10 s
#   make fuzz            runs each fuzz target for FUZZ_SECONDS (default 60) from the seed corpus
PACKAGES := cmake ninja-build g++ g++-multilib libgtest-dev nlohmann-json3-dev clang-format dosbox \
            clang libclang-rt-14-dev
FUZZ_SECONDS ?= 60

.PHONY: all setup build run check clean format fuzz fuzz-build

all: build

setup:
	@sh tools/install-packages.sh $(PACKAGES)

build: setup
	cmake --preset default >/dev/null
	cmake --build --preset default

run: build
	@if [ -x build/bin/scrhunt ]; then \
	  build/bin/scrhunt $(ARGS); \
	else \
	  echo "scrhunt is not built yet: only the common layer and the simulated PC exist so far."; \
	fi

check: build
	cmake --preset sanitize >/dev/null
	cmake --build --preset sanitize
	ctest --preset default
	ctest --preset sanitize
	$(MAKE) --no-print-directory fuzz-build
	sh tools/run-fuzzers.sh 10

# The fuzz targets: clang with libFuzzer and the sanitizers, in build-fuzz/.
fuzz-build: setup
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz

fuzz: fuzz-build
	sh tools/run-fuzzers.sh $(FUZZ_SECONDS)

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf build build-sanitize build-fuzz
