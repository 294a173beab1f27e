/*
 * Reads the start of a table file's header and maps its first byte to a driver, falling back on
 * the context's default driver wherever that gives no answer.
 */
#include "common/catalog/table_driver.h"

#include <string>

#include "common/files/dos_error_box.h"
#include "common/files/record_io.h"
#include "platform/dos_error.h"

namespace common::catalog {

dbf::Driver driverOfVersionByte(uint8_t versionByte, dbf::Driver fallback) {
  switch (versionByte) {
    case 0x02:
    case 0x03:
    case 0x83:
      return dbf::Driver::Ntx;
    case 0x30:
    case 0xF5:
      return dbf::Driver::Cdx;
    case 0x8B:
      return dbf::Driver::Mdx;
    default:
      return fallback;
  }
}

dbf::Driver GETDRIVER(Prompter& owner, const Context& context, const std::filesystem::path& file,
                      bool reportReadError) {
  const dbf::Driver fallback = context.tables.defaultDriver;
  FileHandle handle = BIN_OPEN(owner, file, false, true);
  if (!handle) return fallback;
  // Filled with blanks so that a file without any bytes leaves 0x20 in buffer[0], which
  // driverOfVersionByte maps to the fallback.
  std::string buffer(32, ' ');
  handle->read(buffer.data(), buffer.size());
  if (handle->lastError() != 0) {
    if (!reportReadError) return fallback;
    DOS_ERRORBOX(owner, platform::dosErrorCode(handle->lastError(), true), file.string(),
                 "Lese-Fehler des Datenbanktreibers !");
    return fallback;
  }
  return driverOfVersionByte(static_cast<uint8_t>(buffer[0]), fallback);
}

}  // namespace common::catalog
