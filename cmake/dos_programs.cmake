# The real DOS programs: build/dos/SCRHUNT.COM, PROBEX.COM and ORVA.COM,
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
find_program(ZT_DOS_LINKER NAMES ld REQUIRED)

set(ZT_DOS_OUTPUT_DIR ${CMAKE_BINARY_DIR}/dos)
set(ZT_DOS_LINKER_SCRIPT ${CMAKE_SOURCE_DIR}/platform/dos/com.ld)

# Objects for the DOS target: C++ with the logic's DOS flags, GNU as
# sources in 16-bit mode. The sanitizer options are for the host only.
function(zt_add_dos_objects name)
  add_library(${name} OBJECT ${ARGN})
  set_target_properties(${name} PROPERTIES COMPILE_OPTIONS "")
  target_compile_options(${name} PRIVATE
    $<$<COMPILE_LANGUAGE:CXX>:-Wall -Wextra -Werror ${ZT_DOS_FLAGS} -ffunction-sections>
    $<$<COMPILE_LANGUAGE:ASM>:-m16>)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
endfunction()

# Links `image` (a .COM file) from object libraries; a target `target`
# builds it with the default build. No libgcc: its 32-bit code would not
# run in 16-bit mode, so a helper it would supply must fail the link. The
# linker script refuses an image that does not fit one segment together
# with its BSS and `stack_bytes` of stack.
function(zt_link_com target image stack_bytes)
  set(objects)
  foreach(library IN LISTS ARGN)
    list(APPEND objects $<TARGET_OBJECTS:${library}>)
  endforeach()
  get_filename_component(directory ${image} DIRECTORY)
  get_filename_component(stem ${image} NAME_WE)
  add_custom_command(OUTPUT ${image}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${directory}
    # The stack figure comes before the script, which reads it.
    COMMAND ${ZT_DOS_LINKER} -m elf_i386 --defsym=StackReserve=${stack_bytes} -T ${ZT_DOS_LINKER_SCRIPT}
            --gc-sections
            --orphan-handling=error -Map=${directory}/${stem}.map -o ${image} ${objects}
    DEPENDS ${objects} ${ZT_DOS_LINKER_SCRIPT}
    COMMAND_EXPAND_LISTS
    COMMENT "Linking the DOS program ${stem}.COM"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${image})
endfunction()

zt_add_dos_objects(dos_platform
  platform/dos/start.S
  platform/dos/interrupt_stubs.S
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

# The stack each program needs: its deepest path measured under DOSBox
# when texts were a kilobyte each on the stack; at 256 bytes a text, ample. The stack
# guard (platform/dos/stack_guard.h) fails a run that comes close to the
# BSS, so the tests notice when a figure falls short.
set(ZT_DOS_STACK_scrhunt 0x5000)
set(ZT_DOS_STACK_probex 0x8000)
set(ZT_DOS_STACK_orva 0x5000)
set(ZT_DOS_STACK_vidcap 0x4000)

# One .COM per program whose logic exists so far.
set(ZT_DOS_PROGRAMS_BUILT)
foreach(program scrhunt probex orva vidcap)
  if(TARGET ${program}_logic_dos)
    string(TOUPPER ${program} name)
    zt_link_com(${program}_com ${ZT_DOS_OUTPUT_DIR}/${name}.COM ${ZT_DOS_STACK_${program}}
      dos_platform common_dos ${program}_logic_dos)
    list(APPEND ZT_DOS_PROGRAMS_BUILT ${program})
  endif()
endforeach()

include(${CMAKE_SOURCE_DIR}/tests/dos/dos_tests.cmake)
