/* The stand-in DOS's entry and its ways in and out of the programs it runs.
   The boot sector jumps to 1000:0000h. The stand-in DOS lives in that one
   segment: code, data, its own stack at the top, and the stack that
   INT 21h is served on. */

	.code16
	.section .text.start, "ax"
	.globl KernelEntry
KernelEntry:
	cli
	movw	%cs, %ax
	movw	%ax, %ds
	movw	%ax, %es
	movw	%ax, %ss
	movl	$0xFFF0, %esp
	sti
	cld
	movw	$BssStart, %di
	movw	$BssEnd, %cx
	subw	%di, %cx
	xorb	%al, %al
	rep stosb
	calll	StandInMain		/* does not return */
1:	hlt
	jmp	1b

	.text

/* RunComProgram(segment), the segment in AX: starts the .COM whose program
   segment prefix is at segment:0000h as DOS would (CS, DS, ES and SS the
   segment, SP FFFEh with a zero word there, so that a near return reaches
   the INT 20h at offset 0), and returns only when the program stays
   resident (ResumeStandIn). */
	.globl RunComProgram
RunComProgram:
	pushal
	movl	%esp, StandInStack
	cli
	movw	%ax, %ss
	movl	$0, %esp
	sti
	pushw	$0
	movw	%ax, %ds
	movw	%ax, %es
	pushw	%ax
	pushw	$0x100
	xorl	%eax, %eax
	xorl	%ebx, %ebx
	xorl	%ecx, %ecx
	xorl	%edx, %edx
	xorl	%esi, %esi
	xorl	%edi, %edi
	xorl	%ebp, %ebp
	lretw

/* Back to the stand-in DOS's own stack, out of RunComProgram. */
	.globl ResumeStandIn
ResumeStandIn:
	cli
	movw	%cs, %ax
	movw	%ax, %ds
	movw	%ax, %es
	movw	%ax, %ss
	movl	StandInStack, %esp
	sti
	cld
	popal
	retl

/* INT 20h ends the program as INT 21h AX = 4C00h does. */
	.globl Int20Entry
Int20Entry:
	movw	$0x4C00, %ax
	/* on into Int21Entry */

/* INT 21h: the caller's registers (and the return address and flags the
   INT pushed) are copied into DosFrame, ServeDos serves the call on the
   stand-in DOS's serving stack, and the frame, as ServeDos left it, goes
   back onto the caller's stack before the IRET. */
	.globl Int21Entry
Int21Entry:
	pushal
	pushw	%ds
	pushw	%es
	pushw	%cs
	popw	%ds
	movw	%ss, CallerSs
	movl	%esp, CallerEsp
	pushw	%cs
	popw	%es
	movw	$DosFrame, %di
	movzwl	%sp, %esi
	movw	%ss, %ax
	movw	%ax, %ds
	movw	$FrameWords, %cx
	cld
	rep movsw
	pushw	%cs
	popw	%ds
	movw	%cs, %ax
	movw	%ax, %ss
	movl	$ServingStackTop, %esp
	sti
	calll	ServeDos
	cli
	cld
	movw	CallerSs, %es
	movw	CallerEsp, %di
	movw	$DosFrame, %si
	movw	$FrameWords, %cx
	rep movsw
	movw	CallerSs, %ss
	movl	CallerEsp, %esp
	popw	%es
	popw	%ds
	popal
	iretw

	.set	FrameWords, 21		/* ES, DS, the eight of PUSHAL, IP, CS, flags */

	.bss
	.p2align 2
StandInStack:
	.long	0
CallerEsp:
	.long	0
CallerSs:
	.word	0
	.p2align 4
	.globl	DosFrame
DosFrame:
	.space	44
ServingStack:
	.space	0x1000
ServingStackTop:
