/* UNIVBE.COM: a small resident VBE program of the kind UNIVBE is, for the
   tests of SCRHUNT's confirmation on real BIOS code. It stays resident on
   top of the video BIOS and answers 4F00h (controller information) through
   the BIOS underneath, then points the OEM string of the block at its own
   text, in its own memory, so that the programs see "UNIVERSAL VESA".
   Every other call goes straight on to the BIOS, unchanged. It prints
   nothing: the stand-in DOS's standard output is the program's.

   After 4F00h it returns with the caller's flags (IRET): VBE calls answer
   in AX, and the programs examine no flag. */

	.code16
	.text
	.globl OverlayEntry
OverlayEntry:				/* offset 100h */
	jmp	Install

OemText:
	.asciz	"UNIVERSAL VESA overlay on the video BIOS"
	.p2align 1
PreviousHandler:
	.word	0, 0

VideoBios:
	cmpw	$0x4F00, %ax
	je	ControllerInfo
	ljmpw	*%cs:PreviousHandler
ControllerInfo:
	pushfw				/* called as an INT would be */
	lcallw	*%cs:PreviousHandler
	cmpw	$0x004F, %ax
	jne	Answered
	cmpl	$0x41534556, %es:(%di)	/* "VESA" */
	jne	Answered
	movw	$OemText, %es:6(%di)
	movw	%cs, %es:8(%di)
Answered:
	iretw
ResidentEnd:

/* Installation, left behind: hook INT 10h and stay resident. */
Install:
	movw	$0x3510, %ax		/* get vector 10h: ES:BX */
	int	$0x21
	movw	%bx, PreviousHandler
	movw	%es, PreviousHandler + 2
	movw	$0x2510, %ax		/* set vector 10h to DS:DX */
	movw	$VideoBios, %dx
	int	$0x21
	movw	$ResidentEnd + 15, %dx	/* paragraphs kept, the prefix included */
	shrw	$4, %dx
	movw	$0x3100, %ax		/* stay resident, exit code 0 */
	int	$0x21
