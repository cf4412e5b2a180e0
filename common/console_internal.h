// Between the console's own files only.
#pragma once

// The platform ended the line itself (the echo of a typed reply).
void MarkLineEnded();
