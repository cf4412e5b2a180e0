// Tiny option ROM images for the tests of the ROM machine: a 512-byte image
// whose initialisation hooks INT 10h to C000:0040 (or misbehaves), and whose
// handler there does one thing (answers nothing, spins, faults, ...).
#pragma once

#include <unistd.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace handmade_rom {

constexpr std::size_t HandlerAt = 0x40;

// xor ax,ax; mov ds,ax; mov [0040h],0040h; mov [0042h],C000h; retf
inline const std::vector<uint8_t> HooksVideo = {0x31, 0xC0, 0x8E, 0xD8, 0xC7, 0x06,
                                                0x40, 0x00, 0x40, 0x00, 0xC7, 0x06,
                                                0x42, 0x00, 0x00, 0xC0, 0xCB};
// As HooksVideo, but INT 10h goes first to C000:0030, which answers the
// system BIOS's mode 3 at the ROM's start at once and hands every other
// call to the handler: cmp ax,0003h; jne 0040h; iret. For a handler that
// spends a budget in every call, which the mode set would spend first (120
// million steps) before the call the test is about; the ROMs that stop at
// once show that a mode 3 that does not come back leaves the ROM to stop
// at the program's first call.
inline std::vector<uint8_t> HooksVideoPastTheBootMode() {
  std::vector<uint8_t> init = {0x31, 0xC0, 0x8E, 0xD8, 0xC7, 0x06, 0x40, 0x00, 0x30,
                               0x00, 0xC7, 0x06, 0x42, 0x00, 0x00, 0xC0, 0xCB};
  init.resize(0x30 - 3, 0);
  for (uint8_t byte : {0x3D, 0x03, 0x00, 0x75, 0x0B, 0xCF}) init.push_back(byte);
  return init;
}
inline const std::vector<uint8_t> ReturnsAtOnce = {0xCB};      // retf
inline const std::vector<uint8_t> Spins = {0x40, 0xEB, 0xFD};  // inc ax; jmp short back
inline const std::vector<uint8_t> Answers = {0xCF};            // iret
inline const std::vector<uint8_t> Loops = {0xEB, 0xFE};        // jmp short $
inline const std::vector<uint8_t> Halts = {0xF4};              // hlt
inline const std::vector<uint8_t> DividesByZero = {0x31, 0xC9, 0xF7, 0xF1};  // xor cx,cx; div cx
inline const std::vector<uint8_t> InvalidOpcode = {0x0F, 0xFF};
// Selects the display interface's ID register and writes B0C2h to it, then
// reads it back into AX: mov dx,1CEh; xor ax,ax; out dx,ax; inc dx;
// mov ax,B0C2h; out dx,ax; xor ax,ax; in ax,dx; iret
inline const std::vector<uint8_t> EchoesDisplayId = {0xBA, 0xCE, 0x01, 0x31, 0xC0, 0xEF, 0x42, 0xB8,
                                                     0xC2, 0xB0, 0xEF, 0x31, 0xC0, 0xED, 0xCF};

// The image: signature, one 512-byte block, `init` at 0003h, `handler` at
// 0040h, and the last byte making the sum 0.
inline std::vector<uint8_t> Image(const std::vector<uint8_t>& init,
                                  const std::vector<uint8_t>& handler) {
  std::vector<uint8_t> image(512, 0);
  image[0] = 0x55;
  image[1] = 0xAA;
  image[2] = 1;
  for (std::size_t i = 0; i < init.size(); ++i) image[3 + i] = init[i];
  for (std::size_t i = 0; i < handler.size(); ++i) image[HandlerAt + i] = handler[i];
  unsigned sum = 0;
  for (std::size_t i = 0; i + 1 < image.size(); ++i) sum += image[i];
  image.back() = static_cast<uint8_t>(256 - sum % 256);
  return image;
}

// The profile of a capture that holds `image` as its "video_rom", with the
// PC's INT 10h and INT 6Dh as VIDCAP writes them ("C000:0040"; "" leaves
// one out).
inline std::string CaptureOf(const std::vector<uint8_t>& image, const std::string& int10,
                             const std::string& int6d) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%lx",
                crc32(0, image.data(), static_cast<uInt>(image.size())));
  std::string json = R"({"vbe": null, "video_rom": {"bytes": )" + std::to_string(image.size()) +
                     R"(, "crc32": ")" + text + "\", ";
  if (!int10.empty()) json += R"("int10_vector": ")" + int10 + "\", ";
  if (!int6d.empty()) json += R"("int6d_vector": ")" + int6d + "\", ";
  json += R"("hex": [")";
  for (uint8_t byte : image) {
    std::snprintf(text, sizeof text, "%02x", byte);
    json += text;
  }
  return json + "\"]}}";
}

// A file of these bytes, removed when the object goes.
class TemporaryFile {
 public:
  explicit TemporaryFile(const std::vector<uint8_t>& bytes) {
    const char* directory = std::getenv("TMPDIR");
    path_ = std::string(directory != nullptr && *directory != '\0' ? directory : "/tmp") +
            "/zt-rom-XXXXXX";
    int fd = mkstemp(path_.data());
    if (fd >= 0) {
      std::size_t written = 0;
      while (written < bytes.size()) {
        ssize_t put = write(fd, bytes.data() + written, bytes.size() - written);
        if (put <= 0) break;
        written += static_cast<std::size_t>(put);
      }
      close(fd);
    }
  }
  ~TemporaryFile() { std::remove(path_.c_str()); }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace handmade_rom
