// Reading the fields of a machine profile: numbers, flags, texts and far
// addresses, each checked, each fault named by the field's path.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/registers.h"  // FarAddress
#include "platform/host/profile/profile_fault.h"

namespace pcsim {

using Json = nlohmann::json;

// "vbe" + "modes" gives "vbe.modes"; the top level has the empty path. The
// key is escaped and cut as Quoted does.
std::string FieldPath(const std::string& parent, const std::string& key);

// A profile text quoted for a fault message: escaped, and cut after 60
// characters ("\"...\"").
std::string Quoted(const std::string& text);

// Keys beginning with "_" are comments at every level.
bool IsComment(const std::string& key);

// A whole number beyond 64 bits, which the JSON library could hold only as
// a rounded real, is kept as the digits it was written with, in a binary
// value of its own subtype (a JSON text never gives a binary value), so a
// fault can show the number as the profile gives it.
constexpr std::uint64_t BigIntegerSubtype = 0xB16;
Json BigInteger(const std::string& digits);
std::optional<std::string> BigIntegerDigits(const Json& value);

// "a string", "an object", ... for the faults.
std::string JsonTypeName(const Json& value);
void RequireObject(const Json& value, const std::string& path);

// Every key of `object` that is not a comment must be one of `allowed`.
void CheckKeys(const Json& object, const std::string& path,
               const std::vector<std::string>& allowed);

// A JSON integer, or a string "0x" followed by hex digits, from `lowest`
// to `highest`.
uint32_t ReadNumber(const Json& value, const std::string& path, uint32_t lowest, uint32_t highest);
uint8_t ReadByte(const Json& value, const std::string& path);
uint16_t ReadWord(const Json& value, const std::string& path);
bool ReadFlag(const Json& value, const std::string& path);
std::string ReadString(const Json& value, const std::string& path);
// "SSSS:OOOO", four hex digits each.
FarAddress ReadFarAddress(const Json& value, const std::string& path);
// A hex string such as "0x105" as an object key (mode numbers).
uint16_t ReadModeKey(const std::string& key, const std::string& path, uint16_t highest);

// A text given as `key` (a JSON string whose characters are Latin-1 bytes)
// or as `key`_hex (pairs of hex digits); empty when neither is given.
std::optional<std::vector<uint8_t>> ReadText(const Json& object, const std::string& key,
                                             const std::string& path);
// Pairs of hex digits.
std::vector<uint8_t> ReadHexBytes(const Json& value, const std::string& path);

}  // namespace pcsim
