# The DOS programs on QEMU's PCs: a stand-in DOS on a boot floppy runs
# .COM programs in turn on a real PC BIOS (SeaBIOS) with one of QEMU's
# display adapters and its real video BIOS. Included by cmake/dos_programs.cmake, where the DOS
# target's flags and helpers are defined.
set(ZT_QEMU_TEST_DIR ${CMAKE_SOURCE_DIR}/tests/qemu)
set(ZT_QEMU_BUILD_DIR ${CMAKE_BINARY_DIR}/tests/qemu)

# The boot sector: plain 16-bit code at 0:7C00h.
set(ZT_BOOT_SECTOR ${ZT_QEMU_BUILD_DIR}/boot_sector.bin)
add_custom_command(OUTPUT ${ZT_BOOT_SECTOR}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ZT_QEMU_BUILD_DIR}
  COMMAND as --32 ${ZT_QEMU_TEST_DIR}/boot_sector.S -o ${ZT_QEMU_BUILD_DIR}/boot_sector.o
  COMMAND ld -m elf_i386 -e BootEntry -Ttext 0x7C00 --oformat binary -o ${ZT_BOOT_SECTOR}
          ${ZT_QEMU_BUILD_DIR}/boot_sector.o
  DEPENDS ${ZT_QEMU_TEST_DIR}/boot_sector.S
  COMMENT "Assembling the stand-in DOS's boot sector"
  VERBATIM)

# The stand-in DOS: compiled as the programs are, linked for 1000:0000h.
zt_add_dos_objects(standin_dos_objects
  ${ZT_QEMU_TEST_DIR}/standin_entry.S
  ${ZT_QEMU_TEST_DIR}/standin_dos.cpp)
set(ZT_STANDIN_IMAGE ${ZT_QEMU_BUILD_DIR}/STANDIN.BIN)
add_custom_command(OUTPUT ${ZT_STANDIN_IMAGE}
  COMMAND ${CMAKE_CXX_COMPILER} ${ZT_DOS_FLAGS} -nostdlib -nostartfiles -static
          -Wl,-m,elf_i386 -Wl,--build-id=none -Wl,-T,${ZT_QEMU_TEST_DIR}/standin.ld
          -Wl,--gc-sections -Wl,--orphan-handling=error -Wl,--no-warn-rwx-segments
          -Wl,-z,noexecstack -Wl,-Map=${ZT_QEMU_BUILD_DIR}/STANDIN.map
          -o ${ZT_QEMU_BUILD_DIR}/STANDIN.elf $<TARGET_OBJECTS:standin_dos_objects>
  COMMAND ${CMAKE_OBJCOPY} -O binary ${ZT_QEMU_BUILD_DIR}/STANDIN.elf ${ZT_STANDIN_IMAGE}
  DEPENDS $<TARGET_OBJECTS:standin_dos_objects> ${ZT_QEMU_TEST_DIR}/standin.ld
  COMMAND_EXPAND_LISTS
  COMMENT "Linking the stand-in DOS"
  VERBATIM)
# The UNIVBE-like overlay: a resident .COM in plain 16-bit code.
set(ZT_UNIVBE_OVERLAY ${ZT_QEMU_BUILD_DIR}/UNIVBE.COM)
add_custom_command(OUTPUT ${ZT_UNIVBE_OVERLAY}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ZT_QEMU_BUILD_DIR}
  COMMAND as --32 ${ZT_QEMU_TEST_DIR}/univbe_overlay.S -o ${ZT_QEMU_BUILD_DIR}/univbe_overlay.o
  COMMAND ld -m elf_i386 -e OverlayEntry -Ttext 0x100 --oformat binary -o ${ZT_UNIVBE_OVERLAY}
          ${ZT_QEMU_BUILD_DIR}/univbe_overlay.o
  DEPENDS ${ZT_QEMU_TEST_DIR}/univbe_overlay.S
  COMMENT "Assembling the UNIVBE-like overlay"
  VERBATIM)
add_custom_target(standin_dos ALL DEPENDS ${ZT_STANDIN_IMAGE} ${ZT_BOOT_SECTOR} ${ZT_UNIVBE_OVERLAY})

# The image writer, for a floppy by hand.
add_executable(make_boot_floppy ${ZT_QEMU_TEST_DIR}/make_boot_floppy.cpp ${ZT_QEMU_TEST_DIR}/boot_floppy.cpp)
target_compile_options(make_boot_floppy PRIVATE -O0)  # test code, as in tests/CMakeLists.txt
target_include_directories(make_boot_floppy PRIVATE ${CMAKE_SOURCE_DIR})

# QEMU's PCs: each a built-in profile of the same name (machines/), VIDCAP's
# capture of it, and the QEMU arguments that make it. SeaBIOS's video BIOS
# unless the name ends in -lgpl (the LGPL VGABios of Debian's vgabios).
find_program(ZT_QEMU NAMES qemu-system-i386)
if(NOT ZT_QEMU OR NOT "vidcap" IN_LIST ZT_DOS_PROGRAMS_BUILT)
  message(STATUS "QEMU tests: off (qemu-system-i386 not found)")
  return()
endif()
set(ZT_QEMU_MACHINES)
function(zt_qemu_machine name)
  set(ZT_QEMU_ARGS_${name} ${ARGN} PARENT_SCOPE)
  set(ZT_QEMU_MACHINES ${ZT_QEMU_MACHINES} ${name} PARENT_SCOPE)
endfunction()
#               name               QEMU arguments
zt_qemu_machine(qemu-std           -M pc -vga std)
zt_qemu_machine(qemu-std-lgpl      -M pc -device VGA,romfile=/usr/share/vgabios/vgabios-stdvga.bin)
zt_qemu_machine(qemu-cirrus        -M pc -vga cirrus)
zt_qemu_machine(qemu-cirrus-lgpl   -M pc -device cirrus-vga,romfile=/usr/share/vgabios/vgabios-cirrus.bin)
zt_qemu_machine(qemu-vmware        -M pc -vga vmware)
zt_qemu_machine(qemu-qxl           -M pc -vga qxl)
zt_qemu_machine(qemu-virtio        -M pc -vga virtio)
zt_qemu_machine(qemu-ati           -M pc -device ati-vga)
zt_qemu_machine(qemu-bochs-display -M pc -device bochs-display)
zt_qemu_machine(qemu-ramfb         -M pc -device ramfb)
zt_qemu_machine(qemu-isa           -M isapc -vga std)
zt_qemu_machine(qemu-q35           -M q35 -vga std)
zt_qemu_machine(qemu-none          -M pc -vga none)

# The machines whose screen QEMU shows as the VBE mode set, so that a picture
# of it holds what the BIOS drew: not QEMU's ATI adapter (its rendering of
# the direct-colour modes differs from what was written), bochs-display and
# ramfb (their screen keeps its own size whatever the mode).
set(ZT_QEMU_FRAME_MACHINES qemu-std qemu-std-lgpl qemu-cirrus qemu-cirrus-lgpl qemu-vmware qemu-qxl
  qemu-virtio qemu-isa qemu-q35 qemu-none)

# The ROM of each machine, as the ROM machine (PCSIM_MACHINE=rom:FILE) runs
# it on an emulation of QEMU's adapter: every case must print the same on
# rom:FILE as the DOS program on QEMU. On the standard VGA the ROM machine's
# screenshots with the overlay are held to QEMU's pictures too.
set(ZT_QEMU_ROM_qemu-std /usr/share/seabios/vgabios-stdvga.bin)
set(ZT_QEMU_ROM_qemu-std-lgpl /usr/share/vgabios/vgabios-stdvga.bin)
set(ZT_QEMU_ROM_qemu-cirrus /usr/share/seabios/vgabios-cirrus.bin)
set(ZT_QEMU_ROM_qemu-cirrus-lgpl /usr/share/vgabios/vgabios-cirrus.bin)
set(ZT_QEMU_ROM_qemu-vmware /usr/share/seabios/vgabios-vmware.bin)
set(ZT_QEMU_ROM_qemu-qxl /usr/share/seabios/vgabios-qxl.bin)
set(ZT_QEMU_ROM_qemu-virtio /usr/share/seabios/vgabios-virtio.bin)
set(ZT_QEMU_ROM_qemu-ati /usr/share/seabios/vgabios-ati.bin)
set(ZT_QEMU_ROM_qemu-bochs-display /usr/share/seabios/vgabios-bochs-display.bin)
set(ZT_QEMU_ROM_qemu-ramfb /usr/share/seabios/vgabios-ramfb.bin)
set(ZT_QEMU_ROM_qemu-isa /usr/share/seabios/vgabios-isavga.bin)
set(ZT_QEMU_ROM_qemu-q35 /usr/share/seabios/vgabios-stdvga.bin)
set(ZT_QEMU_SCREENSHOT_MACHINES qemu-std qemu-std-lgpl)

# The stand-in DOS's own edges: an exit code, a call it does not serve, and
# two programs in one boot.
add_test(NAME qemu.standin_dos
  COMMAND sh ${ZT_QEMU_TEST_DIR}/standin_check.sh $<TARGET_FILE:make_boot_floppy> ${ZT_BOOT_SECTOR}
          ${ZT_STANDIN_IMAGE})
set_tests_properties(qemu.standin_dos PROPERTIES LABELS qemu TIMEOUT 120)

foreach(machine IN LISTS ZT_QEMU_MACHINES)
  # One boot (or a few) runs VIDCAP and the chosen cases, and the capture
  # and the cases are compared in tests of their own: QEMU's start costs
  # more than most runs. With ZT_QEMU_ALL=1 (make check-hardware) every case.
  add_test(NAME qemu.boot.${machine}
    COMMAND dos_runner qemu boot ${machine} -- ${ZT_QEMU_ARGS_${machine}})
  set_tests_properties(qemu.boot.${machine} PROPERTIES LABELS qemu TIMEOUT 900
    FIXTURES_SETUP qemu_boot.${machine})
  add_test(NAME qemu.capture.${machine}
    COMMAND dos_runner qemu capture ${machine} ${ZT_QEMU_ROM_${machine}} -- ${ZT_QEMU_ARGS_${machine}})
  set_tests_properties(qemu.capture.${machine} PROPERTIES LABELS qemu TIMEOUT 120
    FIXTURES_REQUIRED qemu_boot.${machine})
  add_test(NAME qemu.programs.${machine}
    COMMAND dos_runner qemu check ${machine} ${ZT_QEMU_ROM_${machine}} -- ${ZT_QEMU_ARGS_${machine}})
  set_tests_properties(qemu.programs.${machine} PROPERTIES LABELS qemu TIMEOUT 900
    FIXTURES_REQUIRED qemu_boot.${machine})
  # SCRHUNT's confirmation on the machine's BIOS with the overlay resident.
  if(machine IN_LIST ZT_QEMU_FRAME_MACHINES)
    set(screenshots_rom)
    if(machine IN_LIST ZT_QEMU_SCREENSHOT_MACHINES)
      set(screenshots_rom ${ZT_QEMU_ROM_${machine}})
    endif()
    add_test(NAME qemu.frames.${machine}
      COMMAND dos_runner qemu frames ${machine} ${screenshots_rom} -- ${ZT_QEMU_ARGS_${machine}})
    set_tests_properties(qemu.frames.${machine} PROPERTIES LABELS qemu TIMEOUT 1800)
  endif()
endforeach()
