// DATEI_OFFEN: before an output is written, the test whether another program holds a file of that name
// open (a spreadsheet or text program showing it); each holder is told in its own box and the output is
// then not written. GUI thread only (it shows messages).
#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

#include "common/prompter.h"
#include "platform/open_files.h"

namespace common {

// What the test asks of the system: the real one reads /proc and the folder of the file, tests fake it.
class OpenFileProbe {
 public:
  virtual ~OpenFileProbe() = default;
  virtual platform::OpenFileSearch search(const std::filesystem::path& file) = 0;
  // Sounds a tone; may do nothing where there is no speaker.
  virtual void tone(int hertz, int milliseconds) = 0;
};

class SystemOpenFileProbe final : public OpenFileProbe {
 public:
  // The tone function may be empty (silent).
  explicit SystemOpenFileProbe(std::function<void(int, int)> tone = {}) : m_tone(std::move(tone)) {}
  platform::OpenFileSearch search(const std::filesystem::path& file) override { return platform::findOpenFile(file); }
  void tone(int hertz, int milliseconds) override {
    if (m_tone) m_tone(hertz, milliseconds);
  }

 private:
  std::function<void(int, int)> m_tone;
};

// True when another program holds the file open. file is the output's file name, or its full path (then
// only that file counts and the office lock files beside it are seen too). kind names the output
// ("Stückliste"), or is empty. For every holder a tone and the information box "Hinweis auf eine bereits
// geöffnete Datei (<processes looked at>)" naming the holder ("soffice.bin - /home/.../PROJEKT.CSV") and the
// file; the callers stop their output on true.
bool DATEI_OFFEN(Prompter& owner, OpenFileProbe& probe, const std::filesystem::path& file, std::string_view kind = {});

}  // namespace common
