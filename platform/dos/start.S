/* Start-up of the .COM programs. DOS enters at offset 100h with CS, DS,
   ES and SS all holding the program segment prefix's segment, and SP at
   the top of the memory it gave the program (FFFEh when 64K were free;
   DOSBox always sets FFFEh).

   The compiled code is 16-bit code with 32-bit operands (g++ -m16), so
   the very first instructions, plain 8086 code, make sure a 386 or later
   is there before anything else runs. */

#include "platform/dos/stack_guard_pattern.h"

	.code16
	.section .text.start, "ax"

	.globl ComEntry
ComEntry:
	/* An 8086 or 80186 keeps flags bits 12-15 set whatever is loaded;
	   an 80286 in real mode keeps them clear. A 386 lets them change. */
	pushfw
	popw	%bx			/* the flags as DOS left them */
	movw	%bx, %ax
	andw	$0x0FFF, %ax
	pushw	%ax
	popfw
	pushfw
	popw	%ax
	andw	$0xF000, %ax
	cmpw	$0xF000, %ax
	je	NeedsNewerProcessor
	movw	%bx, %ax
	orw	$0x7000, %ax
	pushw	%ax
	popfw
	pushfw
	popw	%ax
	pushw	%bx
	popfw
	testw	$0x7000, %ax
	jz	NeedsNewerProcessor

	/* The memory DOS gave the program ends at the segment named by the
	   prefix's word at 02h. DOSBox sets SP to FFFEh however small the
	   block is, so a stack above the block's end starts at that end. */
	cld
	movw	0x02, %ax
	movw	%cs, %dx
	subw	%dx, %ax		/* paragraphs from the prefix on */
	jb	NotEnoughMemory
	cmpw	$0x1000, %ax
	jae	WholeSegment
	shlw	$4, %ax
	cmpw	%ax, %sp
	jbe	WholeSegment
	movw	%ax, %sp
WholeSegment:
	/* A 386: the compiled code addresses its stack through ESP. */
	movzwl	%sp, %esp
	cmpw	$StackFloor, %sp
	jb	NotEnoughMemory

	/* DOS does not clear the memory above the image. */
	movw	$BssStart, %di
	movw	$BssEnd, %cx
	subw	%di, %cx
	xorb	%al, %al
	rep stosb

	/* The guard between the BSS and the stack (stack_guard.cpp). */
#ifdef ZT_STACK_PROBE
	/* The bench build fills the whole room of the stack instead, up to
	   just below where it starts, so that the exit can tell how deep
	   it went (stack_probe.cpp). */
	movw	%sp, InitialStackPointer
	movw	%sp, %cx
	subw	$16, %cx
#else
	movw	$StackGuardEnd, %cx
#endif
	subw	%di, %cx
	movb	$STACK_GUARD_PATTERN, %al
	rep stosb

	/* StartProgram runs the program and exits through DOS. The
	   compiled code returns with 32-bit return addresses. */
	calll	StartProgram
	movw	$0x4C00, %ax		/* not reached */
	int	$0x21

NeedsNewerProcessor:
	movw	$NeedsNewerProcessorText, %dx
	jmp	StopEarly
NotEnoughMemory:
	movw	$NotEnoughMemoryText, %dx
StopEarly:
	movb	$0x09, %ah		/* DOS: write a "$"-ended text */
	int	$0x21
	movw	$0x4C01, %ax		/* CannotRunExitCode, common/exit_codes.h */
	int	$0x21

	.section .rodata
NeedsNewerProcessorText:
	.ascii	"This program needs an 80386 processor or later.\r\n$"
NotEnoughMemoryText:
	.ascii	"Not enough memory to run this program.\r\n$"
