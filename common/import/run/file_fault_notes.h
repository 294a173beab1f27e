// The boxes of the format tests for one file, held back: a file the tests refuse gets one box that says it
// was not read, and the held texts go to the import log; a file they accept gets the held boxes as they
// were, before the next question. Questions and choices go straight to the prompter it wraps.
// GUI thread only; lives for the test of one file.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "common/import/run/import_host.h"
#include "common/prompter.h"

namespace common::import {

class FileFaultNotes final : public Prompter {
 public:
  explicit FileFaultNotes(Prompter& shown) : m_shown(shown) {}

  void message(MessageKind kind, const std::string& caption, const std::string& text) override;
  bool question(const std::string& caption, const std::string& text) override;
  Answer questionYesNoCancel(const std::string& caption, const std::string& text) override;
  bool questionOkCancel(const std::string& caption, const std::string& text) override;
  std::optional<std::filesystem::path> chooseFile(const std::string& caption, const std::string& filter,
                                                  const std::filesystem::path& start, bool forSaving) override;
  std::optional<ChosenFiles> chooseFiles(const OpenFilesRequest& request) override;
  std::optional<std::filesystem::path> chooseFolder(const std::string& caption,
                                                    const std::filesystem::path& start) override;

  // Shows the held boxes.
  void show();
  // Logs the held texts, each as an error entry, and, when there were any, shows the one box for file.
  void refuse(ImportHost& host, const std::filesystem::path& file);

 private:
  struct Held {
    MessageKind kind;
    std::string caption;
    std::string text;
  };
  Prompter& m_shown;
  std::vector<Held> m_held;
};

}  // namespace common::import
