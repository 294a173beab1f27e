// Which shell menu commands stay off because their parts are not installed (RECHTE), run once at start-up
// after the shell and its menu exist.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/context.h"

namespace common {

// Shell menu command numbers.
constexpr int kCommandServiceTool = 29139;        // "Service-&Tool"
constexpr int kCommandConnectDownloader = 29122;  // "QOR-&Connect_Downloader"
constexpr int kCommandTableEditor = 29132;        // "Datenbanken be&arbeiten"
constexpr int kCommandDataCorrection = 29133;     // "DatenKorrektur-&Online"

// Whether a file exists; file names from Windows are matched without regard to case by the caller's helper.
using FileExists = std::function<bool(const std::filesystem::path&)>;

// The commands to disable, in the order tested: the service tool when "QOR_SERVICE.EXE" is missing from the
// program folder; the data-service downloader when connectPathFile (the value `Connect_PathFile` of
// "Software\SORBA\QOR_ConnectC") is empty or names no file, or "Struktur/Struk_L.DBF" or
// "Struktur/Struk_K.DBF" is missing from the program folder (this also clears the context's data-service
// switch); the raw table editor and the online data correction outside maintainer mode.
std::vector<int> RECHTE(Context& context, const std::string& connectPathFile, bool maintainerMode,
                        const FileExists& exists);
// The same on the disk, every name found without regard to case ("STRUKTUR/STRUK_L.DBF" counts).
std::vector<int> RECHTE(Context& context, const std::string& connectPathFile, bool maintainerMode);

}  // namespace common
