# The programs' logic is freestanding C++: no heap, no RTTI, no hosted
# library. It is built twice: for the host (linked with the simulated PC)
# and, as a compile-only check, for the 16-bit DOS target, so the
# discipline never drifts. Only the host build has exceptions: the end of a
# run on the simulated PC unwinds through the logic (platform/host/base/
# machine_stop.h), while the DOS programs end through DOS.
set(ZT_LOGIC_FLAGS -ffreestanding -fno-rtti -fno-threadsafe-statics)

# For the DOS target the flags also aim at small code: -m16 code pays a
# prefix for every 32-bit operand and address, so arguments go in
# registers (-mregparm=3), small records such as a Single come back in
# registers too (-freg-struct-return), the callee pops the arguments
# (-mrtd), the stack is kept at 4-byte alignment, data only at the
# alignment its type needs (not 32 bytes for every larger array), no frame
# pointer is set up, values that stay the same through a loop are not
# hoisted out of it (with so few registers they only move to the stack, at
# a cost in bytes), and the whole program is optimised at its link
# (-flto), where unused functions and data fall away (sections per
# function and object, --gc-sections).
set(ZT_DOS_FLAGS -m16 -march=i386 -Oz -ffreestanding -fno-exceptions -fno-rtti -fno-pic
    -fno-asynchronous-unwind-tables -fno-threadsafe-statics
    -ffunction-sections -fdata-sections -mregparm=3 -freg-struct-return -mrtd
    -mpreferred-stack-boundary=2 -malign-data=abi -fno-tree-loop-im -fomit-frame-pointer -flto)

function(zt_add_logic_library name)
  add_library(${name} STATIC ${ARGN})
  target_compile_options(${name} PRIVATE ${ZT_LOGIC_FLAGS})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  if(ZT_DOS_TARGET_CHECK)
    add_library(${name}_dos OBJECT ${ARGN})
    # The sanitizer options are for the host build only.
    set_target_properties(${name}_dos PROPERTIES COMPILE_OPTIONS "" )
    target_compile_options(${name}_dos PRIVATE -Wall -Wextra -Werror ${ZT_DOS_FLAGS})
    target_include_directories(${name}_dos PRIVATE ${CMAKE_SOURCE_DIR})
  endif()
endfunction()

# The entry of a program's logic, named after it (common/program.h):
# RunScrhunt for scrhunt.
function(zt_program_entry program variable)
  string(SUBSTRING ${program} 0 1 initial)
  string(TOUPPER ${initial} initial)
  string(SUBSTRING ${program} 1 -1 rest)
  set(${variable} Run${initial}${rest} PARENT_SCOPE)
endfunction()

# A host program: the simulated PC's entry, the program's logic, the common
# layer and the simulated PC.
function(zt_add_host_program name logic)
  add_executable(${name} ${CMAKE_SOURCE_DIR}/platform/host/host_main.cpp)
  target_link_libraries(${name} PRIVATE ${logic} common pcsim)
  zt_program_entry(${name} entry)
  target_compile_definitions(${name} PRIVATE ZT_PROGRAM_NAME="${name}" ZT_PROGRAM_ENTRY=${entry})
  # The C++ runtime linked in rather than loaded: resolving its symbols at
  # every start would cost more than the program's own work. The C library
  # stays shared (so may the libraries the simulated PC grows to use). The
  # program is position-independent, as Debian expects of what it installs.
  if(NOT ZT_SANITIZE)
    target_link_options(${name} PRIVATE -static-libstdc++ -static-libgcc -Wl,-z,pack-relative-relocs)
  endif()
endfunction()
