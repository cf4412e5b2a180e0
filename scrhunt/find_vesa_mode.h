#pragma once

#include "common/registers.h"
#include "common/single.h"

// Looks for the first VBE mode of the wanted size and colours, falling back
// to 256 colours; with UNIVBE present, asks the user to judge candidates by
// eye. FoundMode is -1 when nothing was found; SearchColors comes back
// negative when the user confirmed the mode.
void FindVesaMode(Single& FoundMode, Single& Width, Single& Height, Single& SearchColors,
                  RegisterSet& InRegs, RegisterSet& OutRegs);
