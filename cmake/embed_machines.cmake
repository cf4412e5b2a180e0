# Writes OUTPUT, a C++ file holding each profile image of INPUTS (written by
# compact_profile) as bytes, named after the file without its extension.
set(body "")
set(table "")
set(index 0)
foreach(input ${INPUTS})
  get_filename_component(name ${input} NAME_WE)
  file(READ ${input} hex HEX)
  # Every byte as a hexadecimal escape, so any byte value is allowed.
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\\\x\\1" bytes "${hex}")
  string(APPEND body "const uint8_t Profile${index}[] = \"${bytes}\";\n")
  string(APPEND table "    {\"${name}\", Profile${index}, sizeof(Profile${index}) - 1},\n")
  math(EXPR index "${index} + 1")
endforeach()
file(WRITE ${OUTPUT}.tmp
"// Generated from the images of machines/*.json; do not edit.
#include \"platform/host/profile/builtin_machines.h\"

namespace pcsim {
namespace {
${body}}  // namespace

const BuiltinMachine BuiltinMachines[] = {
${table}};
const std::size_t BuiltinMachineCount = ${index};
}  // namespace pcsim
")
file(COPY_FILE ${OUTPUT}.tmp ${OUTPUT} ONLY_IF_DIFFERENT)
