# Thin front door: set-up, build and test through the CMake presets.
#   make run ARGS="18"   builds and runs scrhunt on the default machine
#   make check           builds everything and runs every test
PACKAGES := cmake ninja-build g++ g++-multilib libgtest-dev nlohmann-json3-dev clang-format dosbox libx86emu-dev seabios vgabios

.PHONY: all setup build run check clean format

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

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf build build-sanitize
