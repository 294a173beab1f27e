/*
 * Tests for the files of optional parts and returns the menu commands to switch off, leaving the
 * disabling to the caller. The file test is passed in, so the rules can run without a disk; the
 * shorter overload supplies the real lookup.
 */
#include "common/programs/installed_parts.h"

#include "platform/file_lookup.h"

namespace common {

std::vector<int> RECHTE(Context& context, const std::string& connectPathFile, bool maintainerMode,
                        const FileExists& exists) {
  std::vector<int> disabled;
  const std::filesystem::path& program = context.folders.program;
  if (!exists(program / "QOR_SERVICE.EXE")) disabled.push_back(kCommandServiceTool);
  // The empty test comes first, so exists is never asked about an empty connect path.
  if (connectPathFile.empty() || !exists(connectPathFile) || !exists(program / "Struktur" / "Struk_L.DBF") ||
      !exists(program / "Struktur" / "Struk_K.DBF")) {
    disabled.push_back(kCommandConnectDownloader);
    // Only ever cleared here: a later call that finds the files does not set it again.
    context.switches.dataServiceAvailable = false;
  }
  if (!maintainerMode) {
    disabled.push_back(kCommandTableEditor);
    disabled.push_back(kCommandDataCorrection);
  }
  return disabled;
}

std::vector<int> RECHTE(Context& context, const std::string& connectPathFile, bool maintainerMode) {
  return RECHTE(context, connectPathFile, maintainerMode,
                [](const std::filesystem::path& file) { return platform::fileExists(file); });
}

}  // namespace common
