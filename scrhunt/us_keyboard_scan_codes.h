// The key behind each printable character on the US-English PC keyboard, as
// the keyboard BIOS reports it in AH (scan-code set 1). A shifted character
// shares its key with the unshifted one, so both have the same entry.
#pragma once

#include <cstdint>

constexpr uint8_t FirstTypableCode = 32;  // the space
constexpr uint8_t LastTypableCode = 126;  // the tilde

// Indexed by character code minus 32.
inline constexpr uint8_t UsKeyboardScanCodes[LastTypableCode - FirstTypableCode + 1] = {
    0x39,  // space
    0x02,  // !
    0x28,  // "
    0x04,  // #
    0x05,  // $
    0x06,  // %
    0x08,  // &
    0x28,  // '
    0x0A,  // (
    0x0B,  // )
    0x09,  // *
    0x0D,  // +
    0x33,  // ,
    0x0C,  // -
    0x34,  // .
    0x35,  // /
    0x0B,  // 0
    0x02,  // 1
    0x03,  // 2
    0x04,  // 3
    0x05,  // 4
    0x06,  // 5
    0x07,  // 6
    0x08,  // 7
    0x09,  // 8
    0x0A,  // 9
    0x27,  // :
    0x27,  // ;
    0x33,  // <
    0x0D,  // =
    0x34,  // >
    0x35,  // ?
    0x03,  // @
    0x1E,  // A
    0x30,  // B
    0x2E,  // C
    0x20,  // D
    0x12,  // E
    0x21,  // F
    0x22,  // G
    0x23,  // H
    0x17,  // I
    0x24,  // J
    0x25,  // K
    0x26,  // L
    0x32,  // M
    0x31,  // N
    0x18,  // O
    0x19,  // P
    0x10,  // Q
    0x13,  // R
    0x1F,  // S
    0x14,  // T
    0x16,  // U
    0x2F,  // V
    0x11,  // W
    0x2D,  // X
    0x15,  // Y
    0x2C,  // Z
    0x1A,  // [
    0x2B,  // backslash
    0x1B,  // ]
    0x07,  // ^
    0x0C,  // _
    0x29,  // `
    0x1E,  // a
    0x30,  // b
    0x2E,  // c
    0x20,  // d
    0x12,  // e
    0x21,  // f
    0x22,  // g
    0x23,  // h
    0x17,  // i
    0x24,  // j
    0x25,  // k
    0x26,  // l
    0x32,  // m
    0x31,  // n
    0x18,  // o
    0x19,  // p
    0x10,  // q
    0x13,  // r
    0x1F,  // s
    0x14,  // t
    0x16,  // u
    0x2F,  // v
    0x11,  // w
    0x2D,  // x
    0x15,  // y
    0x2C,  // z
    0x1A,  // {
    0x2B,  // |
    0x1B,  // }
    0x29,  // ~
};
