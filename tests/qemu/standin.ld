/* The stand-in DOS: one flat image loaded at 1000:0000h, code and data at
   offsets from 0, the BSS after them; its own stack at the top of the
   segment. */
OUTPUT_FORMAT(elf32-i386)
OUTPUT_ARCH(i386)
ENTRY(KernelEntry)

SECTIONS
{
  . = 0;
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
  ASSERT(BssEnd <= 0xC000, "the stand-in DOS leaves too little room for its stack")
  ASSERT(ImageEnd <= 0x8000, "the stand-in DOS is bigger than the boot sector reads")
  .init_array (NOLOAD) : { *(.init_array .init_array.* .ctors .ctors.*) }
  ASSERT(SIZEOF(.init_array) == 0, "the stand-in DOS runs no constructors")
  /DISCARD/ : {
    *(.eh_frame) *(.eh_frame_hdr) *(.comment) *(.note*) *(.debug*)
    *(.fini_array*) *(.dtors*) *(.rel.*) *(.got) *(.got.plt) *(.igot.plt) *(.iplt)
  }
}
