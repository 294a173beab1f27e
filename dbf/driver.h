// The table drivers: which file family a table belongs to. The driver names the index and memo extensions
// and the lock offsets; the memo format of an existing table follows its own version byte.
//   Cdx  "DBFCDX"  FoxPro 2.x tables, .CDX index files, .FPT memo files (the default)
//   Ntx  "DBFNTX"  dBASE III tables, .NTX index files, .DBT memo files
//   Mdx  "DBFMDX"  dBASE IV tables, .NTX index files, dBASE IV .DBT memo files
// Pure functions; safe from any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace dbf {

enum class Driver { Cdx, Ntx, Mdx };

// "DBFCDX", "DBFNTX", "DBFMDX".
std::string_view driverName(Driver driver);

// The driver of a name, without regard to case; empty for an unknown name.
std::optional<Driver> driverFromName(std::string_view name);

// The driver that wrote a table, from its first header byte: 0x02, 0x03, 0x83 -> Ntx; 0x30, 0x31, 0x32,
// 0xF5 -> Cdx; 0x8B -> Mdx; empty for any other byte.
std::optional<Driver> driverFromVersionByte(uint8_t versionByte);

// ".FPT" for Cdx, ".DBT" otherwise.
std::string_view memoExtension(Driver driver);

// ".CDX" for Cdx, ".NTX" otherwise.
std::string_view indexExtension(Driver driver);

}  // namespace dbf
