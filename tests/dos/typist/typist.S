/* TYPIST.COM: a person at the keyboard, for the tests of typed keys. It
   stays resident and hands the keyboard BIOS its list of keystrokes one
   at a time, each when a program asks INT 16h for a key (function 00h,
   01h, 10h or 11h) and the BIOS keyboard buffer is empty, so each key
   arrives as typed: scan code included, never ahead of the question. DOS's
   keyboard functions (01h, 06h with DL = FFh, 07h, 08h, 0Ah, 0Bh) count as
   asking, since DOS may look at the buffer without calling INT 16h.

     TYPIST 0231 4800 0E08 FFFF ...   the keystroke words, in hexadecimal
     TYPIST                           how many keys of the list are left,
                                      and where INT 1Bh points

   FFFF is Ctrl-Break, done as the keyboard BIOS does it: INT 1Bh, then the
   word 0000h in the buffer. FFFE arms a Ctrl-Break for the next pixel
   write (INT 10h AH = 0Ch), so it comes while a frame is drawn, and is
   taken at once with the word after it. A later run hands its list to the
   resident copy, found through INT 16h AX = EE54h. */

	.set	MostKeys, 48
	.set	BreakKey, 0xFFFF
	.set	BreakAtPixel, 0xFFFE
	.set	Query, 0xEE54
	.set	Present, 0x5459

	.code16
	.section .text.start, "ax"
	.globl	ComEntry
ComEntry:
	jmp	Load

KeyboardEntry:
	cmpw	$Query, %ax
	jne	1f
	movw	$Present, %ax
	pushw	%cs
	popw	%es
	iret
1:	testb	$0xEE, %ah		/* 00h, 01h, 10h, 11h */
	jnz	2f
	call	Feed
2:	ljmp	*%cs:OldKeyboardVector

/* DOS's keyboard functions may look at the buffer itself. */
DosEntry:
	cmpb	$0x06, %ah
	jne	1f
	cmpb	$0xFF, %dl
	je	2f
	jmp	3f
1:	cmpb	$0x01, %ah
	je	2f
	cmpb	$0x07, %ah
	jb	3f
	cmpb	$0x0B, %ah		/* 07h, 08h, 0Ah, 0Bh */
	ja	3f
	cmpb	$0x09, %ah
	je	3f
2:	call	Feed
3:	ljmp	*%cs:OldDosVector

VideoEntry:
	cmpb	$0x0C, %ah
	jne	1f
	cmpb	$0, %cs:BreakArmed
	je	1f
	movb	$0, %cs:BreakArmed
	call	Break
1:	ljmp	*%cs:OldVideoVector

/* The next keystroke into the empty buffer. */
Feed:
	pushw	%ds
	pushw	%ax
	pushw	%bx
	movw	$0x40, %ax
	movw	%ax, %ds
	movw	0x1A, %bx
	cmpw	0x1C, %bx
	jne	3f			/* keys still waiting there */
1:	movw	%cs:Next, %bx
	cmpw	%cs:Count, %bx
	jae	3f
	incw	%cs:Next
	shlw	$1, %bx
	movw	%cs:Keys(%bx), %ax
	cmpw	$BreakAtPixel, %ax
	jne	2f
	movb	$1, %cs:BreakArmed
	jmp	1b
2:	cmpw	$BreakKey, %ax
	jne	4f
	call	Break
	jmp	3f
4:	call	Store
3:	popw	%bx
	popw	%ax
	popw	%ds
	ret

/* Ctrl-Break as the keyboard BIOS does it. */
Break:
	pushw	%ds
	pushw	%ax
	pushw	%bx
	int	$0x1B
	movw	$0x40, %ax
	movw	%ax, %ds
	xorw	%ax, %ax
	call	Store
	popw	%bx
	popw	%ax
	popw	%ds
	ret

/* AX into the buffer's ring, DS = 40h. */
Store:
	movw	0x1C, %bx
	movw	%ax, (%bx)
	addw	$2, %bx
	cmpw	0x82, %bx
	jb	1f
	movw	0x80, %bx
1:	movw	%bx, 0x1C
	ret

	.balign	2
OldKeyboardVector:
	.word	0, 0
OldVideoVector:
	.word	0, 0
OldDosVector:
	.word	0, 0
Count:
	.word	0
Next:
	.word	0
BreakArmed:
	.byte	0
	.balign	2
Keys:
	.fill	MostKeys, 2, 0
ResidentEnd:

/* What runs once: the list read from the command tail, then handed to the
   resident copy or made resident itself. */
Load:
	cld
	movw	$0x81, %si
	movzbw	0x80, %cx
	addw	%si, %cx		/* the tail's end */
	xorw	%di, %di		/* keys read */
NextWord:
	cmpw	%cx, %si
	jae	Loaded
	movb	(%si), %al
	cmpb	$' ', %al
	ja	1f
	incw	%si
	jmp	NextWord
1:	cmpw	$MostKeys, %di
	jae	TooMany
	xorw	%dx, %dx
Digit:
	cmpw	%cx, %si
	jae	EndOfWord
	movb	(%si), %al
	cmpb	$' ', %al
	jbe	EndOfWord
	subb	$'0', %al
	cmpb	$9, %al
	jbe	2f
	movb	(%si), %al
	andb	$0xDF, %al		/* a-f as A-F */
	subb	$'A', %al
	cmpb	$5, %al
	ja	BadWord
	addb	$10, %al
2:	shlw	$4, %dx
	orb	%al, %dl
	incw	%si
	jmp	Digit
EndOfWord:
	movw	%di, %bx
	shlw	$1, %bx
	movw	%dx, Keys(%bx)
	incw	%di
	jmp	NextWord

Loaded:
	movw	$Query, %ax
	int	$0x16
	cmpw	$Present, %ax
	jne	Install
	/* ES: the resident copy. Without a list: how many of its keys are left. */
	testw	%di, %di
	jnz	HandOver
	movw	%es:Count, %ax
	subw	%es:Next, %ax
	movb	$10, %bl
	divb	%bl
	addw	$0x3030, %ax
	movw	%ax, LeftText
	/* And where INT 1Bh points: a program must leave it as it found it. */
	movw	$0x351B, %ax
	int	$0x21
	movw	%es, %ax
	movw	$BreakVectorText, %di
	call	HexWord
	movw	%bx, %ax
	movw	$BreakVectorText + 5, %di
	call	HexWord
	movw	$LeftText, %dx
	movb	$0x09, %ah
	int	$0x21
	movw	$0x4C00, %ax
	int	$0x21
HandOver:
	movw	%di, %es:Count
	movw	$0, %es:Next
	movb	$0, %es:BreakArmed
	movw	$Keys, %si
	movw	%si, %bx
	movw	%di, %cx
	movw	%bx, %di
	rep movsw
	movw	$0x4C00, %ax
	int	$0x21

Install:
	movw	%di, Count
	movw	$0x3516, %ax
	int	$0x21
	movw	%bx, OldKeyboardVector
	movw	%es, OldKeyboardVector+2
	movw	$0x3510, %ax
	int	$0x21
	movw	%bx, OldVideoVector
	movw	%es, OldVideoVector+2
	movw	$0x3521, %ax
	int	$0x21
	movw	%bx, OldDosVector
	movw	%es, OldDosVector+2
	movw	$KeyboardEntry, %dx
	movw	$0x2516, %ax
	int	$0x21
	movw	$VideoEntry, %dx
	movw	$0x2510, %ax
	int	$0x21
	movw	$DosEntry, %dx
	movw	$0x2521, %ax
	int	$0x21
	movw	$ResidentEnd + 15, %dx
	shrw	$4, %dx
	movw	$0x3100, %ax
	int	$0x21

/* AX as four hexadecimal digits at DS:DI. */
HexWord:
	movw	$4, %cx
1:	rolw	$4, %ax
	movb	%al, %dl
	andb	$0x0F, %dl
	addb	$'0', %dl
	cmpb	$'9', %dl
	jbe	2f
	addb	$'A' - '0' - 10, %dl
2:	movb	%dl, (%di)
	incw	%di
	loop	1b
	ret

TooMany:
	movw	$TooManyText, %dx
	jmp	1f
BadWord:
	movw	$BadWordText, %dx
1:	movb	$0x09, %ah
	int	$0x21
	movw	$0x4C02, %ax
	int	$0x21

LeftText:
	.ascii	"00 keys left, INT 1Bh at "
BreakVectorText:
	.ascii	"0000:0000\r\n$"
TooManyText:
	.ascii	"TYPIST: more keys than it holds\r\n$"
BadWordText:
	.ascii	"TYPIST: a key word is not hexadecimal\r\n$"
