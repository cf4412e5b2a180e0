# The DOS programs under DOSBox: the rows of the end-to-end table
# (tests/e2e/cases/) that apply there, run by the DOS runner
# (tests/dos/runner/), and the DOS package. DOSBox and perl (for
# run_in_dosbox.sh, one program in a DOSBox of its own: the package test
# and the bench) are among the packages the set-up installs.
find_program(ZT_DOSBOX NAMES dosbox REQUIRED)
find_program(ZT_PERL NAMES perl REQUIRED)

set(ZT_DOS_TEST_DIR ${CMAKE_SOURCE_DIR}/tests/dos)

# The work folders and processes of the runners of the DOS programs, on
# DOSBox and on QEMU alike.
add_library(dos_runner_processes STATIC ${ZT_DOS_TEST_DIR}/runner/processes.cpp)
target_compile_options(dos_runner_processes PRIVATE -O0)  # test code, as in tests/CMakeLists.txt
target_include_directories(dos_runner_processes PUBLIC ${CMAKE_SOURCE_DIR})

include(${ZT_DOS_TEST_DIR}/capture/capture_tests.cmake)

# A DOS program that checks the platform layer itself.
zt_add_dos_objects(dos_platform_check
  tests/dos/platform_check/console_checks.cpp
  tests/dos/platform_check/echo_handler.S
  tests/dos/platform_check/input_checks.cpp
  tests/dos/platform_check/memory_checks.cpp
  tests/dos/platform_check/platform_check.cpp
  tests/dos/platform_check/register_checks.cpp
  tests/dos/platform_check/stack_checks.cpp
)
set(ZT_DOS_CHECK_IMAGE ${CMAKE_BINARY_DIR}/tests/dos/DOSCHECK.COM)
zt_add_dos_start(dos_check_start CheckPlatform)
zt_link_com(dos_check_com ${ZT_DOS_CHECK_IMAGE} 0x4000 dos_platform dos_check_start common_dos
  dos_platform_check)

# The fixture that answers as a machine profile describes (PROFBIOS.COM,
# resident) and the helper that reads back what a run left (RUNSTATE.COM).
zt_add_dos_objects(profile_bios_fixture
  tests/dos/fixture/install_fixture.cpp
  tests/dos/fixture/profile_bios.cpp
  tests/dos/fixture/profile_bios_entry.S
)
set(ZT_PROFILE_BIOS_IMAGE ${CMAKE_BINARY_DIR}/tests/dos/PROFBIOS.COM)
zt_add_dos_start(profile_bios_start InstallProfileBios)
zt_link_com(profile_bios_com ${ZT_PROFILE_BIOS_IMAGE} 0x2000 dos_platform profile_bios_start
  common_dos profile_bios_fixture)
zt_add_dos_objects(run_state_helper tests/dos/fixture/run_state.cpp)
set(ZT_RUN_STATE_IMAGE ${CMAKE_BINARY_DIR}/tests/dos/RUNSTATE.COM)
zt_add_dos_start(run_state_start ReportRunState)
zt_link_com(run_state_com ${ZT_RUN_STATE_IMAGE} 0x2000 dos_platform run_state_start common_dos
  run_state_helper)
# And the one that runs a program with a command tail given exactly (RUNWITH.COM).
zt_add_dos_objects(run_with_helper tests/dos/fixture/run_with.cpp)
zt_add_dos_start(run_with_start RunWithTail)
zt_link_com(run_with_com ${CMAKE_BINARY_DIR}/tests/dos/RUNWITH.COM 0x2000 dos_platform run_with_start
  common_dos run_with_helper)

# And the typist that hands the keyboard BIOS keystrokes one at a time (TYPIST.COM).
zt_add_dos_objects(typist_program tests/dos/typist/typist.S)
zt_link_com(typist_com ${CMAKE_BINARY_DIR}/tests/dos/TYPIST.COM 0x800 typist_program)

# The fixture itself, on profiles of tests/machines (FIXCHECK.COM).
zt_add_dos_objects(fixture_check_program tests/dos/fixture/fixture_check.cpp)
set(ZT_FIXTURE_CHECK_IMAGE ${CMAKE_BINARY_DIR}/tests/dos/FIXCHECK.COM)
zt_add_dos_start(fixture_check_start CheckFixture)
zt_link_com(fixture_check_com ${ZT_FIXTURE_CHECK_IMAGE} 0x2000 dos_platform fixture_check_start
  common_dos fixture_check_program)
# Too little memory: HOLDMEM.COM stays resident holding all but so many
# kilobytes, for the rest of its session.
zt_add_dos_objects(hold_memory_helper tests/dos/fixture/hold_memory.cpp)
set(ZT_HOLD_MEMORY_IMAGE ${CMAKE_BINARY_DIR}/tests/dos/HOLDMEM.COM)
zt_add_dos_start(hold_memory_start HoldMemory)
zt_link_com(hold_memory_com ${ZT_HOLD_MEMORY_IMAGE} 0x2000 dos_platform hold_memory_start
  common_dos hold_memory_helper)

# The runner of the DOS programs (tests/dos/runner/), with its DOSBox and
# QEMU back ends. It writes the DOSBox tests, named after the rows of the
# end-to-end table, once it is built; tests/qemu/qemu_tests.cmake adds
# QEMU's.
find_package(nlohmann_json 3 REQUIRED)
find_package(PNG REQUIRED)
add_library(dos_runner_back_ends STATIC ${ZT_DOS_TEST_DIR}/runner/dosbox_back_end.cpp
  ${ZT_DOS_TEST_DIR}/runner/qemu_back_end.cpp ${CMAKE_SOURCE_DIR}/tests/qemu/boot_floppy.cpp
  ${CMAKE_SOURCE_DIR}/tests/e2e/png_reading.cpp)
target_compile_options(dos_runner_back_ends PRIVATE -O0)  # test code, as in tests/CMakeLists.txt
target_compile_definitions(dos_runner_back_ends PRIVATE ZT_BUILD_DIR="${CMAKE_BINARY_DIR}"
  ZT_SOURCE_DIR="${CMAKE_SOURCE_DIR}" ZT_DOSBOX="${ZT_DOSBOX}"
  ZT_PROGRAM_DIR="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}"
  ZT_COMPARE_PROFILES="$<TARGET_FILE:compare_profiles>")
target_include_directories(dos_runner_back_ends PRIVATE ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(dos_runner_back_ends PUBLIC e2e_cases profile_packer dos_runner_processes
  qemu_case_selection nlohmann_json::nlohmann_json PNG::PNG)
add_executable(dos_runner ${ZT_DOS_TEST_DIR}/runner/dos_runner.cpp)
target_compile_options(dos_runner PRIVATE -O0)
target_link_libraries(dos_runner PRIVATE dos_runner_back_ends)
add_dependencies(dos_runner scrhunt probex orva vidcap compare_profiles scrhunt_com probex_com
  orva_com vidcap_com dos_check_com profile_bios_com run_state_com run_with_com fixture_check_com
  hold_memory_com typist_com standin_dos)
# The runner's own choices and helpers.
find_package(GTest REQUIRED)
include(GoogleTest)
file(GLOB dos_runner_test_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/unit/dos_runner/*.cpp)
add_executable(dos_runner_tests ${dos_runner_test_sources})
target_compile_options(dos_runner_tests PRIVATE -O0)
target_link_libraries(dos_runner_tests PRIVATE dos_runner_back_ends GTest::gtest_main)
gtest_discover_tests(dos_runner_tests DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)
set(ZT_DOS_RUNNER_TESTS ${CMAKE_BINARY_DIR}/tests/dos/dos_runner_tests.cmake)
add_custom_command(TARGET dos_runner POST_BUILD
  COMMAND dos_runner tests ${ZT_DOS_RUNNER_TESTS}
  COMMENT "Listing the DOSBox tests"
  VERBATIM)
file(WRITE ${CMAKE_BINARY_DIR}/tests/dos/dos_runner_include.cmake
  "if(EXISTS \"${ZT_DOS_RUNNER_TESTS}\")\n  include(\"${ZT_DOS_RUNNER_TESTS}\")\n"
  "else()\n  add_test(dos_runner_NOT_BUILT dos_runner_NOT_BUILT)\nendif()\n")
set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES
  ${CMAKE_BINARY_DIR}/tests/dos/dos_runner_include.cmake)


# The DOS package (`make dist`): its layout, names and texts, and PROBEX
# run from the unpacked tree.
find_program(ZT_ZIP NAMES zip REQUIRED)
find_program(ZT_UNZIP NAMES unzip REQUIRED)
add_test(NAME dos.package
  COMMAND sh ${ZT_DOS_TEST_DIR}/check_dist.sh ${ZT_DOS_OUTPUT_DIR} ${PROJECT_VERSION}
          ${ZT_PACKAGE_NAME} $<TARGET_FILE:dos_runner>)
set_tests_properties(dos.package PROPERTIES LABELS dos TIMEOUT 60)
