// The mode information's sizes, colours, planes and pages.
#pragma once

#include <cstdint>

#include "common/buffer.h"
#include "common/single.h"

// Character size, resolution and colours, planes and pages, read from the
// mode information in the reply buffer.
void ReportExtendedInformation(const RealModeBuffer& ReplyBuffer, bool GraphicsMode,
                               Single VersionNumber, int32_t ModeValue);
