# Run by the install: each manual page with its /usr paths moved under the
# install's prefix, and the changelog, compressed with gzip -9n (no name or
# time inside, so the same sources give the same bytes); the installed README
# with its paths moved the same way.
file(MAKE_DIRECTORY ${ZT_WORK_DIR})
# The prefix as plain text in roff: a hyphen, a quote or a blank of its own
# would otherwise be read as a minus, the quote of an argument or two
# arguments of .I.
string(REPLACE "-" "\\-" prefix "${CMAKE_INSTALL_PREFIX}")
string(REPLACE "\"" "\\(dq" prefix "${prefix}")
string(REPLACE " " "\\ " prefix "${prefix}")

function(zt_compress input output)
  execute_process(COMMAND gzip -9n -c ${input} OUTPUT_FILE ${output} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip could not compress ${input}")
  endif()
endfunction()

set(pages)
foreach(page IN LISTS ZT_MANUAL_PAGES)
  get_filename_component(name ${page} NAME)
  file(READ ${page} text)
  foreach(dir ${ZT_DATA_DIR} ${ZT_DOC_DIR})
    string(REPLACE "-" "\\-" shown "${dir}")
    string(REPLACE "/usr/${shown}" "${prefix}/${shown}" text "${text}")
  endforeach()
  file(WRITE ${ZT_WORK_DIR}/${name} "${text}")
  zt_compress(${ZT_WORK_DIR}/${name} ${ZT_WORK_DIR}/${name}.gz)
  list(APPEND pages ${ZT_WORK_DIR}/${name}.gz)
endforeach()
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${ZT_MAN_DIR}/man1" TYPE FILE FILES ${pages})

zt_compress(${ZT_CHANGELOG} ${ZT_WORK_DIR}/changelog.gz)
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${ZT_DOC_DIR}" TYPE FILE
     FILES ${ZT_WORK_DIR}/changelog.gz)

# The README as plain text: the prefix goes in as it is.
file(READ ${ZT_INSTALLED_README} text)
foreach(dir ${ZT_DATA_DIR} ${ZT_DOC_DIR})
  string(REPLACE "/usr/${dir}" "${CMAKE_INSTALL_PREFIX}/${dir}" text "${text}")
endforeach()
file(WRITE ${ZT_WORK_DIR}/README.md "${text}")
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${ZT_DOC_DIR}" TYPE FILE
     FILES ${ZT_WORK_DIR}/README.md)
