// Constants of the FoxPro compact compound index (.CDX). The byte layout is described in dbf/cdx_format.md.
#pragma once

#include <cstddef>
#include <cstdint>

namespace dbf::cdx {

inline constexpr std::size_t kPageSize = 512;
inline constexpr std::size_t kHeaderSize = 1024;  // a tag header fills two pages

// Header fields (the file header and every tag header share one layout).
inline constexpr std::size_t kHeaderRoot = 0;         // uint32 LE: offset of the root page
inline constexpr std::size_t kHeaderFreeList = 4;     // uint32 LE: first free page, 0 or -1 for none
inline constexpr std::size_t kHeaderVersion = 8;      // uint32 BE: change counter
inline constexpr std::size_t kHeaderKeyLength = 12;   // uint16 LE
inline constexpr std::size_t kHeaderOptions = 14;     // uint8: kOption*
inline constexpr std::size_t kHeaderSignature = 15;   // uint8: 1
// This layer's own byte in the reserved part of the file header: 1 while a table change is on its way into
// the file (see dbf/btree_index.h); other programs leave it 0.
inline constexpr std::size_t kHeaderChanging = 16;    // uint8
inline constexpr std::size_t kHeaderDescending = 502; // uint16 LE: 0 ascending, 1 descending
inline constexpr std::size_t kHeaderForPos = 504;     // uint16 LE: offset of the FOR expression in the pool
inline constexpr std::size_t kHeaderForLength = 506;  // uint16 LE: its length including the NUL
inline constexpr std::size_t kHeaderKeyPos = 508;     // uint16 LE: offset of the key expression in the pool
inline constexpr std::size_t kHeaderKeyLength2 = 510; // uint16 LE: its length including the NUL
inline constexpr std::size_t kHeaderPool = 512;       // expression pool, 512 bytes
inline constexpr std::size_t kPoolSize = 512;

inline constexpr uint8_t kOptionUnique = 0x01;
inline constexpr uint8_t kOptionFor = 0x08;
inline constexpr uint8_t kOptionCompact = 0x20;
inline constexpr uint8_t kOptionCompound = 0x40;
inline constexpr uint8_t kOptionStructure = 0x80;  // the tag directory of a compound file
inline constexpr uint8_t kTagOptions = kOptionCompact | kOptionCompound;
inline constexpr uint8_t kDirectoryOptions = kOptionCompact | kOptionCompound | kOptionStructure;
inline constexpr uint8_t kSignature = 1;

// The tag directory: keys are tag names, record numbers the offsets of the tag headers.
inline constexpr std::size_t kTagNameLength = 10;

// Where this layer puts the parts of a file it writes.
inline constexpr uint32_t kDirectoryRoot = 1024;
inline constexpr uint32_t kTagHeaderOffset = 1536;
inline constexpr uint32_t kFirstTagPage = 2560;

// Page header (interior and leaf pages).
inline constexpr std::size_t kNodeAttributes = 0;  // uint16 LE: kAttr*
inline constexpr std::size_t kNodeCount = 2;       // uint16 LE: number of keys
inline constexpr std::size_t kNodeLeft = 4;        // uint32 LE: page to the left, -1 for none
inline constexpr std::size_t kNodeRight = 8;       // uint32 LE: page to the right, -1 for none
inline constexpr uint16_t kAttrRoot = 0x01;
inline constexpr uint16_t kAttrLeaf = 0x02;

// Interior page: entries from byte 12, each key, then record number and child offset as uint32 BE.
inline constexpr std::size_t kInteriorEntries = 12;
inline constexpr std::size_t kInteriorSpace = kPageSize - kInteriorEntries;  // 500

// Leaf page: compression parameters, then packed entries from byte 24 and key bytes from the page end.
inline constexpr std::size_t kLeafFreeSpace = 12;      // uint16 LE
inline constexpr std::size_t kLeafRecnoMask = 14;      // uint32 LE
inline constexpr std::size_t kLeafDupMask = 18;        // uint8
inline constexpr std::size_t kLeafTrailMask = 19;      // uint8
inline constexpr std::size_t kLeafRecnoBits = 20;      // uint8
inline constexpr std::size_t kLeafDupBits = 21;        // uint8
inline constexpr std::size_t kLeafTrailBits = 22;      // uint8
inline constexpr std::size_t kLeafEntryBytes = 23;     // uint8
inline constexpr std::size_t kLeafEntries = 24;
inline constexpr std::size_t kLeafSpace = kPageSize - kLeafEntries;  // 488

inline constexpr std::size_t kMaxKeyLength = 240;

// Keys an interior page holds.
inline constexpr std::size_t interiorCapacity(std::size_t keyLength) { return kInteriorSpace / (keyLength + 8); }

}  // namespace dbf::cdx
