// The log of a copy run (the copy program's /LOG: file "Robo.TXT"): a head with the command, source and
// target, one line per file copied, kept, removed or failed (its path below the copy's root), and a
// closing count. UTF-8 text with "\r\n" line ends, so the text program of either world reads it.
// One object belongs to one thread; lines are written through at once, so a log of a run that breaks off
// holds everything up to the break.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

namespace platform {

struct CopyResult;

class CopyLog {
 public:
  // Creates the file, replacing an old one. ok() tells whether it could be made.
  explicit CopyLog(const std::filesystem::path& file);
  bool ok() const { return static_cast<bool>(m_out); }

  // The head: start time, the command line, source and target.
  void head(std::string_view commandLine, const std::filesystem::path& source, const std::filesystem::path& target);
  // One entry: "Neue Datei" with the size for a copied file, "Beibehalten" for a kept one, "*EXTRA Datei"
  // and "*EXTRA Verz." for removed entries.
  void copied(const std::filesystem::path& relative, std::uintmax_t size);
  void kept(const std::filesystem::path& relative);
  void removed(const std::filesystem::path& relative, bool folder);
  void failed(const std::filesystem::path& path, std::error_code error);
  // A free line (the restore's own steps).
  void note(std::string_view text);
  // The counts of the run and the end time.
  void summary(const CopyResult& result);

 private:
  void line(std::string_view text);

  std::ofstream m_out;
};

}  // namespace platform
