// Constants of the .DBF file format and of the lock offsets; the byte layout is in dbf/dbf_format.md.
#pragma once

#include <cstdint>

namespace dbf::format {

// Version bytes (header byte 0).
constexpr uint8_t kFoxBase = 0x02;
constexpr uint8_t kDbase3 = 0x03;            // no memo file (dBASE III, FoxPro, Clipper)
constexpr uint8_t kVisualFoxPro = 0x30;      // 4-byte binary memo pointers, 263-byte backlink after the fields
constexpr uint8_t kVisualFoxProAuto = 0x31;  // with auto-increment fields
constexpr uint8_t kVisualFoxProVar = 0x32;   // with varchar/varbinary fields
constexpr uint8_t kDbase3Memo = 0x83;        // dBASE III with .DBT
constexpr uint8_t kDbase4Memo = 0x8B;        // dBASE IV with .DBT (blocks with length headers)
constexpr uint8_t kFoxProMemo = 0xF5;        // FoxPro 2.x with .FPT
// The ANSI mark: bit 0x04 on a dBASE III version byte (0x07, 0x87).
constexpr uint8_t kAnsiBit = 0x04;

// Header.
constexpr std::size_t kHeaderSize = 32;
constexpr std::size_t kFieldDescriptorSize = 32;
constexpr std::size_t kFieldNameSize = 11;  // 10 characters and a NUL
constexpr std::size_t kMaxFieldNameLength = 10;
constexpr std::size_t kOffsetDate = 1;           // YY (year - 1900), MM, DD
constexpr std::size_t kOffsetRecordCount = 4;    // uint32 little-endian
constexpr std::size_t kOffsetHeaderLength = 8;   // uint16 little-endian
constexpr std::size_t kOffsetRecordLength = 10;  // uint16 little-endian
constexpr std::size_t kOffsetTableFlags = 28;
constexpr std::size_t kOffsetCodePage = 29;
constexpr std::size_t kVisualFoxProBacklink = 263;

// Field descriptor.
constexpr std::size_t kFieldOffsetType = 11;
constexpr std::size_t kFieldOffsetDisplacement = 12;  // uint32 little-endian, FoxPro only
constexpr std::size_t kFieldOffsetLength = 16;
constexpr std::size_t kFieldOffsetDecimals = 17;

constexpr char kHeaderTerminator = 0x0D;
constexpr char kEndOfFile = 0x1A;
constexpr char kActive = ' ';
constexpr char kDeleted = '*';

// Field limits of created tables.
constexpr int kMaxCharLength = 255;
constexpr int kMaxNumericLength = 20;
constexpr int kDateLength = 8;
constexpr int kLogicalLength = 1;
constexpr int kMemoLength = 10;  // ten ASCII digits; Visual FoxPro reads 4 binary bytes

// Lock offsets (byte ranges locked, never read or written).
// FoxPro (Cdx): record r at kFoxRecordBase + (r - 1) * record length + header length, one byte;
// the file from kFoxFileStart over kFoxFileLength bytes.
constexpr uint64_t kFoxRecordBase = 0x40000000;
constexpr uint64_t kFoxFileStart = 0x40000001;
constexpr uint64_t kFoxFileLength = 0x07FFFFFF;
// Clipper (Ntx, also used for Mdx): record r at kClipperRecordBase + r; the file from kClipperFileStart
// over kClipperFileLength bytes.
constexpr uint64_t kClipperRecordBase = 1000000000;
constexpr uint64_t kClipperFileStart = 1000000001;
constexpr uint64_t kClipperFileLength = 1000000000;
// The share mode: a read lock (shared) or write lock (exclusive) on this byte, beyond every range above for
// tables below 2 GiB.
constexpr uint64_t kShareLockOffset = 0xEFFFFFF0;

}  // namespace dbf::format
