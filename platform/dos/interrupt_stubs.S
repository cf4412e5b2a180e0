/* The INT instructions that RaiseInterrupt calls into, each followed by a
   near return: one fixed instruction for each vector the programs use, and
   one whose vector byte is patched before each call for any other vector
   (the code segment of a .COM is writable; the near call into the stub
   discards whatever the processor had fetched before the patch). */

	.code16
	.text

	.globl IssueVideoBios, IssueKeyboardBios, IssueDos
	.globl IssuePatchedVector, PatchedVector

IssueVideoBios:
	int	$0x10
	retw

IssueKeyboardBios:
	int	$0x16
	retw

IssueDos:
	int	$0x21
	retw

IssuePatchedVector:
	.byte	0xCD			/* INT imm8 */
PatchedVector:
	.byte	0x00
	retw
