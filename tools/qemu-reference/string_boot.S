/* The boot sector of the string instructions probe (string_probe.S): reads
   the probe from the sectors after it to 1000:0000, raises it as an
   interrupt handler, writes "end" to the debug port when it returned, and
   ends QEMU through the debug-exit port. */

	.code16
	.text
	.globl StringBoot
StringBoot:
	cli
	xorw	%ax, %ax
	movw	%ax, %ds
	movw	%ax, %ss
	movw	$0x7C00, %sp
	movw	$Packet, %si
	movb	$0x42, %ah
	int	$0x13
	jc	Done
	pushfw
	lcall	$0x1000, $0
	movw	$0x402, %dx
	movw	$End, %si
	cld
2:	lodsb
	outb	%al, %dx
	cmpb	$'\n', %al
	jne	2b
Done:
	movw	$0xF4, %dx
	movb	$0x01, %al
	outb	%al, %dx
1:	hlt
	jmp	1b

End:
	.ascii	"end\n"

	.balign 4
Packet:
	.byte	0x10, 0
	.word	16			/* sectors: more than the probe takes */
	.word	0x0000, 0x1000		/* destination offset, segment */
	.quad	1

	.org	510
	.byte	0x55, 0xAA
