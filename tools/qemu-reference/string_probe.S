/* The string instructions probe: runs each form of INS, OUTS, MOVS, STOS,
   LODS, CMPS and SCAS (byte, word and dword; segment overrides; DF both
   ways; 16- and 32-bit addressing, with REP and without) from the same
   memory and ports, and writes after each a line to the debug port 402h:
   what OUTS sent there, then "=", the case's number, ECX, ESI, EDI, EAX,
   the arithmetic flags and DF, the bytes at 4000:0008-0017, CRTC 0Ch and
   the display interface's XRES. Entered as an interrupt handler at
   segment:0000 (it returns with IRET), on QEMU from string_boot.S and on
   the ROM machine as a ROM's INT 10h handler, so that both runs can be
   compared line for line (tests/rom_reference/string-instructions.txt). */

	.code16
	.text
	.globl StringProbe
StringProbe:
	pushal
	pushw	%ds
	pushw	%es
	pushw	%fs
	pushw	%gs
	/* A stack of its own, whose segment's first bytes are data. */
	movw	%ss, %ax
	movw	%sp, %bx
	movw	$0x7000, %cx
	movw	%cx, %ss
	movw	$0xFF00, %sp
	pushw	%ax
	pushw	%bx

/* One case: the registers, the flags (2 or 402h for DF), the bytes. */
.macro CASE number, dx, ecx, esi, edi, eax, flags, code:vararg
	movw	$\number, %ax
	call	Prepare
	movl	$\ecx, %ecx
	movl	$\esi, %esi
	movl	$\edi, %edi
	movl	$\eax, %eax
	movw	$\dx, %dx
	pushw	$\flags
	popfw
	.byte	\code
	call	Dump
.endm

	.set	Up, 0x0002
	.set	Down, 0x0402
	.set	Debug, 0x402
	.set	Dac, 0x3C9
	.set	Dispi, 0x1CF
	.set	Crtc, 0x3D4

	/* OUTS: the data from DS or the override, in both directions. */
	CASE 0x01, Debug, 3, 0x10, 0x10, 0, Up, 0x6E
	CASE 0x02, Debug, 3, 0x10, 0x10, 0, Up, 0xF3, 0x6E
	CASE 0x03, Debug, 2, 0x10, 0x10, 0, Up, 0xF2, 0x6E
	CASE 0x04, Debug, 3, 0x12, 0x10, 0, Down, 0xF3, 0x6E
	CASE 0x05, Debug, 0, 0x10, 0x10, 0, Up, 0xF3, 0x6E
	CASE 0x06, Debug, 0, 0x10, 0x10, 0, Up, 0x26, 0x6E
	CASE 0x07, Debug, 2, Text, 0x10, 0, Up, 0x2E, 0xF3, 0x6E
	CASE 0x08, Debug, 0, 0x10, 0x10, 0, Up, 0x36, 0x6E
	CASE 0x09, Debug, 0, 0x10, 0x10, 0, Up, 0x64, 0x6E
	CASE 0x0A, Debug, 0, 0x10, 0x10, 0, Up, 0x65, 0x6E
	CASE 0x0B, Debug, 0, 0x10, 0x10, 0, Up, 0x3E, 0x6E
	/* 16-bit addressing: CX counts, SI wraps; 32-bit: ECX and ESI. */
	CASE 0x0C, Debug, 0x50002, 0x10, 0x10, 0, Up, 0xF3, 0x6E
	CASE 0x0D, Debug, 2, 0x7FFFF, 0x10, 0, Up, 0xF3, 0x6E
	CASE 0x0E, Debug, 1, 0xFFFF, 0x10, 0, Up, 0x67, 0xF3, 0x6E
	CASE 0x0F, Debug, 7, 0xFFFF, 0x10, 0, Up, 0x67, 0x6E
	/* Words: the CRTC's index and value in one; the debug port drops them. */
	CASE 0x10, Crtc, 2, 0x80, 0x10, 0, Up, 0xF3, 0x6F
	CASE 0x11, Crtc, 2, 0x82, 0x10, 0, Down, 0xF3, 0x6F
	CASE 0x12, Debug, 1, 0x10, 0x10, 0, Up, 0x6F
	CASE 0x13, Debug, 1, 0x10, 0x10, 0, Up, 0x66, 0x6F

	/* INS: to ES:DI whatever the override, from the DAC and XRES. */
	CASE 0x20, Dac, 4, 0x10, 0x10, 0, Up, 0xF3, 0x6C
	CASE 0x21, Dac, 4, 0x10, 0x13, 0, Down, 0xF3, 0x6C
	CASE 0x22, Dac, 4, 0x10, 0x10, 0, Up, 0x6C
	CASE 0x23, Dispi, 2, 0x10, 0x10, 0, Up, 0xF3, 0x6D
	CASE 0x24, Dac, 1, 0x10, 0x10, 0, Up, 0x2E, 0x6C
	CASE 0x25, Dac, 1, 0x10, 0xFFFF, 0, Up, 0x67, 0xF3, 0x6C
	CASE 0x26, Dac, 1, 0x10, 0xFFFF, 0, Up, 0x67, 0x6C

	/* MOVS */
	CASE 0x30, 0, 3, 0x10, 0x10, 0, Up, 0xF3, 0xA4
	CASE 0x31, 0, 2, 0x12, 0x12, 0, Down, 0xF3, 0xA5
	CASE 0x32, 0, 1, 0x10, 0x10, 0, Up, 0x67, 0x66, 0xF3, 0xA5
	CASE 0x33, 0, 1, 0x11, 0x10, 0, Up, 0x26, 0xA4
	CASE 0x34, 0, 2, 0xFFFF, 0x10, 0, Up, 0xF3, 0xA4
	CASE 0x35, 0, 1, 0xFFFF, 0x10, 0, Up, 0x67, 0xA4
	/* STOS: always ES. */
	CASE 0x40, 0, 3, 0, 0x10, 0x5A, Up, 0xF3, 0xAA
	CASE 0x41, 0, 2, 0, 0x12, 0x5A59, Down, 0xF3, 0xAB
	CASE 0x42, 0, 1, 0, 0x10, 0x44434241, Up, 0x66, 0xAB
	CASE 0x43, 0, 1, 0, 0x10, 0x5A, Up, 0x2E, 0xAA
	CASE 0x44, 0, 1, 0, 0xFFFF, 0x5A, Up, 0x67, 0xAA
	CASE 0x45, 0, 0x50002, 0, 0x10, 0x5A, Up, 0xF3, 0xAA
	/* LODS */
	CASE 0x50, 0, 1, 0x10, 0, 0, Up, 0xAC
	CASE 0x51, 0, 1, 0x10, 0, 0, Up, 0x26, 0xAD
	CASE 0x52, 0, 1, 0xFFFC, 0, 0, Up, 0x67, 0x66, 0xAD
	CASE 0x53, 0, 3, 0x10, 0, 0, Up, 0xF3, 0xAC
	CASE 0x54, 0, 2, 0x12, 0, 0, Down, 0xF3, 0xAD
	/* CMPS: DS:SI or the override against ES:DI. */
	CASE 0x60, 0, 5, 0x10, 0x10, 0, Up, 0xF3, 0x26, 0xA6
	CASE 0x61, 0, 5, 0x10, 0x11, 0, Up, 0xF3, 0x26, 0xA6
	CASE 0x62, 0, 3, 0x10, 0x10, 0, Up, 0xF3, 0xA6
	CASE 0x63, 0, 3, 0x10, 0x10, 0, Up, 0xF2, 0xA6
	CASE 0x64, 0, 2, 0x12, 0x12, 0, Down, 0xF3, 0x26, 0xA7
	CASE 0x65, 0, 1, 0xFFFC, 0xFFFC, 0, Up, 0x67, 0x66, 0x26, 0xA7
	CASE 0x66, 0, 0, 0x10, 0x10, 0, Up, 0xF3, 0xA6
	/* SCAS: always ES. */
	CASE 0x70, 0, 10, 0, 0, 0x63, Up, 0xF2, 0xAE
	CASE 0x71, 0, 10, 0, 0, 0x61, Up, 0xF3, 0xAE
	CASE 0x72, 0, 10, 0, 0, 0x6463, Up, 0xF2, 0xAF
	CASE 0x73, 0, 10, 0, 0, 0x66656463, Up, 0xF2, 0x66, 0xAF
	CASE 0x74, 0, 10, 0, 5, 0x61, Down, 0xF2, 0xAE
	CASE 0x75, 0, 4, 0, 0, 0x43, Up, 0xF2, 0x26, 0xAE
	CASE 0x76, 0, 1, 0, 0x10, 0x80, Up, 0xAE
	CASE 0x77, 0, 1, 0, 0xFFFF, 0x3C, Up, 0x67, 0xAE

	popw	%bx
	popw	%ax
	movw	%ax, %ss
	movw	%bx, %sp
	popw	%gs
	popw	%fs
	popw	%es
	popw	%ds
	popal
	iret

Text:
	.ascii	"XY"

/* The memory and ports every case starts from; AX is the case's number. */
Prepare:
	cld
	movw	%ax, %ss:0x100
	movw	$0x2000, %ax
	movw	%ax, %es
	movw	$0x1A41, %bx		/* 'A' + i mod 26 */
	call	Fill
	movl	$0x3E3D3C3B, %es:0xFFFC	/* "<=>" at the segment's end: ... FFFFh = '>' */
	movl	$0x220C110C, %es:0x80	/* the CRTC's words: 0Ch = 11h, then 22h */
	movw	$0x4000, %ax
	movw	%ax, %es
	movw	$0x1A61, %bx		/* 'a' + i mod 26 */
	call	Fill
	movl	$0x3C3B3A39, %es:0xFFFC	/* ... FFFFh = '<' */
	movw	$0x7000, %ax
	movw	%ax, %es
	movw	$0x0A30, %bx		/* '0' + i mod 10 */
	call	Fill
	movw	$0x5000, %ax
	movw	%ax, %es
	movw	$0x0166, %bx		/* 'f' */
	call	Fill
	movw	$0x6000, %ax
	movw	%ax, %es
	movw	$0x0167, %bx		/* 'g' */
	call	Fill
	/* The DAC's first entries 1-6, read from the first; XRES 640; CRTC 0Ch 0. */
	movw	$0x3C8, %dx
	xorb	%al, %al
	outb	%al, %dx
	incw	%dx
1:	incb	%al
	outb	%al, %dx
	cmpb	$6, %al
	jne	1b
	movw	$0x3C7, %dx
	xorb	%al, %al
	outb	%al, %dx
	movw	$0x1CE, %dx
	movw	$1, %ax
	outw	%ax, %dx
	incw	%dx
	movw	$640, %ax
	outw	%ax, %dx
	movw	$0x3D4, %dx
	movw	$0x000C, %ax
	outw	%ax, %dx
	movw	$0x2000, %ax
	movw	%ax, %ds
	movw	$0x4000, %ax
	movw	%ax, %es
	movw	$0x5000, %ax
	movw	%ax, %fs
	movw	$0x6000, %ax
	movw	%ax, %gs
	ret

/* ES:0000-00FF = BL + i mod BH. */
Fill:
	xorw	%di, %di
	xorb	%cl, %cl
1:	movb	%bl, %al
	addb	%cl, %al
	movb	%al, %es:(%di)
	incb	%cl
	cmpb	%bh, %cl
	jne	2f
	xorb	%cl, %cl
2:	incw	%di
	cmpw	$0x100, %di
	jne	1b
	ret

Dump:
	pushfw
	pushl	%eax
	movb	$'=', %al
	call	PutChar
	movw	%ss:0x100, %ax
	call	HexByte
	movl	%ecx, %eax
	call	SpaceHexDword
	movl	%esi, %eax
	call	SpaceHexDword
	movl	%edi, %eax
	call	SpaceHexDword
	popl	%eax
	call	SpaceHexDword
	call	Space
	popw	%ax
	andw	$0x0CD5, %ax
	call	HexWord
	call	Space
	movw	$0x4000, %ax
	movw	%ax, %es
	movw	$8, %bx
1:	movb	%es:(%bx), %al
	call	HexByte
	incw	%bx
	cmpw	$0x18, %bx
	jne	1b
	call	Space
	movw	$0x3D4, %dx
	movb	$0x0C, %al
	outb	%al, %dx
	incw	%dx
	inb	%dx, %al
	call	HexByte
	call	Space
	movw	$0x1CE, %dx
	movw	$1, %ax
	outw	%ax, %dx
	incw	%dx
	inw	%dx, %ax
	call	HexWord
	movb	$'\n', %al
	jmp	PutChar

SpaceHexDword:
	call	Space
	roll	$16, %eax
	call	HexWord
	roll	$16, %eax
HexWord:
	xchgb	%al, %ah
	call	HexByte
	xchgb	%al, %ah
HexByte:
	pushw	%ax
	shrb	$4, %al
	call	HexDigit
	popw	%ax
	pushw	%ax
	call	HexDigit
	popw	%ax
	ret
HexDigit:
	andb	$0x0F, %al
	addb	$'0', %al
	cmpb	$'9', %al
	jbe	PutChar
	addb	$7, %al
	jmp	PutChar
Space:
	pushw	%ax
	movb	$' ', %al
	call	PutChar
	popw	%ax
	ret
PutChar:
	pushw	%dx
	movw	$0x402, %dx
	outb	%al, %dx
	popw	%dx
	ret
