# The DOS programs under DOSBox: each case runs one .COM on one DOSBox
# machine with standard input and output redirected to files and compares
# the whole output and the exit code with a transcript written by hand.
# DOSBox and perl are among the packages the set-up installs.
find_program(ZT_DOSBOX NAMES dosbox REQUIRED)
find_program(ZT_PERL NAMES perl REQUIRED)

set(ZT_DOS_TEST_DIR ${CMAKE_SOURCE_DIR}/tests/dos)

# The work folders and processes of the runners of the DOS programs, on
# DOSBox and on QEMU alike.
add_library(dos_runner_processes STATIC ${ZT_DOS_TEST_DIR}/runner/processes.cpp)
target_compile_options(dos_runner_processes PRIVATE -O0)  # test code, as in tests/CMakeLists.txt
target_include_directories(dos_runner_processes PUBLIC ${CMAKE_SOURCE_DIR})

# The cases of one DOSBox machine all run in one session, the test
# dos.session.SESSION (run_dosbox_session.sh: DOSBox takes longer to start
# than the cases take to run), in the order they are added; each case's
# own test compares what it left there. zt_add_session_case NAME SESSION
# MACHINE PROGRAM.COM INPUT OUTPUT PROFILE [ARGUMENTS...] adds a case to
# the session's list, written to build/tests/dos/sessions/SESSION.cases,
# and returns the folder of the session's results in ZT_SESSION_RESULTS.
# SESSION is the machine's name, or another for the cases with the
# resident fixture (PROFILE, or - for none), which run with their own
# DOS settings.
set(ZT_SESSION_DIR ${CMAKE_BINARY_DIR}/tests/dos/sessions)
set_property(GLOBAL PROPERTY ZT_SESSIONS "")
function(zt_add_session_case name session machine image input output profile)
  get_property(sessions GLOBAL PROPERTY ZT_SESSIONS)
  set(list ${ZT_SESSION_DIR}/${session}.cases)
  if(NOT session IN_LIST sessions)
    set_property(GLOBAL APPEND PROPERTY ZT_SESSIONS ${session})
    set_property(GLOBAL PROPERTY ZT_SESSION_MACHINE_${session} ${machine})
    file(WRITE ${list} "")
  endif()
  string(JOIN " " arguments ${ARGN})
  file(APPEND ${list} "${name}\t${image}\t${input}\t${output}\t${profile}\t${arguments}\n")
  set(ZT_SESSION_RESULTS ${ZT_SESSION_DIR}/${session} PARENT_SCOPE)
endfunction()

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
zt_link_com(dos_check_com ${ZT_DOS_CHECK_IMAGE} 0x4000 dos_platform common_dos dos_platform_check)

# One case: NAME, the program (one of ZT_DOS_PROGRAMS_BUILT, or doscheck),
# the DOSBox machine, the exit code, standard input (NONE for an empty
# file, NUL for DOS's NUL device, CONSOLE for the keyboard, or the keys
# with printf's escapes), standard output (FILE, compared with
# expected/NAME.txt, or SCREEN: only the exit code is compared) and the
# command line.
function(zt_add_dos_case name program machine errorlevel input output)
  if(program STREQUAL "doscheck")
    set(image ${ZT_DOS_CHECK_IMAGE})
  elseif(program IN_LIST ZT_DOS_PROGRAMS_BUILT)
    string(TOUPPER ${program} upper)
    set(image ${ZT_DOS_OUTPUT_DIR}/${upper}.COM)
  else()
    message(FATAL_ERROR "DOS case ${name}: no program ${program}")
  endif()
  if(output STREQUAL "SCREEN")
    set(expected SCREEN)
  else()
    set(expected ${ZT_DOS_TEST_DIR}/expected/${name}.txt)
  endif()
  zt_add_session_case(${name} ${machine} ${machine} ${image} ${input} ${output} - ${ARGN})
  add_test(NAME dos.${name}
    COMMAND sh ${ZT_DOS_TEST_DIR}/check_dosbox_case.sh ${ZT_SESSION_RESULTS} ${name} ${expected}
            ${errorlevel})
  set_tests_properties(dos.${name} PROPERTIES LABELS dos TIMEOUT 60
    FIXTURES_REQUIRED dos_session.${machine})
  zt_add_replay_case(${name} ${program} ${machine} ${errorlevel} ${input} ${output} ${ARGN})
endfunction()

# The platform layer.
#               name                         program   machine      exit input                                  output  command line
zt_add_dos_case(check_registers              doscheck  svga_s3      0    NONE                                   FILE    REGISTERS)
zt_add_dos_case(check_memory                 doscheck  svga_s3      2    NONE                                   FILE    MEMORY)
zt_add_dos_case(check_lines                  doscheck  svga_s3      3    "abcdefg\\r\\none\\ntwo\\r\\n\\r\\nlast" FILE LINES)
zt_add_dos_case(check_keys                   doscheck  svga_s3      3    "x\\r\\nA\\r\\n\\0\\073"     FILE    KEYS)
# DOSBox's NUL device answers every read with a zero byte: it must end as an empty file does.
zt_add_dos_case(check_keys_nul               doscheck  svga_s3      3    NUL                                    FILE    POLL)
zt_add_dos_case(check_type_ahead             doscheck  svga_s3      0    "7\\r\\n"                            FILE    TYPEAHEAD)
zt_add_dos_case(check_console_input          doscheck  svga_s3      0    CONSOLE                                FILE    CONSOLE)
zt_add_dos_case(check_console_screen         doscheck  svga_s3      0    CONSOLE                                SCREEN  SCREEN)
zt_add_dos_case(check_stack_guard            doscheck  svga_s3      4    NONE                                   FILE    STACK)
# Writes DOS refuses (the handle closed), then the lines they left on the screen.
zt_add_dos_case(check_lost_output            doscheck  svga_s3      5    CONSOLE                                FILE    LOSTOUTPUT)
zt_add_dos_case(check_lost_console           doscheck  svga_s3      5    CONSOLE                                FILE    LOSTCONSOLE)
zt_add_dos_case(check_faults_shown           doscheck  svga_s3      0    NONE                                   FILE    FAULTS)

# PROBEX.
zt_add_dos_case(probex_bare_svga_s3          probex    svga_s3      0    NONE                FILE)
zt_add_dos_case(probex_bare_vbe12            probex    vesa_oldvbe  0    NONE                FILE)
zt_add_dos_case(probex_bare_vga              probex    vgaonly      0    NONE                FILE)
zt_add_dos_case(probex_101_svga_s3           probex    svga_s3      0    NONE                FILE    101h)
zt_add_dos_case(probex_102_svga_s3           probex    svga_s3      0    NONE                FILE    102)
zt_add_dos_case(probex_112_svga_s3           probex    svga_s3      0    NONE                FILE    112H)
zt_add_dos_case(probex_8101_svga_s3          probex    svga_s3      0    NONE                FILE    8101)
# vesa_nolfb answers as svga_s3 but for attribute bit 7 (linear frame
# buffer), which PROBEX does not report: the same transcripts.
zt_add_dos_case(probex_bare_nolfb            probex    vesa_nolfb   0    NONE                FILE)
zt_add_dos_case(probex_101_nolfb             probex    vesa_nolfb   0    NONE                FILE    101h)

# ORVA.
zt_add_dos_case(orva_bare_svga_s3            orva      svga_s3      0    NONE                FILE)
zt_add_dos_case(orva_66_vga                  orva      vgaonly      0    NONE                FILE    66h)

# SCRHUNT.
zt_add_dos_case(scrhunt_15_svga_s3           scrhunt   svga_s3      0    NONE                FILE    15)
zt_add_dos_case(scrhunt_18_hardware_svga_s3  scrhunt   svga_s3      0    "1\\r\\n"         FILE    18)
zt_add_dos_case(scrhunt_20_bios_svga_s3      scrhunt   svga_s3      0    "0\\r\\n"         FILE    20)
zt_add_dos_case(scrhunt_22_hardware_svga_s3  scrhunt   svga_s3      0    "1\\r\\n"         FILE    22)
zt_add_dos_case(scrhunt_asked_svga_s3        scrhunt   svga_s3      0    "abc\\r\\n18\\n5\\n" FILE)
zt_add_dos_case(scrhunt_15_vga               scrhunt   vgaonly      0    NONE                FILE    15)
zt_add_dos_case(scrhunt_zero_reply           scrhunt   svga_s3      0    "0\\r\\n"         FILE)
zt_add_dos_case(scrhunt_input_ended          scrhunt   svga_s3      3    NONE                FILE)
zt_add_dos_case(scrhunt_nul_input            scrhunt   svga_s3      3    NUL                 FILE)
zt_add_dos_case(scrhunt_overflow             scrhunt   svga_s3      6    NONE                FILE    40000)

# A drive that fills up: in the session full_disk drive D: is a tmpfs of
# 8 KB (run_dosbox_session.sh; skipped where none can be mounted), which
# the cases writing there fill in turn. DOSBox keeps a file's last 4 KB in
# its own buffer and reports a write cut short only when that buffer goes
# out, so only output beyond that meets the full disk: VIDCAP's capture
# fills the drive (its first 8,192 bytes, those of the capture on drive C:
# in the svga_s3 session); PROBEX writes on after 4,000 bytes RUNWITH
# copies into its output first; SCRHUNT answers 160 replies that are no
# number (33 bytes each). zt_add_full_disk_case NAME PROGRAM.COM
# ERRORLEVEL INPUT KEPT [ARGUMENTS...]: KEPT as check_dosbox_case.sh's
# KEPT: takes it.
function(zt_add_full_disk_case name image errorlevel input kept)
  zt_add_session_case(${name} full_disk svga_s3 ${image} ${input} DRIVE_D - ${ARGN})
  add_test(NAME dos.${name}
    COMMAND sh ${ZT_DOS_TEST_DIR}/check_dosbox_case.sh ${ZT_SESSION_RESULTS} ${name} KEPT:${kept}
            ${errorlevel})
  set_tests_properties(dos.${name} PROPERTIES LABELS dos TIMEOUT 60 SKIP_RETURN_CODE 77
    FIXTURES_REQUIRED "dos_session.full_disk;dos_session.svga_s3")
endfunction()
set(full_disk_files ${CMAKE_BINARY_DIR}/tests/dos/full_disk)
file(WRITE ${full_disk_files}/PROBEX.RUN "PROBEX.COM\r\n")
string(REPEAT "." 4000 filler)
file(WRITE ${full_disk_files}/FILL.TXT "${filler}")
set_property(GLOBAL PROPERTY ZT_SESSION_ENVIRONMENT_full_disk ZT_DOSBOX_SMALL_DRIVE=8k
  "ZT_DOSBOX_FILES=${ZT_DOS_OUTPUT_DIR}/PROBEX.COM ${full_disk_files}/PROBEX.RUN ${full_disk_files}/FILL.TXT")
zt_add_full_disk_case(vidcap_full_disk ${ZT_DOS_OUTPUT_DIR}/VIDCAP.COM 5 NONE
  8192:${ZT_SESSION_DIR}/svga_s3/vidcap_capture.out)
zt_add_full_disk_case(probex_full_disk ${CMAKE_BINARY_DIR}/tests/dos/RUNWITH.COM 5 NONE 0
  PROBEX.RUN FILL.TXT)
string(REPEAT "x\\r\\n" 160 not_numbers)
zt_add_full_disk_case(scrhunt_full_disk ${ZT_DOS_OUTPUT_DIR}/SCRHUNT.COM 5 "${not_numbers}" 0)
zt_add_session_case(faults_shown_full_disk full_disk svga_s3 ${ZT_DOS_CHECK_IMAGE} NONE FILE - FAULTS)
add_test(NAME dos.faults_shown_full_disk
  COMMAND sh ${ZT_DOS_TEST_DIR}/check_dosbox_case.sh ${ZT_SESSION_RESULTS} faults_shown_full_disk
          ${ZT_DOS_TEST_DIR}/expected/faults_shown_full_disk.txt 0)
set_tests_properties(dos.faults_shown_full_disk PROPERTIES LABELS dos TIMEOUT 60 SKIP_RETURN_CODE 77
  FIXTURES_REQUIRED dos_session.full_disk)

# The fixture that answers as a machine profile describes (PROFBIOS.COM,
# resident) and the helper that reads back what a run left (RUNSTATE.COM).
zt_add_dos_objects(profile_bios_fixture
  tests/dos/fixture/install_fixture.cpp
  tests/dos/fixture/profile_bios.cpp
  tests/dos/fixture/profile_bios_entry.S
)
set(ZT_PROFILE_BIOS_IMAGE ${CMAKE_BINARY_DIR}/tests/dos/PROFBIOS.COM)
zt_link_com(profile_bios_com ${ZT_PROFILE_BIOS_IMAGE} 0x2000 dos_platform common_dos profile_bios_fixture)
zt_add_dos_objects(run_state_helper tests/dos/fixture/run_state.cpp)
set(ZT_RUN_STATE_IMAGE ${CMAKE_BINARY_DIR}/tests/dos/RUNSTATE.COM)
zt_link_com(run_state_com ${ZT_RUN_STATE_IMAGE} 0x2000 dos_platform common_dos run_state_helper)
# And the one that runs a program with a command tail given exactly (RUNWITH.COM).
zt_add_dos_objects(run_with_helper tests/dos/fixture/run_with.cpp)
zt_link_com(run_with_com ${CMAKE_BINARY_DIR}/tests/dos/RUNWITH.COM 0x2000 dos_platform common_dos run_with_helper)

# The fixture itself, on profiles of tests/machines (FIXCHECK.COM).
zt_add_dos_objects(fixture_check_program tests/dos/fixture/fixture_check.cpp)
set(ZT_FIXTURE_CHECK_IMAGE ${CMAKE_BINARY_DIR}/tests/dos/FIXCHECK.COM)
zt_link_com(fixture_check_com ${ZT_FIXTURE_CHECK_IMAGE} 0x2000 dos_platform common_dos fixture_check_program)
function(zt_add_fixture_case name profile)
  zt_add_session_case(${name} svga_s3_fixture svga_s3 ${ZT_FIXTURE_CHECK_IMAGE} NONE FILE ${profile}
                      ${ARGN})
  add_test(NAME dos.${name}
    COMMAND sh ${ZT_DOS_TEST_DIR}/check_dosbox_case.sh ${ZT_SESSION_RESULTS} ${name}
            ${ZT_DOS_TEST_DIR}/expected/${name}.txt 0)
  set_tests_properties(dos.${name} PROPERTIES LABELS dos TIMEOUT 60
    FIXTURES_REQUIRED dos_session.svga_s3_fixture)
endfunction()
#                     name            profile                                          check
zt_add_fixture_case(fixture_block   ${CMAKE_SOURCE_DIR}/tests/machines/fixture-block-256.json BLOCK)
zt_add_fixture_case(fixture_absent  vga                                               ABSENT)
zt_add_fixture_case(fixture_slots   ${CMAKE_SOURCE_DIR}/tests/machines/fixture-block-256.json SLOTS)

# Too little memory: HOLDMEM.COM stays resident holding all but so many
# kilobytes, for the rest of its session (NAME PROGRAM.COM EXIT EXPECTED
# [COMMAND LINE...], EXPECTED a file of expected/).
zt_add_dos_objects(hold_memory_helper tests/dos/fixture/hold_memory.cpp)
set(ZT_HOLD_MEMORY_IMAGE ${CMAKE_BINARY_DIR}/tests/dos/HOLDMEM.COM)
zt_link_com(hold_memory_com ${ZT_HOLD_MEMORY_IMAGE} 0x2000 dos_platform common_dos hold_memory_helper)
function(zt_add_low_memory_case name image errorlevel expected)
  zt_add_session_case(${name} svga_s3_low_memory svga_s3 ${image} NONE FILE - ${ARGN})
  add_test(NAME dos.${name}
    COMMAND sh ${ZT_DOS_TEST_DIR}/check_dosbox_case.sh ${ZT_SESSION_RESULTS} ${name}
            ${ZT_DOS_TEST_DIR}/expected/${expected} ${errorlevel})
  set_tests_properties(dos.${name} PROPERTIES LABELS dos TIMEOUT 60
    FIXTURES_REQUIRED dos_session.svga_s3_low_memory)
endfunction()
# SCRHUNT needs about 45K (image, BSS and stack), PROBEX 44K, DOSCHECK 30K, ORVA 24K.
#                      name                   program                    exit expected                command line
zt_add_low_memory_case(low_memory_hold_36k    ${ZT_HOLD_MEMORY_IMAGE}    0    empty.txt               36)
zt_add_low_memory_case(low_memory_block       ${ZT_DOS_CHECK_IMAGE}      0    low_memory_block.txt    BLOCK)
zt_add_low_memory_case(low_memory_scrhunt     ${ZT_DOS_OUTPUT_DIR}/SCRHUNT.COM 1 not_enough_memory.txt 15)
zt_add_low_memory_case(low_memory_probex      ${ZT_DOS_OUTPUT_DIR}/PROBEX.COM  1 not_enough_memory.txt 101)
zt_add_low_memory_case(low_memory_hold_8k     ${ZT_HOLD_MEMORY_IMAGE}    0    empty.txt               8)
zt_add_low_memory_case(low_memory_orva        ${ZT_DOS_OUTPUT_DIR}/ORVA.COM    1 not_enough_memory.txt)

# The sessions, each once its cases are all listed.
get_property(sessions GLOBAL PROPERTY ZT_SESSIONS)
foreach(session IN LISTS sessions)
  get_property(machine GLOBAL PROPERTY ZT_SESSION_MACHINE_${session})
  get_property(environment GLOBAL PROPERTY ZT_SESSION_ENVIRONMENT_${session})
  add_test(NAME dos.session.${session}
    COMMAND sh ${ZT_DOS_TEST_DIR}/run_dosbox_session.sh ${machine} ${ZT_SESSION_DIR}/${session}.cases
            ${ZT_SESSION_DIR}/${session})
  set_tests_properties(dos.session.${session} PROPERTIES LABELS dos TIMEOUT 120 SKIP_RETURN_CODE 77
    FIXTURES_SETUP dos_session.${session} ENVIRONMENT
    "ZT_PACK_PROFILE=$<TARGET_FILE:pack_profile>;ZT_FIXTURE_DIR=${CMAKE_BINARY_DIR}/tests/dos;${environment}")
endforeach()

# The end-to-end table on the DOS programs: one DOSBox boot, dos_e2e.session,
# runs every row of the three programs, and each program's test checks its
# rows (tests/dos/parity/dos_e2e_runner.cpp).
add_executable(dos_e2e_runner ${ZT_DOS_TEST_DIR}/parity/dos_e2e_runner.cpp
  ${CMAKE_SOURCE_DIR}/tests/support/run_transcripts.cpp)
target_compile_options(dos_e2e_runner PRIVATE -O0)  # test code, as in tests/CMakeLists.txt
target_link_libraries(dos_e2e_runner PRIVATE e2e_cases profile_packer dos_runner_processes)
set(ZT_DOS_E2E_RESULTS ${ZT_SESSION_DIR}/e2e)
add_test(NAME dos_e2e.session
  COMMAND dos_e2e_runner --session ${ZT_DOS_E2E_RESULTS} ${ZT_DOSBOX} ${ZT_DOS_OUTPUT_DIR}
          ${CMAKE_BINARY_DIR}/tests/dos Probex Scrhunt Orva)
set_tests_properties(dos_e2e.session PROPERTIES LABELS dos TIMEOUT 600 FIXTURES_SETUP dos_e2e)
foreach(program Probex Scrhunt Orva)
  add_test(NAME dos_e2e.${program} COMMAND dos_e2e_runner --check ${ZT_DOS_E2E_RESULTS} ${program})
  set_tests_properties(dos_e2e.${program} PROPERTIES LABELS dos TIMEOUT 60 FIXTURES_REQUIRED dos_e2e)
endforeach()

# The DOS package (`make dist`): its layout, names and texts, and PROBEX
# run from the unpacked tree.
find_program(ZT_ZIP NAMES zip REQUIRED)
find_program(ZT_UNZIP NAMES unzip REQUIRED)
add_test(NAME dos.package
  COMMAND sh ${ZT_DOS_TEST_DIR}/check_dist.sh ${ZT_DOS_OUTPUT_DIR} ${PROJECT_VERSION}
          ${ZT_PACKAGE_NAME})
set_tests_properties(dos.package PROPERTIES LABELS dos TIMEOUT 60)
