// Constants of the memo files: .FPT (FoxPro, dbf/fpt_format.md) and .DBT (dBASE III and IV,
// dbf/dbt_format.md).
#pragma once

#include <cstdint>

namespace dbf {

enum class MemoKind {
  Fpt,    // FoxPro: big-endian header, blocks with type and length
  Dbt3,   // dBASE III: 512-byte blocks, text ended by 0x1A 0x1A
  Dbt4,   // dBASE IV: blocks with a length header
};

namespace memo_format {

constexpr uint32_t kHeaderSize = 512;

// FPT header: next free block (uint32 big-endian) at 0, block size (uint16 big-endian) at 6.
constexpr uint32_t kFptOffsetNextFree = 0;
constexpr uint32_t kFptOffsetBlockSize = 6;
constexpr uint32_t kFptBlockSizeCreated = 64;
// FPT block: type (uint32 big-endian) and length (uint32 big-endian), then the data.
constexpr uint32_t kFptBlockHeaderSize = 8;
constexpr uint32_t kFptTypePicture = 0;
constexpr uint32_t kFptTypeText = 1;

// DBT header: next free block (uint32 little-endian) at 0; dBASE IV also the block size (uint16
// little-endian) at 20.
constexpr uint32_t kDbtOffsetNextFree = 0;
constexpr uint32_t kDbt4OffsetBlockSize = 20;
constexpr uint32_t kDbtBlockSize = 512;
constexpr char kDbtEnd = 0x1A;  // dBASE III text ends with two of them
// dBASE IV block: FF FF 08 00, then the length including these 8 bytes (uint32 little-endian).
constexpr char kDbt4BlockMark[4] = {'\xFF', '\xFF', '\x08', '\x00'};
constexpr uint32_t kDbt4BlockHeaderSize = 8;
// Written after the data of a dBASE IV memo (outside its length): readers that take the length without the
// block header read on to these marks.
constexpr char kDbt4Trailer[2] = {0x1F, 0x1F};

// No memo file grows beyond this: every block number times the block size stays a valid offset.
constexpr uint64_t kMaxFileSize = 0xFFFFFFFFull;

}  // namespace memo_format

}  // namespace dbf
