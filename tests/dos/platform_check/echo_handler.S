/* A software interrupt handler for the platform check: it keeps the
   registers it was entered with, flags included, and returns every
   general register plus one, DS = 2345h, ES = 3456h and the carry and zero
   flags set, with the upper halves of the 32-bit registers spoilt as a
   BIOS may leave them. */

	.code16
	.text
	.globl EchoHandler

EchoHandler:
	movw	%ax, %cs:SeenRegisters+0
	movw	%bx, %cs:SeenRegisters+2
	movw	%cx, %cs:SeenRegisters+4
	movw	%dx, %cs:SeenRegisters+6
	movw	%bp, %cs:SeenRegisters+8
	movw	%si, %cs:SeenRegisters+10
	movw	%di, %cs:SeenRegisters+12
	movw	%ds, %cs:SeenRegisters+16
	movw	%es, %cs:SeenRegisters+18
	movw	%sp, %bp
	movw	4(%bp), %ax		/* the flags the INT pushed */
	movw	%ax, %cs:SeenRegisters+14
	orw	$0x0041, 4(%bp)		/* carry and zero on return */

	movw	$0x2345, %ax
	movw	%ax, %ds
	movw	$0x3456, %ax
	movw	%ax, %es
	movl	$0xDEAD0000, %eax
	movl	%eax, %ebx
	movl	%eax, %ecx
	movl	%eax, %edx
	movl	%eax, %esi
	movl	%eax, %edi
	movl	%eax, %ebp
	movw	%cs:SeenRegisters+0, %ax
	movw	%cs:SeenRegisters+2, %bx
	movw	%cs:SeenRegisters+4, %cx
	movw	%cs:SeenRegisters+6, %dx
	movw	%cs:SeenRegisters+8, %bp
	movw	%cs:SeenRegisters+10, %si
	movw	%cs:SeenRegisters+12, %di
	incw	%ax
	incw	%bx
	incw	%cx
	incw	%dx
	incw	%bp
	incw	%si
	incw	%di
	iret

	.data
	.globl SeenRegisters
	.balign 2
SeenRegisters:
	.fill	10, 2, 0
