// The launcher of the desktop: links, files and folders go to the desktop's handlers (QDesktopServices, which
// asks the desktop portal or xdg-open), programs are started with an argument list
// (platform/process_start.h). GUI thread only.
#pragma once

#include "common/programs/launcher.h"

namespace ui {

class DesktopLauncher final : public common::Launcher {
 public:
  bool openLink(const std::string& url) override;
  bool openLocal(const std::filesystem::path& path) override;
  int startProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                   const std::filesystem::path& folder) override;
};

}  // namespace ui
