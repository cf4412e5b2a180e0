# What compares VIDCAP's capture of a machine with its built-in profile
# (DOSBox's machines, dos.capture.*, and QEMU's). Included by
# dos_tests.cmake.
find_package(nlohmann_json 3 REQUIRED)
add_executable(compare_profiles ${ZT_DOS_TEST_DIR}/capture/compare_profiles.cpp)
target_compile_options(compare_profiles PRIVATE -O0)  # test code, as in tests/CMakeLists.txt
target_link_libraries(compare_profiles PRIVATE nlohmann_json::nlohmann_json)

