/*
 * Models the VGA's ports as register files, each an index register and the values it selects, plus
 * the DAC, the attribute flip-flop and the CL-GD5446's extensions when Reset asks for them. Read
 * and Write carry the state: an index write picks the register that the next data access reaches,
 * and some reads change state too. CirrusWindow and CirrusFrame derive the banked address and the
 * frame's layout afresh from the stored registers at each call, so nothing has to be told when a
 * mode changes. BeyondModel only inspects the state, to tell whether a data access goes past the
 * chip's last register.
 */
#include "platform/host/hardware/vga_registers.h"

namespace pcsim {
namespace {

enum : uint16_t {
  MonoCrtcIndex = 0x3B4,
  MonoCrtcData = 0x3B5,
  MonoInputStatus = 0x3BA,
  AttributePort = 0x3C0,
  AttributeRead = 0x3C1,
  MiscOutputWrite = 0x3C2,  // input status 0 when read
  VgaEnable = 0x3C3,
  SequencerIndex = 0x3C4,
  SequencerData = 0x3C5,
  PelMask = 0x3C6,
  DacReadIndex = 0x3C7,  // the DAC state when read
  DacWriteIndex = 0x3C8,
  DacData = 0x3C9,
  FeatureRead = 0x3CA,
  MiscOutputRead = 0x3CC,
  GraphicsIndex = 0x3CE,
  GraphicsData = 0x3CF,
  CrtcIndex = 0x3D4,
  CrtcData = 0x3D5,
  InputStatus = 0x3DA,  // feature control when written
};

// 256 colours of three components each; the DAC positions count components, not colours.
constexpr unsigned DacBytes = 256 * 3;
// Vertical retrace and display-disabled bits, toggled on every read so
// that a BIOS waiting for either edge never waits long.
constexpr uint8_t RetraceBits = 0x09;

// The CL-GD5446's extension registers as QEMU has them.
constexpr uint8_t CirrusUnlockRegister = 0x06;  // sequencer
constexpr uint8_t CirrusUnlockKey = 0x12;
constexpr uint8_t CirrusLocked = 0x0F;
constexpr uint8_t CirrusExtendedRegister = 0x07;  // sequencer: bit 0 extended modes
constexpr uint8_t CirrusDramControl = 0x0F;       // sequencer
constexpr uint8_t CirrusFourMegabytes = 0x98;     // 2 MB width, bank switch: 4 MB
constexpr uint8_t CirrusMemoryClock = 0x1F;       // sequencer
constexpr uint8_t CirrusIdRegister = 0x27;        // CRTC
constexpr uint8_t CirrusGd5446 = 0xB8;
constexpr uint8_t CirrusBank0 = 0x09;           // graphics controller
constexpr uint8_t CirrusBank1 = 0x0A;           // graphics controller
constexpr uint8_t CirrusModeExtensions = 0x0B;  // graphics: bit 0 two banks, bit 5 16K steps
// Must agree with the size CirrusFourMegabytes reports, since bank addresses wrap at it.
constexpr uint32_t CirrusVideoMemory = 4u << 20;

}  // namespace

void VgaRegisters::Reset(bool cirrus) {
  *this = VgaRegisters();
  cirrus_ = cirrus;
  if (!cirrus) return;
  sequencer_.values[CirrusUnlockRegister] = CirrusLocked;
  sequencer_.values[CirrusDramControl] = CirrusFourMegabytes;
  sequencer_.values[CirrusMemoryClock] = 0x2D;
  crtc_.values[CirrusIdRegister] = CirrusGd5446;
}

// Leaves videoOffset untouched when it returns false, which it does unless the extended mode bit
// is set on a Cirrus adapter.
bool VgaRegisters::CirrusWindow(uint32_t offset, uint32_t& videoOffset) const {
  if (!cirrus_ || (sequencer_.values[CirrusExtendedRegister] & 0x01) == 0) return false;
  uint8_t extensions = graphics_.values[CirrusModeExtensions];
  uint8_t bank = graphics_.values[CirrusBank0];
  if ((extensions & 0x01) != 0) {
    // Two 32K windows, the second at A8000h.
    if (offset >= 0x8000) bank = graphics_.values[CirrusBank1];
    // Makes the offset relative to its own 32K window. With extensions 21h, bank 1 at 3 and offset
    // 8010h, the result is 3 * 16K + 10h = C010h.
    offset &= 0x7FFF;
  }
  uint32_t step = (extensions & 0x20) != 0 ? 16 * 1024 : 4 * 1024;
  // The highest 16K bank plus an offset near the end of a 64K window passes 4 MB, so the sum wraps
  // to stay within video memory.
  videoOffset = (bank * step + offset) % CirrusVideoMemory;
  return true;
}

bool VgaRegisters::CirrusFrame(DispiFrame& frame) const {
  const uint8_t extended = sequencer_.values[CirrusExtendedRegister];
  if (!cirrus_ || (extended & 0x01) == 0) return false;
  const auto& crtc = crtc_.values;
  switch (extended & 0x0E) {
    case 0x00:
      frame.bitsPerPixel = 8;
      break;
    case 0x02:
    case 0x06:
      // Both depths share the sequencer setting; only the low four bits of the hidden DAC register
      // tell them apart.
      frame.bitsPerPixel = (hiddenDac_ & 0x0F) == 0x01 ? 16 : 15;
      break;
    case 0x04:
      frame.bitsPerPixel = 24;
      break;
    case 0x08:
      frame.bitsPerPixel = 32;
      break;
    default:
      return false;
  }
  // The register holds the count of 8-pixel characters less one: 4Fh gives 80 * 8 = 640.
  frame.width = static_cast<uint16_t>((crtc[0x01] + 1) * 8);
  // Bits 8 and 9 of the last line come from bits 1 and 6 of register 07h. DFh in register 12h with
  // bit 1 set gives 1DFh, and one more makes 480 lines.
  frame.height =
      static_cast<uint16_t>((crtc[0x12] | (crtc[0x07] & 0x02) << 7 | (crtc[0x07] & 0x40) << 3) + 1);
  frame.pitch = (crtc[0x13] | (crtc[0x1B] & 0x10) << 4) * 8u;
  // Gathers a 20-bit address from four registers: bits 16 to 18 from 1Bh, bit 19 from 1Dh. It
  // counts units of four bytes, hence the multiplication.
  frame.start = (crtc[0x0D] | crtc[0x0C] << 8 | (crtc[0x1B] & 0x01) << 16 |
                 (crtc[0x1B] & 0x0C) << 15 | (crtc[0x1D] & 0x80) << 12) *
                4u;
  return true;
}

// Has to be asked before Write handles the same access, because Write flips the attribute
// flip-flop tested here. indexPort and index are also filled in when a data port's register is
// within the model.
bool VgaRegisters::BeyondModel(uint16_t port, bool write, uint16_t& indexPort,
                               uint8_t& index) const {
  // The highest index of each register file: the VGA's, or the CL-GD5446's
  // with its extensions.
  const uint8_t lastSequencer = cirrus_ ? 0x1F : 0x04;
  const uint8_t lastGraphics = cirrus_ ? 0x3F : 0x08;
  const uint8_t lastCrtc = cirrus_ ? 0x3F : 0x18;
  constexpr uint8_t LastAttribute = 0x14;
  uint8_t last = 0;
  switch (port) {
    case SequencerData:
      indexPort = SequencerIndex;
      index = sequencer_.index;
      last = lastSequencer;
      break;
    case GraphicsData:
      indexPort = GraphicsIndex;
      index = graphics_.index;
      last = lastGraphics;
      break;
    case CrtcData:
    case MonoCrtcData:
      indexPort = static_cast<uint16_t>(port - 1);
      index = crtc_.index;
      last = lastCrtc;
      break;
    case AttributePort:
      // A write here is a data write only when the flip-flop says so; otherwise it sets the index,
      // and a read returns the index.
      if (!write || !attributeDataNext_) return false;
      [[fallthrough]];
    case AttributeRead:
      indexPort = AttributePort;
      index = attributeIndex_ & 0x1F;
      last = LastAttribute;
      break;
    default:
      return false;
  }
  return index > last;
}

bool VgaRegisters::Decodes(uint16_t port) {
  return (port >= MonoCrtcIndex && port <= MonoInputStatus) ||
         (port >= AttributePort && port <= InputStatus);
}

uint8_t VgaRegisters::ReadDac() {
  uint8_t value = dac_[dacRead_];
  // Steps through the components and from one colour to the next, wrapping from 767 to 0.
  dacRead_ = (dacRead_ + 1) % DacBytes;
  return value;
}

void VgaRegisters::WriteDac(uint8_t value) {
  dac_[dacWrite_] = value;
  dacWrite_ = (dacWrite_ + 1) % DacBytes;
}

uint8_t VgaRegisters::Read(uint16_t port) {
  if (port == PelMask && cirrus_) {
    // Counts consecutive reads of the mask and stays at 4, so further reads keep the hidden DAC
    // register reachable. An access to another port starts the count again.
    if (pelMaskReads_ < 4) ++pelMaskReads_;
    return pelMask_;
  }
  pelMaskReads_ = 0;
  switch (port) {
    case MonoCrtcIndex:
    case CrtcIndex:
      return crtc_.index;
    case MonoCrtcData:
    case CrtcData:
      return crtc_.values[crtc_.index];
    case MonoInputStatus:
    case InputStatus:
      // Reading the status makes the next write to the attribute port an index, which is how a
      // BIOS gets the flip-flop into a known state.
      attributeDataNext_ = false;
      inRetrace_ = !inRetrace_;
      return inRetrace_ ? RetraceBits : 0;
    case AttributePort:
      return attributeIndex_;
    case AttributeRead:
      return attributes_[attributeIndex_ & 0x1F];
    case SequencerIndex:
      return sequencer_.index;
    case SequencerData:
      return sequencer_.values[sequencer_.index];
    case PelMask:
      return pelMask_;
    case DacReadIndex:
      return dacState_;
    case DacWriteIndex:
      // Turns the component position back into a colour: after index 10 and four data writes it is
      // 34, which reads as 11.
      return static_cast<uint8_t>(dacWrite_ / 3);
    case DacData:
      return ReadDac();
    case FeatureRead:
      return featureControl_;
    case MiscOutputRead:
      return miscOutput_;
    case GraphicsIndex:
      return graphics_.index;
    case GraphicsData:
      return graphics_.values[graphics_.index];
    default:
      return 0;
  }
}

void VgaRegisters::Write(uint16_t port, uint8_t value) {
  // Taken before the count is cleared below. Since every write clears it, each write to the hidden
  // register needs four new mask reads first.
  bool hidden = port == PelMask && cirrus_ && pelMaskReads_ == 4;
  pelMaskReads_ = 0;
  if (hidden) {
    hiddenDac_ = value;
    return;
  }
  switch (port) {
    case MonoCrtcIndex:
    case CrtcIndex:
      crtc_.index = value;
      break;
    case MonoCrtcData:
    case CrtcData:
      if (cirrus_ && crtc_.index == CirrusIdRegister) break;  // read only
      crtc_.values[crtc_.index] = value;
      break;
    case MonoInputStatus:
    case InputStatus:
      featureControl_ = value;
      break;
    case AttributePort:
      // The flip-flop alternates between the index (with the palette
      // address source bit) and the data.
      if (attributeDataNext_) {
        attributes_[attributeIndex_ & 0x1F] = value;
      } else {
        attributeIndex_ = value;
      }
      attributeDataNext_ = !attributeDataNext_;
      break;
    case MiscOutputWrite:
      miscOutput_ = value;
      break;
    case SequencerIndex:
      sequencer_.index = value;
      break;
    case SequencerData:
      if (cirrus_ && sequencer_.index == CirrusUnlockRegister) {
        // Bits outside 17h are ignored, so 1Ah unlocks as 12h does. The register reads back as one
        // of two values, never as the byte written.
        value = (value & 0x17) == CirrusUnlockKey ? CirrusUnlockKey : CirrusLocked;
      }
      // Drops the write so that the ROM always reads back the 4 MB setting from Reset.
      if (cirrus_ && sequencer_.index == CirrusDramControl) break;
      sequencer_.values[sequencer_.index] = value;
      break;
    case PelMask:
      pelMask_ = value;
      break;
    case DacReadIndex:
      // Moves to the colour's first component; the read and write positions are separate, so
      // setting one leaves the other alone.
      dacRead_ = value * 3u;
      dacState_ = 0x03;
      break;
    case DacWriteIndex:
      dacWrite_ = value * 3u;
      dacState_ = 0x00;
      break;
    case DacData:
      WriteDac(value);
      break;
    case GraphicsIndex:
      graphics_.index = value;
      break;
    case GraphicsData:
      graphics_.values[graphics_.index] = value;
      break;
    default:
      break;
  }
}

}  // namespace pcsim
