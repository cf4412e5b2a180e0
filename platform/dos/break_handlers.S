/* Ctrl-Break (INT 1Bh, from the keyboard BIOS) and DOS's Ctrl-C (INT 23h)
   only note the break: the program takes it as a Ctrl-C key at its next
   key or reply, so a break never ends it with a graphics mode on the
   screen. DOS puts INT 23h back at the exit, but not INT 1Bh: both are
   restored at every exit (ExitThroughDos).

   Called with 32-bit return addresses; they keep every register the
   compiled code relies on. */

	.code16
	.text

BreakHandler:
	movb	$1, %cs:BreakRequested
	iret

	.globl	InstallBreakHandlers
InstallBreakHandlers:
	pushl	%ebx
	pushw	%es
	movw	$0x351B, %ax		/* DOS: get vector */
	int	$0x21
	movw	%bx, SavedBreakVector
	movw	%es, SavedBreakVector+2
	movw	$0x3523, %ax
	int	$0x21
	movw	%bx, SavedControlCVector
	movw	%es, SavedControlCVector+2
	movw	$BreakHandler, %dx	/* DS is the program's segment */
	movw	$0x251B, %ax		/* DOS: set vector */
	int	$0x21
	movw	$0x2523, %ax
	int	$0x21
	movb	$1, BreakHandlersInstalled
	popw	%es
	popl	%ebx
	retl

	.globl	RestoreBreakHandlers
RestoreBreakHandlers:
	cmpb	$0, BreakHandlersInstalled
	je	1f
	movb	$0, BreakHandlersInstalled
	pushw	%ds
	ldsw	SavedBreakVector, %dx
	movw	$0x251B, %ax
	int	$0x21
	popw	%ds
	pushw	%ds
	ldsw	SavedControlCVector, %dx
	movw	$0x2523, %ax
	int	$0x21
	popw	%ds
1:	retl

	.bss
	.globl	BreakRequested
BreakRequested:
	.byte	0
BreakHandlersInstalled:
	.byte	0
	.balign	2
SavedBreakVector:
	.word	0, 0
SavedControlCVector:
	.word	0, 0
