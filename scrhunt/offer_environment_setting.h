#pragma once

#include "common/registers.h"
#include "common/single.h"

// Shows the SET command for a mode the user confirmed by eye and, unless the
// user answers N, types it for the command interpreter.
void OfferEnvironmentSetting(const Single& ModeNumber, const Single& FoundMode, RegisterSet& InRegs,
                             RegisterSet& OutRegs);
