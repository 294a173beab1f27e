/*
 * Maps a driver to its name and file extensions through fixed choices, and finds a driver from a
 * name or a table's first byte. driverFromName compares with what driverName returns, so the names
 * are spelled in one place. No state is kept.
 */
#include "dbf/driver.h"

#include "dbf/ascii.h"
#include "dbf/dbf_format.h"

namespace dbf {

std::string_view driverName(Driver driver) {
  switch (driver) {
    case Driver::Cdx:
      return "DBFCDX";
    case Driver::Ntx:
      return "DBFNTX";
    case Driver::Mdx:
      return "DBFMDX";
  }
  // Reached only for a value outside the enum, which counts as the default driver.
  return "DBFCDX";
}

std::optional<Driver> driverFromName(std::string_view name) {
  for (Driver d : {Driver::Cdx, Driver::Ntx, Driver::Mdx}) {
    if (equalNoCase(name, driverName(d))) return d;
  }
  return std::nullopt;
}

std::optional<Driver> driverFromVersionByte(uint8_t versionByte) {
  switch (versionByte) {
    case format::kFoxBase:
    case format::kDbase3:
    case format::kDbase3Memo:
      return Driver::Ntx;
    case format::kVisualFoxPro:
    case format::kVisualFoxProAuto:
    case format::kVisualFoxProVar:
    case format::kFoxProMemo:
      return Driver::Cdx;
    case format::kDbase4Memo:
      return Driver::Mdx;
    default:
      return std::nullopt;
  }
}

std::string_view memoExtension(Driver driver) { return driver == Driver::Cdx ? ".FPT" : ".DBT"; }

std::string_view indexExtension(Driver driver) { return driver == Driver::Cdx ? ".CDX" : ".NTX"; }

}  // namespace dbf
