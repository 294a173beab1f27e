// Finding a file the program names ("ROHSTOFF.DBF", "STDPARAM.DAT") in its folder without regard to the
// case of its name, since data folders come from Windows. Safe from any thread.
#pragma once

#include <filesystem>

namespace common {

// The existing file of the folder whose name matches path's name without regard to ASCII case (the exact
// spelling first); path itself when none matches.
std::filesystem::path findFileNoCase(const std::filesystem::path& path);

}  // namespace common
