// The fuzz input read from the front, one field after another; past its end
// every field reads as zero, so any input builds a machine.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

class FuzzInput {
 public:
  FuzzInput(const uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  uint16_t Word() {
    uint16_t low = Byte();
    return static_cast<uint16_t>(low | Byte() << 8);
  }
  uint32_t Dword() {
    uint32_t low = Word();
    return low | uint32_t{Word()} << 16;
  }
  bool Flag() { return (Byte() & 1) != 0; }
  // A length byte, then up to `most` bytes.
  std::vector<uint8_t> Bytes(std::size_t most) {
    std::size_t count = Byte();
    if (count > most) count = most;
    std::vector<uint8_t> bytes;
    while (bytes.size() < count && at_ < size_) bytes.push_back(data_[at_++]);
    return bytes;
  }
  // Everything not read yet, up to `most` bytes.
  std::string Rest(std::size_t most) {
    std::size_t count = size_ - at_ < most ? size_ - at_ : most;
    std::string rest(reinterpret_cast<const char*>(data_ + at_), count);
    at_ += count;
    return rest;
  }

 private:
  const uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

}  // namespace fuzz
