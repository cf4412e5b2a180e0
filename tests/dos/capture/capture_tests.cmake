# DOSBox's own machines captured with VIDCAP.COM: each capture is compared
# with its checked-in built-in profile, and every DOSBox case on that
# machine runs once more as a host program on the capture, held to the same
# transcript as the DOS program. Included by dos_tests.cmake.
set(ZT_CAPTURE_DIR ${CMAKE_BINARY_DIR}/tests/dos/captures)
set(ZT_CAPTURED_MACHINES svga_s3 vesa_oldvbe vesa_nolfb vgaonly)
set(ZT_BUILTIN_OF_svga_s3 dosbox-s3)
set(ZT_BUILTIN_OF_vesa_oldvbe dosbox-vbe12)
set(ZT_BUILTIN_OF_vesa_nolfb dosbox-nolfb)
set(ZT_BUILTIN_OF_vgaonly dosbox-vga)

find_package(nlohmann_json 3 REQUIRED)
add_executable(compare_profiles ${ZT_DOS_TEST_DIR}/capture/compare_profiles.cpp)
target_compile_options(compare_profiles PRIVATE -O0)  # test code, as in tests/CMakeLists.txt
target_link_libraries(compare_profiles PRIVATE nlohmann_json::nlohmann_json)

# VIDCAP runs first in its machine's session, on the machine as DOSBox
# starts it.
foreach(machine IN LISTS ZT_CAPTURED_MACHINES)
  zt_add_session_case(vidcap_capture ${machine} ${machine} ${ZT_DOS_OUTPUT_DIR}/VIDCAP.COM NONE FILE -)
  add_test(NAME dos.capture.${machine}
    COMMAND sh ${ZT_DOS_TEST_DIR}/capture/capture_in_dosbox.sh ${ZT_SESSION_RESULTS} vidcap_capture
            ${CMAKE_SOURCE_DIR}/machines/${ZT_BUILTIN_OF_${machine}}.json
            ${ZT_CAPTURE_DIR}/${machine}.json $<TARGET_FILE:compare_profiles>)
  set_tests_properties(dos.capture.${machine} PROPERTIES LABELS dos TIMEOUT 60
    FIXTURES_REQUIRED dos_session.${machine} FIXTURES_SETUP capture.${machine})
endforeach()

# Called for each DOSBox case (zt_add_dos_case's arguments): a case of one of
# the three programs on a captured machine, whose output is a file, runs
# again on the host, on the capture.
function(zt_add_replay_case name program machine errorlevel input output)
  if(NOT machine IN_LIST ZT_CAPTURED_MACHINES OR NOT output STREQUAL "FILE"
     OR program STREQUAL "doscheck")
    return()
  endif()
  add_test(NAME dos.replay.${name}
    COMMAND sh ${ZT_DOS_TEST_DIR}/capture/replay_on_host.sh $<TARGET_FILE:${program}>
            ${ZT_CAPTURE_DIR}/${machine}.json ${ZT_DOS_TEST_DIR}/expected/${name}.txt ${errorlevel}
            ${input} ${ARGN})
  set_tests_properties(dos.replay.${name} PROPERTIES LABELS dos TIMEOUT 60
    FIXTURES_REQUIRED capture.${machine})
endfunction()
