// Fixed-width integers in byte buffers: little-endian (DBF, DBT) and big-endian (FPT).
#pragma once

#include <cstdint>

namespace dbf {

inline uint16_t readLe16(const char* p) {
  // Plain char may be signed, and a byte such as 0x80 would then widen to a negative number and
  // set all the higher bits; as unsigned char the bytes 34 12 give 0x1234.
  const auto* b = reinterpret_cast<const unsigned char*>(p);
  return static_cast<uint16_t>(b[0] | (b[1] << 8));
}

inline uint32_t readLe32(const char* p) {
  const auto* b = reinterpret_cast<const unsigned char*>(p);
  // Each byte is widened to uint32_t before its shift: as a promoted int, a top byte of 0x80 or
  // more shifted by 24 would reach the sign bit.
  return static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) | (static_cast<uint32_t>(b[2]) << 16) |
         (static_cast<uint32_t>(b[3]) << 24);
}

inline uint32_t readBe32(const char* p) {
  const auto* b = reinterpret_cast<const unsigned char*>(p);
  return (static_cast<uint32_t>(b[0]) << 24) | (static_cast<uint32_t>(b[1]) << 16) |
         (static_cast<uint32_t>(b[2]) << 8) | static_cast<uint32_t>(b[3]);
}

inline uint16_t readBe16(const char* p) {
  const auto* b = reinterpret_cast<const unsigned char*>(p);
  return static_cast<uint16_t>((b[0] << 8) | b[1]);
}

inline void writeLe16(char* p, uint16_t v) {
  p[0] = static_cast<char>(v & 0xFF);
  p[1] = static_cast<char>(v >> 8);
}

inline void writeLe32(char* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

inline void writeBe32(char* p, uint32_t v) {
  // The shift runs 24, 16, 8, 0, so 0x00000108 is stored as 00 00 01 08.
  for (int i = 0; i < 4; ++i) p[i] = static_cast<char>((v >> (8 * (3 - i))) & 0xFF);
}

inline void writeBe16(char* p, uint16_t v) {
  p[0] = static_cast<char>(v >> 8);
  p[1] = static_cast<char>(v & 0xFF);
}

}  // namespace dbf
