# `make install` and `make deb`: the Linux programs, their manual pages, the
# built-in machines as files to copy, and the documents, in the places a
# Linux tool keeps them (under PREFIX: bin/, share/man/man1/,
# share/zardex-video-utilities/, share/doc/zardex-video-utilities/); the
# Debian package is the same install under /usr, made by CPack.
include(GNUInstallDirs)
set(ZT_PACKAGE zardex-video-utilities)
set(ZT_PACKAGE_MAINTAINER "ZARDEX video utilities authors <zardex-video-utilities@example.org>"
    CACHE STRING "The Maintainer of the Debian package: a name and an address")
set(ZT_DATA_DIR ${CMAKE_INSTALL_DATADIR}/${ZT_PACKAGE})
set(ZT_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/${ZT_PACKAGE})
# Directories as Debian wants them, whatever the umask of the one who builds.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# CMake takes a backslash in a path for a separator, so a DESTDIR or prefix
# holding one would install elsewhere than it says: refused before anything
# is installed.
install(CODE [[
  string(FIND "$ENV{DESTDIR}" "\\" zt_destdir_backslash)
  string(FIND "${CMAKE_INSTALL_PREFIX}" "\\" zt_prefix_backslash)
  if(NOT zt_destdir_backslash EQUAL -1 OR NOT zt_prefix_backslash EQUAL -1)
    message(FATAL_ERROR "DESTDIR and the prefix may not hold a backslash, which CMake takes for "
                        "a path separator")
  endif()
]])

foreach(program scrhunt probex orva vidcap pcsim_command)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()

# Whatever machines are built in, as files.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/machines/ DESTINATION ${ZT_DATA_DIR}/machines
        FILES_MATCHING PATTERN "*.json")
# The README installed is the installed package's own (docs/installed-readme.md,
# written at the install, below); the repository's names the build tree.
install(FILES docs/machine-profile.md docs/machines.md docs/video-roms.md docs/vidcap.md
              docs/bad-input.md
        DESTINATION ${ZT_DOC_DIR})
# The DOS programs and their guide, for copying to a PC (VIDCAP.COM above all).
foreach(program IN LISTS ZT_DOS_PROGRAMS_BUILT)
  string(TOUPPER ${program} name)
  install(FILES ${ZT_DOS_OUTPUT_DIR}/${name}.COM DESTINATION ${ZT_DATA_DIR}/dos)
endforeach()
if(ZT_DOS_PROGRAMS_BUILT)
  install(FILES docs/dos/README.TXT DESTINATION ${ZT_DATA_DIR}/dos)
endif()

# The licence in Debian's machine-readable form, each line of LICENSE
# indented by one blank and each empty line a lone ".".
file(STRINGS ${CMAKE_SOURCE_DIR}/LICENSE ZT_LICENSE_LINES)
set(ZT_LICENSE_PARAGRAPH "")
foreach(line IN LISTS ZT_LICENSE_LINES)
  if(line STREQUAL "")
    set(line ".")
  endif()
  string(APPEND ZT_LICENSE_PARAGRAPH " ${line}\n")
endforeach()
string(REGEX REPLACE "\n$" "" ZT_LICENSE_PARAGRAPH "${ZT_LICENSE_PARAGRAPH}")
configure_file(tools/deb/copyright.in ${CMAKE_BINARY_DIR}/install/copyright @ONLY)
configure_file(tools/deb/changelog.in ${CMAKE_BINARY_DIR}/install/changelog @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/install/copyright DESTINATION ${ZT_DOC_DIR})

# The manual pages and the changelog, compressed as Debian has them, and the
# installed README. The pages and the README name the installed files under
# /usr; the prefix of the install replaces it, so it is known only when the
# install runs.
set(ZT_MANUAL_PAGES)
foreach(page scrhunt probex orva vidcap pcsim)
  list(APPEND ZT_MANUAL_PAGES ${CMAKE_SOURCE_DIR}/docs/man/${page}.1)
endforeach()
install(CODE "
  set(ZT_MANUAL_PAGES \"${ZT_MANUAL_PAGES}\")
  set(ZT_INSTALLED_README \"${CMAKE_SOURCE_DIR}/docs/installed-readme.md\")
  set(ZT_CHANGELOG \"${CMAKE_BINARY_DIR}/install/changelog\")
  set(ZT_WORK_DIR \"${CMAKE_BINARY_DIR}/install/compressed\")
  set(ZT_PACKAGE \"${ZT_PACKAGE}\")
  set(ZT_MAN_DIR \"${CMAKE_INSTALL_MANDIR}\")
  set(ZT_DOC_DIR \"${ZT_DOC_DIR}\")
  set(ZT_DATA_DIR \"${ZT_DATA_DIR}\")
")
install(SCRIPT cmake/install_compressed.cmake)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${ZT_PACKAGE})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT ${ZT_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "DOS video mode utilities for ZARDEX, on a simulated PC")
set(CPACK_PACKAGE_DESCRIPTION
    "SCRHUNT finds the VESA mode that stands for a ZARDEX mode number,
PROBEX reports what the VESA BIOS Extension says about a card and its
modes, ORVA reports a Video7 adapter, and VIDCAP writes what a video BIOS
answers as a machine profile. On Linux they run on a simulated PC that
such a profile describes, or on a real VGA option ROM in an x86 emulator;
the pcsim command lists and checks the machines. The DOS programs come
with the package, to copy to a PC.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# What the programs link; the emulator library (for rom: machines) and
# libpng (for screenshots) are opened only when asked for.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libx86emu3, libpng16-16, console-setup-linux")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "seabios, vgabios")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
