// INT 21h AH=0Ch (empty the type-ahead, then run the console input
// function in AL) when standard input is redirected.
#pragma once

#include "common/registers.h"

// Serves the call when it needs serving here (standard input is not the
// console) and says whether it did.
bool ServeTypeAheadFlush(const RegisterSet& loaded, RegisterSet& out);
