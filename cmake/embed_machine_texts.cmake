# Writes OUTPUT, a C++ file holding the text of each profile of INPUTS
# (machines/*.json) as written, for `pcsim show`; named after the file
# without its extension, in the order of INPUTS.
set(body "")
set(table "")
set(index 0)
foreach(input ${INPUTS})
  get_filename_component(name ${input} NAME_WE)
  file(READ ${input} hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\\\x\\1" bytes "${hex}")
  string(APPEND body "const char Text${index}[] = \"${bytes}\";\n")
  string(APPEND table "    {\"${name}\", Text${index}, sizeof(Text${index}) - 1},\n")
  math(EXPR index "${index} + 1")
endforeach()
file(WRITE ${OUTPUT}.tmp
"// Generated from machines/*.json; do not edit.
#include \"platform/host/profile/builtin_machine_texts.h\"

namespace pcsim {
namespace {
${body}}  // namespace

const BuiltinMachineText BuiltinMachineTexts[] = {
${table}};
const std::size_t BuiltinMachineTextCount = ${index};
}  // namespace pcsim
")
file(COPY_FILE ${OUTPUT}.tmp ${OUTPUT} ONLY_IF_DIFFERENT)
