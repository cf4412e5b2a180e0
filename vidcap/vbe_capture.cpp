#include "vidcap/vbe_capture.h"

#include "common/bios_functions.h"  // vbe_function
#include "common/registers.h"       // CallVideoBios, PeekByte, PeekWord
#include "common/text.h"            // Text::Capacity, the programs' bound for a text
#include "common/vbe.h"             // ModeListReader

namespace {

using controller_block::OemDataArea;
using controller_block::ReservedArea;

void AskController(RealModeBuffer& Controller, const char* Request, uint8_t Fill) {
  for (uint16_t i = 0; i < ControllerBufferBytes; ++i) Controller.SetByte(i, Fill);
  Controller.SetCharacters(controller_block::Signature, Request);
  RegisterSet InRegs;
  RegisterSet OutRegs;
  InRegs.ax = vbe_function::ReturnControllerInformation;
  InRegs.es = Controller.Segment();
  InRegs.di = Controller.Offset();
  CallVideoBios(InRegs, OutRegs);
}

struct RequestAnswer {
  bool AnyWritten = false;
  // The whole buffer when every byte of its second half was written.
  uint16_t BlockBytes = controller_block::VbeOneBytes;
};

RequestAnswer AskTwice(RealModeBuffer& Controller, const char* Request, UnwrittenBytes& Unwritten) {
  Unwritten.Reset();
  AskController(Controller, Request, 0xFF);
  Unwritten.NoteAnswer(Controller, Request, 0xFF);
  AskController(Controller, Request, 0x00);
  Unwritten.NoteAnswer(Controller, Request, 0x00);
  RequestAnswer Answer;
  Answer.AnyWritten = Unwritten.AnyWritten(0, ControllerBufferBytes);
  if (!Unwritten.AnyUnwritten(ControllerBufferBytes / 2, ControllerBufferBytes)) {
    Answer.BlockBytes = ControllerBufferBytes;
  }
  return Answer;
}

// Bounded as the programs bound a BIOS text: its zero byte, the text
// capacity, or the last byte of its segment. A text cut at the capacity
// counts as ending there (the programs never read further); only one that
// runs to its segment's end without a zero byte is unterminated.
void ReadText(CapturedItem& Item) {
  uint16_t Offset = Item.At.offset;
  Item.Length = 0;
  Item.Terminated = true;
  while (Item.Length < Text::Capacity) {
    if (PeekByte(Item.At.segment, Offset) == 0) return;
    ++Item.Length;
    if (Offset == 0xFFFF) {
      Item.Terminated = Item.Length == Text::Capacity;
      return;
    }
    ++Offset;
  }
}

// Walked as the programs walk it; a list inside the buffer stops at its end.
void ReadList(CapturedItem& Item, uint16_t MostEntries) {
  ModeListReader List(Item.At, MostEntries);
  uint16_t Entry;
  Item.Length = 0;
  while (List.Next(Entry)) ++Item.Length;
  Item.Terminated = List.Ended();
}

uint32_t Linear(FarAddress At) {
  return static_cast<uint32_t>(At.segment) * 16 + At.offset;
}

// The bytes an item takes in the layout: a text and its zero byte (the
// OEM string's only when it has one), the list and its FFFFh.
uint16_t LaidOutBytes(const CapturedItem& Item, uint8_t Index) {
  if (Index == ModeListItem)
    return static_cast<uint16_t>(2 * Item.Length + (Item.Terminated ? 2 : 0));
  if (Index == OemStringItem && !Item.Terminated) return Item.Length;
  return static_cast<uint16_t>(Item.Length + 1);
}

void ReadItems(VbeCapture& Capture, const RealModeBuffer& Controller) {
  bool VbeTwoTexts = Controller.Byte(controller_block::VersionMajor) >= 2;
  uint32_t BufferStart = Linear(Controller.Address());
  for (uint8_t i = 0; i < VbeItemCount; ++i) {
    CapturedItem& Item = Capture.Items[i];
    Item.At = Controller.FarPointer(controller_block::ItemPointers[i]);
    uint32_t At = Linear(Item.At);
    Item.InVidcapBuffer = At >= BufferStart && At < BufferStart + ControllerBufferBytes;
    Item.BufferRelative = Item.InVidcapBuffer && Item.At.segment == Controller.Segment();
    Item.BufferOffset = static_cast<uint16_t>(Item.At.offset - Controller.Offset());
    if (i == ModeListItem) {
      ReadList(Item, Item.BufferRelative
                         ? static_cast<uint16_t>((ControllerBufferBytes - Item.BufferOffset) / 2)
                         : MostModeListEntries);
      Item.Given = true;
    } else if (i == OemStringItem || VbeTwoTexts) {
      // The vendor, product and revision texts are read from a VBE 2.0 BIOS only.
      ReadText(Item);
      Item.Given = true;
    }
  }
}

// The "buffer" layout: items back to back from offset 100h, in order; an
// item elsewhere is left out and the next moves up.
void LayOutBufferItems(VbeCapture& Capture) {
  uint16_t Cursor = OemDataArea;
  for (uint8_t i = 0; i < VbeItemCount; ++i) {
    CapturedItem& Item = Capture.Items[i];
    uint16_t Bytes = LaidOutBytes(Item, i);
    if (Item.Given && Item.BufferRelative && Item.BufferOffset == Cursor &&
        Cursor + Bytes <= ControllerBufferBytes) {
      Item.Home = ItemHome::Layout;
      Capture.BufferPlacement = true;
      Cursor = static_cast<uint16_t>(Cursor + Bytes);
    }
  }
}

void HomeOtherItems(VbeCapture& Capture) {
  // With the "buffer" placement the texts follow the block from 100h.
  uint16_t BlockRoomEnd = Capture.BufferPlacement ? OemDataArea : ControllerBufferBytes;
  for (uint8_t i = 0; i < VbeItemCount; ++i) {
    CapturedItem& Item = Capture.Items[i];
    if (Item.Home == ItemHome::Layout) continue;
    if (i == ModeListItem && Item.BufferRelative && Item.BufferOffset >= ReservedArea &&
        Item.BufferOffset + LaidOutBytes(Item, i) <= BlockRoomEnd) {
      Item.Home = ItemHome::InBlock;
    } else if (Item.Given && !Item.InVidcapBuffer) {
      Item.Home = ItemHome::OwnAddress;
    } else {
      // What lies in VIDCAP's own buffer is no memory the profile can give.
      Item.Home = ItemHome::BareAddress;
    }
  }
}

}  // namespace

VbeCapture CaptureVbe(RealModeBuffer& Controller) {
  VbeCapture Capture;
  RequestAnswer Vesa = AskTwice(Controller, "VESA", Capture.Unwritten);
  RequestAnswer Vbe2 = AskTwice(Controller, "VBE2", Capture.Unwritten);
  Capture.Present = Vbe2.AnyWritten;
  if (!Capture.Present) return Capture;
  Capture.Vbe2BlockBytes = Vbe2.BlockBytes;
  Capture.VesaBlockBytes = Vesa.BlockBytes;
  ReadItems(Capture, Controller);
  LayOutBufferItems(Capture);
  HomeOtherItems(Capture);
  return Capture;
}
