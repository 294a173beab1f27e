// How logic below the windows talks to the user: message boxes and file choices.
// The Qt implementation shows dialogs; the test implementation records every message and answers
// questions from a queue. Implementations are used from the GUI thread only.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace common {

enum class MessageKind { Information, Warning, Error, Question };

// The answer to a Yes/No/Cancel question.
enum class Answer { Yes, No, Cancel };

// A choice of existing files in the open dialog.
struct OpenFilesRequest {
  std::string caption;
  // "Projekte.DBF (*.DBF *.dbf);;alle Dateien (*)": filters separated by ";;", the first pre-selected.
  std::string filter;
  std::filesystem::path folder;  // the folder the dialog opens in
  bool multiple = false;         // several files may be chosen at once
  bool offerReadOnly = false;    // the dialog offers an "open read-only" check box
};

struct ChosenFiles {
  std::vector<std::filesystem::path> files;  // in the order the dialog returns them; never empty
  bool readOnly = false;                     // the state of the read-only check box
};

class Prompter {
 public:
  virtual ~Prompter() = default;

  // Shows a modal box with caption and text (UTF-8) and an OK button.
  virtual void message(MessageKind kind, const std::string& caption, const std::string& text) = 0;

  // A Yes/No question with a question-mark icon; No is the safe answer. True for Yes.
  virtual bool question(const std::string& caption, const std::string& text) = 0;

  // A Yes/No/Cancel question with a question-mark icon; Cancel is the safe answer.
  virtual Answer questionYesNoCancel(const std::string& caption, const std::string& text) = 0;

  // An OK/Cancel question with a question-mark icon; Cancel is the safe answer. True for OK. This default
  // asks it as a Yes/No question.
  virtual bool questionOkCancel(const std::string& caption, const std::string& text) { return question(caption, text); }

  // A file to open (or to save when forSaving); filter in the form "DBF-Dateien (*.dbf)".
  // Nothing when the user cancels.
  virtual std::optional<std::filesystem::path> chooseFile(const std::string& caption, const std::string& filter,
                                                          const std::filesystem::path& start, bool forSaving) = 0;

  // Files to open as the request says; nothing when the user cancels. This default offers chooseFile for
  // one file with the first filter and no read-only box.
  virtual std::optional<ChosenFiles> chooseFiles(const OpenFilesRequest& request) {
    const std::string firstFilter = request.filter.substr(0, request.filter.find(";;"));
    auto chosen = chooseFile(request.caption, firstFilter, request.folder, false);
    if (!chosen) return std::nullopt;
    return ChosenFiles{{*chosen}, false};
  }

  // A folder; nothing when the user cancels.
  virtual std::optional<std::filesystem::path> chooseFolder(const std::string& caption,
                                                            const std::filesystem::path& start) = 0;

  // Whether a box or question waits for the user. A prompter that answers at once (runs without windows,
  // benchmarks) says no: then nothing that holds locks needs to give them up while it asks.
  virtual bool waitsForUser() const { return true; }

  void information(const std::string& caption, const std::string& text) {
    message(MessageKind::Information, caption, text);
  }
  void warning(const std::string& caption, const std::string& text) { message(MessageKind::Warning, caption, text); }
  void error(const std::string& caption, const std::string& text) { message(MessageKind::Error, caption, text); }
};

}  // namespace common
