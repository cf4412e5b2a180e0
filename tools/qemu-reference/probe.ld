/* A boot sector at 7C00h with the rest of the probe after it: the first
   512 bytes end with the boot signature, the code that follows is read
   by the boot sector itself. */
OUTPUT_FORMAT(elf32-i386)
OUTPUT_ARCH(i386)
ENTRY(BootEntry)

SECTIONS
{
  . = 0x7C00;
  .boot : {
    KEEP(*(.text.boot))
    . = 0x1FE;
    KEEP(*(.text.signature))
  }
  .text : { *(.text .text.*) }
  .rodata : { *(.rodata .rodata.*) }
  .data : { *(.data .data.*) }
  . = ALIGN(512);
  ImageEnd = .;
  .bss (NOLOAD) : { *(.bss .bss.*) *(COMMON) }
  ProbeSectors = (ImageEnd - 0x7E00) / 512;
  ASSERT(. < 0x10000, "the probe must stay in the first 64K")
  /DISCARD/ : { *(.eh_frame) *(.comment) *(.note*) *(.debug*) }
}
