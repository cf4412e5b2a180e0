/* The probe's boot sector. The BIOS loads it at 0000:7C00 with the boot
   drive in DL; it reads the rest of the probe from the sectors after it,
   runs it, and ends QEMU through the debug-exit port, so a run lasts no
   longer than the ROM's answers take. */

	.code16
	.section .text.boot, "ax"

	.globl BootEntry
BootEntry:
	cli
	xorw	%ax, %ax
	movw	%ax, %ds
	movw	%ax, %es
	movw	%ax, %ss
	movw	$0x7C00, %sp
	sti
	cld
	/* The sectors after this one, by the extended read (LBA). */
	movw	$ReadPacket, %si
	movb	$0x42, %ah
	int	$0x13
	jc	Failed
	movzwl	%sp, %esp
	calll	ProbeVideoBios
Failed:
	movw	$0xF4, %dx
	movb	$0x01, %al
	outb	%al, %dx
Stop:
	hlt
	jmp	Stop

	.balign 4
ReadPacket:
	.byte	0x10, 0
	.word	ProbeSectors		/* sectors, from the linker script */
	.word	0x7E00, 0x0000		/* destination offset, segment */
	.quad	1			/* first sector after the boot sector */

	.section .text.signature, "ax"
	.byte	0x55, 0xAA
