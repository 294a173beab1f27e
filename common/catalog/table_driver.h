// GETDRIVER: which table driver wrote a table file, told from its first header byte.
#pragma once

#include <cstdint>
#include <filesystem>

#include "common/context.h"
#include "common/prompter.h"
#include "dbf/driver.h"

namespace common::catalog {

// The driver of a version byte: 0x02, 0x03, 0x83 Ntx; 0x30, 0xF5 Cdx; 0x8B Mdx; anything else (0x43, 0x63,
// 0xCB, 0xFB, a blank) the fallback. A FoxPro table without memo fields carries 0x03 and so reads as Ntx.
dbf::Driver driverOfVersionByte(uint8_t versionByte, dbf::Driver fallback);

// The driver of the table file (a full .DBF path, found without regard to case) by its first byte; the
// context's default driver when the file cannot be opened (BIN_OPEN has shown its box) or read (a
// DOS_ERRORBOX "Lese-Fehler des Datenbanktreibers !", which the converter's form leaves out with
// reportReadError false), or when it is empty. GUI thread.
dbf::Driver GETDRIVER(Prompter& owner, const Context& context, const std::filesystem::path& file,
                      bool reportReadError = true);

}  // namespace common::catalog
