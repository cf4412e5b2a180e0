# Writes OUTPUT, a C++ file holding each file of INPUTS as bytes, named
# after the file without its extension, in the order of INPUTS. KIND says
# which files they are and so what the table is called:
#   images  the profile images compact_profile writes (BuiltinMachines)
#   texts   the profiles of machines/*.json as written, for `pcsim show`
#           (BuiltinMachineTexts)
if(KIND STREQUAL "images")
  set(source "the images of machines/*.json")
  set(header builtin_machines.h)
  set(element uint8_t)
  set(array Profile)
  set(entry BuiltinMachine)
  set(table_name BuiltinMachines)
  set(count_name BuiltinMachineCount)
elseif(KIND STREQUAL "texts")
  set(source "machines/*.json")
  set(header builtin_machine_texts.h)
  set(element char)
  set(array Text)
  set(entry BuiltinMachineText)
  set(table_name BuiltinMachineTexts)
  set(count_name BuiltinMachineTextCount)
else()
  message(FATAL_ERROR "embed_machines.cmake: KIND is \"${KIND}\", not images or texts")
endif()

set(body "")
set(table "")
set(index 0)
foreach(input ${INPUTS})
  get_filename_component(name ${input} NAME_WE)
  file(READ ${input} hex HEX)
  # Every byte as a hexadecimal escape, so any byte value is allowed.
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\\\x\\1" bytes "${hex}")
  string(APPEND body "const ${element} ${array}${index}[] = \"${bytes}\";\n")
  string(APPEND table "    {\"${name}\", ${array}${index}, sizeof(${array}${index}) - 1},\n")
  math(EXPR index "${index} + 1")
endforeach()
file(WRITE ${OUTPUT}.tmp
"// Generated from ${source}; do not edit.
#include \"platform/host/profile/${header}\"

namespace pcsim {
namespace {
${body}}  // namespace

const ${entry} ${table_name}[] = {
${table}};
const std::size_t ${count_name} = ${index};
}  // namespace pcsim
")
file(COPY_FILE ${OUTPUT}.tmp ${OUTPUT} ONLY_IF_DIFFERENT)
