// The Prompter as Qt message boxes and file dialogs. A box belongs to the window the user works in (the
// active window; the parent given here when there is none), so that it comes over that window and gives
// the focus back to it. GUI thread only.
#pragma once

#include <QPointer>
#include <QWidget>

#include "common/prompter.h"

namespace ui {

class QtPrompter final : public common::Prompter {
 public:
  explicit QtPrompter(QWidget* parent = nullptr) : m_parent(parent) {}
  void setParent(QWidget* parent) { m_parent = parent; }

  void message(common::MessageKind kind, const std::string& caption, const std::string& text) override;
  bool question(const std::string& caption, const std::string& text) override;
  common::Answer questionYesNoCancel(const std::string& caption, const std::string& text) override;
  bool questionOkCancel(const std::string& caption, const std::string& text) override;
  std::optional<std::filesystem::path> chooseFile(const std::string& caption, const std::string& filter,
                                                  const std::filesystem::path& start, bool forSaving) override;
  // The Qt file dialog; with offerReadOnly its own (not the desktop's) dialog, which carries the check box.
  std::optional<common::ChosenFiles> chooseFiles(const common::OpenFilesRequest& request) override;
  std::optional<std::filesystem::path> chooseFolder(const std::string& caption,
                                                    const std::filesystem::path& start) override;

 private:
  QPointer<QWidget> m_parent;
};

}  // namespace ui
