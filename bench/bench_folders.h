// The folders a benchmark's generated catalogue lives in.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "common/context.h"

namespace bench {

// Makes a fresh folder "<prefix>-XXXXXX" in the system's temp folder and sets the context's data folder
// "DATEN_2627/" and temp folder "temp/" in it, the temp folder made. Returns the folder; the caller removes it.
inline std::filesystem::path catalogueFolders(common::Context& context, const std::string& prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
  const std::filesystem::path dir = mkdtemp(pattern.data());
  context.folders.data = dir / "DATEN_2627/";
  context.folders.temp = dir / "temp/";
  std::filesystem::create_directories(context.folders.temp);
  return dir;
}

}  // namespace bench
