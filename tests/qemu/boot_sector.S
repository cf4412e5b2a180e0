/* The boot sector of the stand-in DOS's floppy. The BIOS loads it at
   0:7C00h; it reads the rest of the image one sector at a time, the
   stand-in DOS to 1000:0000h and what it runs (the payload) to 2000:0000h,
   and jumps to the stand-in DOS. The image writer fills in the two sector
   counts at the end. A 1.44 MB floppy: 18 sectors a track, two heads. */

	.code16
	.section .text
	.globl BootEntry
BootEntry:
	ljmpw	$0, $Start		/* some BIOSes enter at 07C0:0000h */
Start:
	cli
	xorw	%ax, %ax
	movw	%ax, %ds
	movw	%ax, %ss
	movw	$0x7C00, %sp
	sti
	cld
	movb	%dl, BootDrive
	movw	$1, %si			/* the sector after this one */
NextSector:
	cmpw	TotalSectors, %si
	ja	Loaded
	/* Where the sector goes: sector n of the stand-in DOS at 1000h +
	   (n - 1) * 20h, the payload's after it at 2000h upward. */
	movw	%si, %ax
	decw	%ax
	cmpw	KernelSectors, %ax
	jb	InKernel
	subw	KernelSectors, %ax
	shlw	$5, %ax
	addw	$0x2000, %ax
	jmp	HaveSegment
InKernel:
	shlw	$5, %ax
	addw	$0x1000, %ax
HaveSegment:
	movw	%ax, %es
	movb	$3, Tries
Retry:
	/* The sector number as cylinder, head and sector. */
	movw	%si, %ax
	xorw	%dx, %dx
	movw	$18, %cx
	divw	%cx
	movb	%dl, %cl
	incb	%cl			/* sectors count from 1 */
	xorw	%dx, %dx
	movw	$2, %bx
	divw	%bx
	movb	%al, %ch		/* cylinder */
	movb	%dl, %dh		/* head */
	movb	BootDrive, %dl
	xorw	%bx, %bx
	movw	$0x0201, %ax		/* read one sector to ES:BX */
	int	$0x13
	jnc	SectorRead
	decb	Tries
	jz	ReadFailed
	xorw	%ax, %ax		/* reset the drive, then again */
	movb	BootDrive, %dl
	int	$0x13
	jmp	Retry
SectorRead:
	incw	%si
	jmp	NextSector
Loaded:
	ljmpw	$0x1000, $0

ReadFailed:
	movw	$FailureText, %si
ShowFailure:
	lodsb
	testb	%al, %al
	jz	Halt
	movb	$0x0E, %ah
	xorw	%bx, %bx
	int	$0x10
	jmp	ShowFailure
Halt:
	hlt
	jmp	Halt

FailureText:
	.asciz	"The stand-in DOS could not be read from the floppy."
BootDrive:
	.byte	0
Tries:
	.byte	0

	.org	0x1FA
KernelSectors:
	.word	0
TotalSectors:
	.word	0
	.byte	0x55, 0xAA
