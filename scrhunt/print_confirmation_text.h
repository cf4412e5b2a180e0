#pragma once

// Explains the graphical confirmation before its start key is read: an
// empty line, then 21 lines.
void PrintConfirmationText();
