/* IssueInterrupt (interrupt.h): one routine copies the register record in,
   issues the interrupt and copies the registers out, so nothing the
   compiler keeps in a register can be in the way of what the call loads.

   The compiled code calls it with 32-bit return addresses and its first
   three arguments in registers (-mregparm=3): AL = the vector, DX = the
   record to load, CX = the record to fill, both offsets in the program's
   one segment (DS = SS). It keeps every register but EAX, ECX and EDX as
   the caller had it, and clears the direction flag the record may set.

   The record's layout, checked against RegisterSet in interrupt.cpp. */

	.set	RecordAx, 0
	.set	RecordBx, 2
	.set	RecordCx, 4
	.set	RecordDx, 6
	.set	RecordBp, 8
	.set	RecordSi, 10
	.set	RecordDi, 12
	.set	RecordFlags, 14
	.set	RecordDs, 16
	.set	RecordEs, 18
	/* Carry, parity, auxiliary carry, zero, sign, trap, direction and
	   overflow: the flags a record loads (LoadableFlags). */
	.set	KeptFlags, 0xF02A

	.code16
	.text

	.globl	IssueInterrupt
IssueInterrupt:
	/* The INT's vector byte is written into the code (the code segment
	   of a .COM is writable); the jump before the INT discards what the
	   processor had fetched before the write. */
	movb	%al, PatchedVector
	pushal				/* the compiler's registers, 32 bits whole */
	pushw	%ds
	pushw	%es
	pushw	%cx			/* the record to fill */
	movw	%dx, %si		/* the record to load */

	/* Only the loadable flags come from the record; the interrupt flag
	   and the rest stay as they are. */
	pushfw
	popw	%ax
	andw	$KeptFlags, %ax
	orw	RecordFlags(%si), %ax
	pushw	%ax
	pushw	RecordDs(%si)
	movw	RecordEs(%si), %es
	movw	RecordAx(%si), %ax
	movw	RecordBx(%si), %bx
	movw	RecordCx(%si), %cx
	movw	RecordDx(%si), %dx
	movw	RecordBp(%si), %bp
	movw	RecordDi(%si), %di
	movw	RecordSi(%si), %si
	popw	%ds
	popfw
	jmp	1f
1:	.byte	0xCD			/* INT imm8 */
PatchedVector:
	.byte	0x00

	/* Flags first, before any instruction can change them; then BP
	   addresses the stack, whose segment SS is still the program's,
	   whatever the call left in DS. */
	pushfw
	pushw	%bp
	movw	%sp, %bp
	movw	4(%bp), %bp		/* the record to fill */
	movw	%ax, RecordAx(%bp)
	movw	%bx, RecordBx(%bp)
	movw	%cx, RecordCx(%bp)
	movw	%dx, RecordDx(%bp)
	movw	%si, RecordSi(%bp)
	movw	%di, RecordDi(%bp)
	movw	%ds, RecordDs(%bp)
	movw	%es, RecordEs(%bp)
	popw	RecordBp(%bp)		/* BP after the call */
	popw	RecordFlags(%bp)	/* the flags after the call */
	popw	%cx			/* the record's address, done with */
	popw	%es
	popw	%ds
	popal
	cld
	retl
