// The JSON text of a machine profile as a document, with the checks the
// JSON library does not make: no key given twice (it would keep the last
// silently), no zero byte (it would end the text there), nesting at most
// 64 deep. Time and memory grow linearly with the text.
#pragma once

#include <string>

#include "platform/host/profile/profile_fields.h"  // Json, ProfileFault

namespace pcsim {

constexpr int DeepestProfileNesting = 64;

// Every fault throws ProfileFault with one line, profile texts escaped.
Json ParseProfileJson(const std::string& text);

}  // namespace pcsim
