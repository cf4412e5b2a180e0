/*
 * Prints the adapter's memory size and type as given; the count stays in 256K blocks, so 4 means 1
 * MB.
 */
#include "orva/print_memory_lines.h"

#include "common/console.h"  // PrintLine, PrintEmptyLine, TrimmedNumber

void PrintMemoryLines(int16_t BlockCount, const Text& MemoryTypeName) {
  PrintLine("You have ", TrimmedNumber(BlockCount), " 256K blocks of video memory.");
  PrintEmptyLine();
  PrintLine("Your video memory uses ", MemoryTypeName, ".");
  PrintEmptyLine();
}
