# The real DOS programs: build/dos/SCRHUNT.COM, PROBEX.COM, ORVA.COM and VIDCAP.COM,
# linked from the same logic objects the DOS-target check compiles, with
# the platform of platform/dos/ (start-up, BIOS and DOS calls, console).
option(ZT_DOS_PROGRAMS "Build the DOS .COM programs (and test them under DOSBox when it is there)" ON)
if(NOT ZT_DOS_PROGRAMS)
  return()
endif()
if(NOT ZT_DOS_TARGET_CHECK)
  message(STATUS "DOS programs: off (they need the DOS-target objects, ZT_DOS_TARGET_CHECK=ON)")
  return()
endif()

enable_language(ASM)

set(ZT_DOS_OUTPUT_DIR ${CMAKE_BINARY_DIR}/dos)
set(ZT_DOS_LINKER_SCRIPT ${CMAKE_SOURCE_DIR}/platform/dos/com.ld)

# Objects for the DOS target: C++ with the logic's DOS flags, GNU as
# sources in 16-bit mode. The sanitizer options are for the host only.
function(zt_add_dos_objects name)
  add_library(${name} OBJECT ${ARGN})
  set_target_properties(${name} PROPERTIES COMPILE_OPTIONS "")
  target_compile_options(${name} PRIVATE
    $<$<COMPILE_LANGUAGE:CXX>:-Wall -Wextra -Werror ${ZT_DOS_FLAGS}>
    $<$<COMPILE_LANGUAGE:ASM>:-m16>)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
endfunction()

# Links `image` (a .COM file) from object libraries; a target `target`
# builds it with the default build. The compiler driver links, so the
# link-time optimisation sees the whole program; the linker writes an ELF
# file (NAME.elf, with its map NAME.map: section garbage collection works
# only on ELF output), and objcopy takes the flat image out of it. No
# libgcc: its 32-bit code would not run in 16-bit mode, so a helper it
# would supply must fail the link. The linker script refuses an image that
# does not fit one segment together with its BSS and `stack_bytes` of
# stack.
# With EXCLUDE_FROM_ALL first among the libraries, only a build that
# names the target makes it.
function(zt_link_com target image stack_bytes)
  set(libraries ${ARGN})
  set(all ALL)
  if(ARGV3 STREQUAL "EXCLUDE_FROM_ALL")
    list(REMOVE_AT libraries 0)
    set(all)
  endif()
  set(objects)
  foreach(library IN LISTS libraries)
    list(APPEND objects $<TARGET_OBJECTS:${library}>)
  endforeach()
  get_filename_component(directory ${image} DIRECTORY)
  get_filename_component(stem ${image} NAME_WE)
  set(elf ${directory}/${stem}.elf)
  add_custom_command(OUTPUT ${image} ${elf}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${directory}
    # The stack figure comes before the script, which reads it.
    COMMAND ${CMAKE_CXX_COMPILER} ${ZT_DOS_FLAGS} -nostdlib -nostartfiles -static
            -Wl,-m,elf_i386 -Wl,--build-id=none -Wl,--defsym=StackReserve=${stack_bytes}
            -Wl,-T,${ZT_DOS_LINKER_SCRIPT} -Wl,--gc-sections -Wl,--orphan-handling=error
            -Wl,--no-warn-rwx-segments -Wl,-z,noexecstack -Wl,-Map=${directory}/${stem}.map -o ${elf} ${objects}
    COMMAND ${CMAKE_OBJCOPY} -O binary ${elf} ${image}
    DEPENDS ${objects} ${ZT_DOS_LINKER_SCRIPT}
    COMMAND_EXPAND_LISTS
    COMMENT "Linking the DOS program ${stem}.COM"
    VERBATIM)
  add_custom_target(${target} ${all} DEPENDS ${image})
endfunction()

set(ZT_DOS_PLATFORM_SOURCES
  platform/dos/start.S
  platform/dos/issue_interrupt.S
  platform/dos/break_handlers.S
  platform/dos/console_aside.cpp
  platform/dos/console_devices.cpp
  platform/dos/console_input.cpp
  platform/dos/console_output.cpp
  platform/dos/dos_calls.cpp
  platform/dos/exit_program.cpp
  platform/dos/far_memory.cpp
  platform/dos/interrupt.cpp
  platform/dos/program_segments.cpp
  platform/dos/real_mode_memory.cpp
  platform/dos/runtime.cpp
  platform/dos/stack_guard.cpp
  platform/dos/type_ahead_flush.cpp
)
zt_add_dos_objects(dos_platform ${ZT_DOS_PLATFORM_SOURCES})

# A program's start (platform/dos/program_start.cpp), calling `entry`: each
# program's logic has an entry of its own name.
function(zt_add_dos_start name entry)
  zt_add_dos_objects(${name} ${CMAKE_SOURCE_DIR}/platform/dos/program_start.cpp)
  target_compile_definitions(${name} PRIVATE ZT_PROGRAM_ENTRY=${entry})
endfunction()

# GCC may call these four functions from any code it generates, also after
# the link-time optimisation has decided what stays: they are compiled
# into a plain object, which the link-time pass cannot drop.
set_source_files_properties(platform/dos/runtime.cpp PROPERTIES COMPILE_OPTIONS -fno-lto)

# The stack each program may use: set from its deepest path measured under
# DOSBox when texts were a kilobyte each on the stack; at 256 bytes a text,
# ample. `make bench` now measures SCRHUNT's graphical confirmation and
# setting on the univbe profile (through the DOS test fixture) at about
# 2.9K, PROBEX's mode analysis at about 5.6K and ORVA's mode switch at
# about 2K. The stack guard (platform/dos/stack_guard.h) fails a run that
# comes close to the BSS, so the tests notice when a figure falls short.
set(ZT_DOS_STACK_scrhunt 0x5000)
set(ZT_DOS_STACK_probex 0x8000)
set(ZT_DOS_STACK_orva 0x5000)
set(ZT_DOS_STACK_vidcap 0x4000)

# One .COM per program.
set(ZT_DOS_PROGRAMS_BUILT scrhunt probex orva vidcap)
foreach(program IN LISTS ZT_DOS_PROGRAMS_BUILT)
  string(TOUPPER ${program} name)
  zt_program_entry(${program} entry)
  zt_add_dos_start(${program}_start_dos ${entry})
  zt_link_com(${program}_com ${ZT_DOS_OUTPUT_DIR}/${name}.COM ${ZT_DOS_STACK_${program}}
    dos_platform ${program}_start_dos common_dos ${program}_logic_dos)
endforeach()

# `make dist`: the DOS package, build/dist/ZARDEXVU.ZIP (tools/dist/).
set(ZT_PACKAGE_NAME ZARDEXVU)
add_custom_target(dist
  COMMAND sh ${CMAKE_SOURCE_DIR}/tools/dist/make_dist.sh ${ZT_DOS_OUTPUT_DIR} ${PROJECT_VERSION}
          ${CMAKE_BINARY_DIR}/dist/${ZT_PACKAGE_NAME}.ZIP
  VERBATIM)
foreach(program IN LISTS ZT_DOS_PROGRAMS_BUILT)
  add_dependencies(dist ${program}_com)
endforeach()

# The bench build (`make bench`, build/bench/NAME.COM): the same programs
# with a platform whose start-up fills the stack's whole room with the
# guard pattern and whose exit writes how deep the stack went into
# STACK.TXT (platform/dos/stack_probe.h). Never shipped.
zt_add_dos_objects(dos_platform_probe ${ZT_DOS_PLATFORM_SOURCES} platform/dos/stack_probe.cpp)
target_compile_definitions(dos_platform_probe PRIVATE ZT_STACK_PROBE)
set_target_properties(dos_platform_probe PROPERTIES EXCLUDE_FROM_ALL ON)
add_custom_target(dos_bench_programs)
foreach(program IN LISTS ZT_DOS_PROGRAMS_BUILT)
  string(TOUPPER ${program} name)
  zt_link_com(${program}_bench_com ${CMAKE_BINARY_DIR}/bench/${name}.COM ${ZT_DOS_STACK_${program}}
    EXCLUDE_FROM_ALL dos_platform_probe ${program}_start_dos common_dos ${program}_logic_dos)
  add_dependencies(dos_bench_programs ${program}_bench_com)
endforeach()

include(${CMAKE_SOURCE_DIR}/tests/dos/dos_tests.cmake)
include(${CMAKE_SOURCE_DIR}/tests/qemu/qemu_tests.cmake)
