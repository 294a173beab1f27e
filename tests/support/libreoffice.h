// The peer check with LibreOffice headless: converting one of our files (a document, a workbook) with
// soffice, one conversion per call, on a profile of its own so parallel tests do not meet.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

namespace testing_support {

inline bool libreOfficeInstalled() { return std::filesystem::exists("/usr/bin/soffice"); }

// file converted into folder with the filter ("txt:Text (encoded):UTF8", "csv:Text - txt - csv (StarCalc):44,34,76");
// the converted file, or an empty path when soffice failed or wrote nothing.
inline std::filesystem::path libreOfficeConvert(const std::filesystem::path& file, const std::string& filter,
                                                const std::filesystem::path& folder) {
  const std::string command = "/usr/bin/soffice '-env:UserInstallation=file://" + (folder / "lo-profile").string() +
                              "' --headless --convert-to '" + filter + "' --outdir '" + folder.string() + "' '" +
                              file.string() + "' >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0) return {};
  const std::filesystem::path converted = folder / (file.stem().string() + "." + filter.substr(0, filter.find(':')));
  return std::filesystem::exists(converted) ? converted : std::filesystem::path();
}

}  // namespace testing_support
