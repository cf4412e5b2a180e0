// The target that compiles the tests' precompiled header (tests/CMakeLists.txt)
// needs a file to compile; this one adds nothing of its own.
