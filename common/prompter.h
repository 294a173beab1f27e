// How logic below the windows talks to the user: message boxes and file choices.
// The Qt implementation shows dialogs; the test implementation records every message and answers
// questions from a queue. Implementations are used from the GUI thread only.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace common {

enum class MessageKind { Information, Warning, Error, Question };

class Prompter {
 public:
  virtual ~Prompter() = default;

  // Shows a modal box with caption and text (UTF-8) and an OK button.
  virtual void message(MessageKind kind, const std::string& caption, const std::string& text) = 0;

  // A Yes/No question with a question-mark icon; No is the safe answer. True for Yes.
  virtual bool question(const std::string& caption, const std::string& text) = 0;

  // A file to open (or to save when forSaving); filter in the form "DBF-Dateien (*.dbf)".
  // Nothing when the user cancels.
  virtual std::optional<std::filesystem::path> chooseFile(const std::string& caption, const std::string& filter,
                                                          const std::filesystem::path& start, bool forSaving) = 0;

  // A folder; nothing when the user cancels.
  virtual std::optional<std::filesystem::path> chooseFolder(const std::string& caption,
                                                            const std::filesystem::path& start) = 0;

  void information(const std::string& caption, const std::string& text) {
    message(MessageKind::Information, caption, text);
  }
  void warning(const std::string& caption, const std::string& text) { message(MessageKind::Warning, caption, text); }
  void error(const std::string& caption, const std::string& text) { message(MessageKind::Error, caption, text); }
};

}  // namespace common
