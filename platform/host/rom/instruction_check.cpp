/*
 * Decodes just enough of the instruction at CS:EIP to tell whether it would fault, must be run
 * elsewhere, or repeats. LookAtInstruction drops an instruction after one byte unless a table
 * marks that byte; otherwise a Decoder reads prefixes, opcode and operand bytes strictly in order,
 * since each read moves its position on. DivisionFails then tries the division on the host in
 * types wide enough not to trap. The emulator's state is only read, and the result is the
 * InstructionLook returned.
 */
#include "platform/host/rom/instruction_check.h"

#include <array>

#include "platform/host/hardware/rom_bus.h"

namespace pcsim {
namespace {

// A 386 takes at most 15 bytes for an instruction; the emulator would go on
// reading prefixes round its segment for ever.
constexpr unsigned MostPrefixes = 14;

constexpr uint8_t OperandSizePrefix = 0x66;
constexpr uint8_t AddressSizePrefix = 0x67;
constexpr uint8_t LockPrefix = 0xF0;
constexpr uint8_t RepeatNotEqualPrefix = 0xF2;
constexpr uint8_t RepeatPrefix = 0xF3;
constexpr uint8_t GroupThreeByte = 0xF6;  // TEST, NOT, NEG, MUL, IMUL, DIV, IDIV
constexpr uint8_t GroupThreeWord = 0xF7;
constexpr uint8_t DivideField = 6;
constexpr uint8_t SignedDivideField = 7;
constexpr uint8_t AsciiAdjustAfterMultiply = 0xD4;  // AAM imm8: divides AL by imm8

// The instruction's bytes and how it reads its operand.
class Decoder {
 public:
  // The sizes start as the code segment's defaults; ReadPrefixes may flip data32_ and address32_,
  // so they hold the instruction's own sizes only after it has run.
  explicit Decoder(const x86emu_t& emu)
      : emu_(emu),
        code32_((emu.x86.mode & _MODE_CODE32) != 0),
        data32_((emu.x86.mode & _MODE_DATA32) != 0),
        address32_((emu.x86.mode & _MODE_ADDR32) != 0) {}

  uint8_t Next() {
    uint32_t offset = emu_.x86.R_EIP + at_++;
    // In 16-bit code IP wraps at 64 KB: the byte after CS:FFFF is CS:0000.
    if (!code32_) offset &= 0xFFFF;
    return ReadBus(emu_.x86.R_CS_BASE + offset);
  }
  uint32_t NextDisplacement(unsigned bytes) {
    uint32_t value = 0;
    for (unsigned i = 0; i < bytes; ++i) value |= static_cast<uint32_t>(Next()) << (8 * i);
    // Only a byte displacement needs its sign: FEh becomes FFFFFFFEh, so adding it subtracts 2. A
    // word one is used only in 16-bit offsets, which are cut to 16 bits anyway.
    if (bytes == 1) value = static_cast<uint32_t>(static_cast<int8_t>(value));
    return value;
  }

  // The prefixes from the `first` byte read, then the opcode; false when
  // there are too many prefixes.
  bool ReadPrefixes(uint8_t first, uint8_t& opcode) {
    // A size prefix flips the code segment's size: two are refused.
    for (unsigned count = 0;; ++count) {
      // The caller has already fetched the first byte; calling Next() for it again would skip one.
      uint8_t byte = count == 0 ? first : Next();
      switch (byte) {
        case OperandSizePrefix:
          data32_ = !data32_;
          // Once set this stays set, even if a third prefix flips the size again.
          doubledSize_ = doubledSize_ || ++operandSizePrefixes_ > 1;
          break;
        case AddressSizePrefix:
          address32_ = !address32_;
          doubledSize_ = doubledSize_ || ++addressSizePrefixes_ > 1;
          break;
        case RepeatPrefix:
          repeated_ = true;
          repeatWhileEqual_ = true;
          break;
        case RepeatNotEqualPrefix:
          repeated_ = true;
          repeatWhileNotEqual_ = true;
          break;
        case LockPrefix:
          break;
        case 0x26:
          // A later segment override replaces an earlier one.
          segment_ = R_ES_INDEX;
          break;
        case 0x2E:
          segment_ = R_CS_INDEX;
          break;
        case 0x36:
          segment_ = R_SS_INDEX;
          break;
        case 0x3E:
          segment_ = R_DS_INDEX;
          break;
        case 0x64:
          segment_ = R_FS_INDEX;
          break;
        case 0x65:
          segment_ = R_GS_INDEX;
          break;
        default:
          opcode = byte;
          return true;
      }
      // Fourteen prefixes and an opcode make 15 bytes and pass; a fifteenth prefix, read at count
      // 14, ends the loop.
      if (count >= MostPrefixes) return false;
    }
  }

  bool Repeated() const { return repeated_; }
  bool BothRepeatPrefixes() const { return repeatWhileEqual_ && repeatWhileNotEqual_; }
  bool DoubledSize() const { return doubledSize_; }
  bool Data32() const { return data32_; }
  bool Address32() const { return address32_; }
  // DS is the default for string sources, the one use made of this; ModR/M operands use
  // defaultSegment_ instead.
  int Segment() const { return segment_ >= 0 ? segment_ : R_DS_INDEX; }
  // The bytes read so far, which is the whole instruction only once its last byte has been
  // fetched.
  unsigned Length() const { return at_; }
  // The address size, not the operand size, chooses between CX and ECX.
  uint32_t Count() const { return address32_ ? emu_.x86.R_ECX : emu_.x86.R_CX; }

  // The r/m operand of a ModR/M byte, `bytes` wide.
  uint32_t Operand(uint8_t modrm, unsigned bytes) {
    unsigned mod = modrm >> 6;
    unsigned rm = modrm & 7;
    if (mod == 3) return RegisterOperand(rm, bytes);
    // Has to come before the segment is chosen: working out the offset also sets defaultSegment_
    // and consumes the SIB and displacement bytes.
    uint32_t offset = address32_ ? Offset32(mod, rm) : Offset16(mod, rm);
    int segment = segment_ >= 0 ? segment_ : defaultSegment_;
    uint32_t linear = emu_.x86.seg[segment].base + offset;
    uint32_t value = 0;
    for (unsigned i = 0; i < bytes; ++i) {
      value |= static_cast<uint32_t>(ReadBus(linear + i)) << (8 * i);
    }
    return value;
  }

 private:
  uint32_t Register32(unsigned index) const {
    switch (index) {
      case 0:
        return emu_.x86.R_EAX;
      case 1:
        return emu_.x86.R_ECX;
      case 2:
        return emu_.x86.R_EDX;
      case 3:
        return emu_.x86.R_EBX;
      case 4:
        return emu_.x86.R_ESP;
      case 5:
        return emu_.x86.R_EBP;
      case 6:
        return emu_.x86.R_ESI;
      default:
        return emu_.x86.R_EDI;
    }
  }

  uint32_t RegisterOperand(unsigned rm, unsigned bytes) const {
    if (bytes == 1) {
      // AL, CL, DL, BL, then AH, CH, DH, BH.
      uint32_t value = Register32(rm & 3);
      // For numbers 4 to 7 the low two bits name the register whose second byte is meant: 4 is AH,
      // bits 8 to 15 of EAX.
      return rm < 4 ? value & 0xFF : (value >> 8) & 0xFF;
    }
    uint32_t value = Register32(rm);
    return bytes == 2 ? value & 0xFFFF : value;
  }

  // The 16-bit addressing forms. Those built on BP default to SS, the others to DS.
  uint32_t Offset16(unsigned mod, unsigned rm) {
    uint32_t bx = emu_.x86.R_BX;
    uint32_t bp = emu_.x86.R_BP;
    uint32_t si = emu_.x86.R_SI;
    uint32_t di = emu_.x86.R_DI;
    uint32_t offset = 0;
    switch (rm) {
      case 0:
        offset = bx + si;
        break;
      case 1:
        offset = bx + di;
        break;
      case 2:
        offset = bp + si;
        defaultSegment_ = R_SS_INDEX;
        break;
      case 3:
        offset = bp + di;
        defaultSegment_ = R_SS_INDEX;
        break;
      case 4:
        offset = si;
        break;
      case 5:
        offset = di;
        break;
      case 6:
        // Without a displacement mode, the BP form means a bare 16-bit address instead, and the
        // default segment stays DS.
        if (mod == 0) return NextDisplacement(2);
        offset = bp;
        defaultSegment_ = R_SS_INDEX;
        break;
      default:
        offset = bx;
        break;
    }
    if (mod == 1) offset += NextDisplacement(1);
    if (mod == 2) offset += NextDisplacement(2);
    // The sum wraps within the segment: BX = FFFFh and SI = 2 give offset 1.
    return offset & 0xFFFF;
  }

  uint32_t Offset32(unsigned mod, unsigned rm) {
    uint32_t offset = 0;
    if (rm == 4) {
      // The SIB byte comes before any displacement, so it must be fetched first.
      uint8_t sib = Next();
      unsigned scale = sib >> 6;
      unsigned index = (sib >> 3) & 7;
      unsigned base = sib & 7;
      // Index 4 means no index; ESP cannot be one.
      if (index != 4) offset = Register32(index) << scale;
      // Base 5 under mod 0 stands for a 32-bit displacement with no base register, so DS stays the
      // default.
      if (base == 5 && mod == 0) {
        offset += NextDisplacement(4);
      } else {
        offset += Register32(base);
        // ESP or EBP as the base makes SS the default; as an index, EBP does not.
        if (base == 4 || base == 5) defaultSegment_ = R_SS_INDEX;
      }
    } else if (rm == 5 && mod == 0) {
      offset = NextDisplacement(4);
    } else {
      offset = Register32(rm);
      if (rm == 5) defaultSegment_ = R_SS_INDEX;
    }
    if (mod == 1) offset += NextDisplacement(1);
    if (mod == 2) offset += NextDisplacement(4);
    return offset;
  }

  const x86emu_t& emu_;
  bool code32_;
  bool data32_;
  bool address32_;
  bool repeated_ = false;
  bool repeatWhileEqual_ = false;
  bool repeatWhileNotEqual_ = false;
  unsigned operandSizePrefixes_ = 0;
  unsigned addressSizePrefixes_ = 0;
  bool doubledSize_ = false;
  // -1 means no override, which keeps it apart from every segment index.
  int segment_ = -1;
  int defaultSegment_ = R_DS_INDEX;
  unsigned at_ = 0;
};

// The bytes an instruction that needs a closer look can start with: a
// prefix, an opcode that divides, or INS and OUTS.
constexpr std::array<bool, 256> StartsALookTable() {
  // Must list every byte that LookAtInstruction acts on as a first byte: one left out is let
  // through unexamined. Plain string opcodes are absent because they matter only after a repeat
  // prefix, which is listed.
  std::array<bool, 256> starts = {};
  for (uint8_t byte : {OperandSizePrefix, AddressSizePrefix, LockPrefix, RepeatNotEqualPrefix,
                       RepeatPrefix, GroupThreeByte, GroupThreeWord, AsciiAdjustAfterMultiply}) {
    starts[byte] = true;
  }
  for (uint8_t segment : {0x26, 0x2E, 0x36, 0x3E, 0x64, 0x65}) starts[segment] = true;
  for (uint8_t port : {0x6C, 0x6D, 0x6E, 0x6F}) starts[port] = true;
  return starts;
}
constexpr std::array<bool, 256> StartsALook = StartsALookTable();

bool IsPortString(uint8_t opcode) {
  return opcode >= 0x6C && opcode <= 0x6F;
}

// CMPS and SCAS, the two that REPE and REPNE tell apart.
bool IsStringComparison(uint8_t opcode) {
  return opcode == 0xA6 || opcode == 0xA7 || opcode == 0xAE || opcode == 0xAF;
}

bool IsStringInstruction(uint8_t opcode) {
  // A8h and A9h, between the ranges, are TEST and not string instructions.
  return (opcode >= 0x6C && opcode <= 0x6F) || (opcode >= 0xA4 && opcode <= 0xA7) ||
         (opcode >= 0xAA && opcode <= 0xAF);
}

// Whether DIV (or IDIV when `isSigned`) of the accumulator by `divisor`,
// `bytes` wide, has no quotient that fits, as a 386 decides.
bool DivisionFails(const x86emu_t& emu, unsigned bytes, uint32_t divisor, bool isSigned) {
  // Must come first, or the divisions below would divide by zero on the host.
  if (divisor == 0) return true;
  uint32_t eax = emu.x86.R_EAX;
  uint32_t edx = emu.x86.R_EDX;
  if (bytes == 1) {
    // The byte form divides AX. With AX = 0100h and divisor 1 the quotient 256 does not fit AL, so
    // it fails; divisor 2 gives 128, which fits unsigned but not signed.
    uint32_t dividend = eax & 0xFFFF;
    if (!isSigned) return dividend / divisor > 0xFF;
    int32_t quotient = static_cast<int16_t>(dividend) / static_cast<int8_t>(divisor);
    return quotient < -128 || quotient > 127;
  }
  if (bytes == 2) {
    uint32_t dividend = (edx & 0xFFFF) << 16 | (eax & 0xFFFF);
    if (!isSigned) return dividend / divisor > 0xFFFF;
    // 64 bits wide because -2147483648 / -1 would overflow a 32-bit division on the host.
    int64_t quotient = int64_t{static_cast<int32_t>(dividend)} / static_cast<int16_t>(divisor);
    return quotient < -32768 || quotient > 32767;
  }
  uint64_t dividend = uint64_t{edx} << 32 | eax;
  if (!isSigned) return dividend / divisor > 0xFFFFFFFFu;
  // For the same reason the 64-bit dividend in EDX:EAX needs 128 bits: its lowest value divided by
  // -1 does not fit 64.
  __int128 quotient =
      static_cast<__int128>(static_cast<int64_t>(dividend)) / static_cast<int32_t>(divisor);
  return quotient < INT32_MIN || quotient > INT32_MAX;
}

}  // namespace

InstructionLook LookAtInstruction(const x86emu_t& emu) {
  InstructionLook look;
  Decoder decoder(emu);
  // Most instructions start with another byte and are let through on it.
  uint8_t first = decoder.Next();
  if (!StartsALook[first]) return look;
  uint8_t opcode = 0;
  if (!decoder.ReadPrefixes(first, opcode)) {
    look.fault = InstructionFault::GeneralProtection;
    return look;
  }
  // Checked before the opcode, so a doubled size prefix is reported whatever instruction follows
  // it.
  if (decoder.DoubledSize()) {
    look.fault = InstructionFault::DoubledSizePrefix;
    return look;
  }
  if (opcode == GroupThreeByte || opcode == GroupThreeWord) {
    uint8_t modrm = decoder.Next();
    uint8_t field = (modrm >> 3) & 7;
    // The middle three bits of ModR/M choose the operation: F6 F3 has field 6, mod 3 and rm 3,
    // which is DIV BL.
    if (field != DivideField && field != SignedDivideField) return look;
    unsigned bytes = opcode == GroupThreeByte ? 1 : decoder.Data32() ? 4 : 2;
    uint32_t divisor = decoder.Operand(modrm, bytes);
    if (DivisionFails(emu, bytes, divisor, field == SignedDivideField)) {
      look.fault = InstructionFault::DivideError;
    }
  } else if (opcode == AsciiAdjustAfterMultiply) {
    // The byte after the opcode is the divisor. Zero is the only failure, since AL divided by
    // anything else fits a byte.
    if (decoder.Next() == 0) look.fault = InstructionFault::DivideError;
  } else if (IsPortString(opcode)) {
    PortString& port = look.portString;
    look.isPortString = true;
    port.input = opcode <= 0x6D;
    // Even opcodes move bytes; odd ones follow the operand size.
    port.bytes = (opcode & 1) == 0 ? 1 : decoder.Data32() ? 4 : 2;
    port.address32 = decoder.Address32();
    port.repeated = decoder.Repeated();
    port.segment = decoder.Segment();
    // Complete here, as INS and OUTS have nothing after the opcode: F3 66 6D gives 3.
    port.length = decoder.Length();
    if (port.repeated) look.repetitions = decoder.Count();
  } else if (decoder.Repeated() && IsStringInstruction(opcode)) {
    // Only comparisons depend on which repeat prefix counts; MOVS, STOS and LODS simply repeat
    // under either.
    if (IsStringComparison(opcode) && decoder.BothRepeatPrefixes()) {
      look.fault = InstructionFault::BothRepeatPrefixes;
    } else {
      // An upper limit for CMPS and SCAS, which may stop earlier on their comparison.
      look.repetitions = decoder.Count();
    }
  }
  return look;
}

}  // namespace pcsim
