/* A DOS .COM image: one segment, loaded at offset 100h after the program
   segment prefix, code, constants and data one after another. The BSS
   takes no room in the file; the start-up code zero-fills it, and the
   stack grows down from the top of the segment towards it. The linker
   writes an ELF file (it collects unused sections only there); objcopy
   takes the flat image, from offset 100h to ImageEnd, out of it. */
OUTPUT_FORMAT(elf32-i386)
OUTPUT_ARCH(i386)
ENTRY(ComEntry)

/* The stack a program needs (its texts live on the stack, a kilobyte
   each): the image, the BSS and this must fit the 64K segment. The build
   gives each program its own figure (--defsym StackReserve=...). The
   lowest bytes of the stack's room are a guard that must still hold its
   pattern when the program ends. */
StackReserve = DEFINED(StackReserve) ? StackReserve : 0x4000;
StackGuardBytes = 0x400;

SECTIONS
{
  . = 0x100;
  .text : {
    KEEP(*(.text.start))
    *(.text .text.*)
  }
  .rodata : { *(.rodata .rodata.*) }
  .data : { *(.data .data.*) }
  ImageEnd = .;

  .bss (NOLOAD) : ALIGN(16) {
    BssStart = .;
    *(.bss .bss.*)
    *(COMMON)
    . = ALIGN(16);
    BssEnd = .;
  }
  StackGuardEnd = BssEnd + StackGuardBytes;
  StackFloor = BssEnd + StackReserve;

  /* Nothing runs constructors here: a namespace-scope object that needs
     dynamic initialisation would silently stay zero, so refuse it. */
  .init_array (NOLOAD) : { *(.init_array .init_array.* .ctors .ctors.*) }
  ASSERT(SIZEOF(.init_array) == 0,
         "a namespace-scope object needs dynamic initialisation; the DOS start-up runs no constructors")

  /* The linker's tables for shared objects: a .COM program has none. */
  .linker_tables (NOLOAD) : { *(.got) *(.got.plt) *(.igot.plt) *(.iplt) }
  ASSERT(SIZEOF(.linker_tables) == 0, "a .COM program cannot use the linker's tables for shared objects")

  ASSERT(StackReserve > StackGuardBytes, "the stack reserve must exceed the stack guard")
  ASSERT(StackFloor <= 0xFFF0,
         "the .COM program is too big: image, BSS and stack do not fit one 64K segment")

  /DISCARD/ : {
    *(.eh_frame) *(.eh_frame_hdr) *(.comment) *(.note*) *(.debug*)
    *(.fini_array*) *(.dtors*) *(.rel.*)
  }
}
