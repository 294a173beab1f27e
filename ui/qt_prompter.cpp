/*
 * Puts the program's questions to the user as Qt dialogs and turns the results back into plain
 * types. The caller is held until the user answers, and a dismissed dialog comes back as false,
 * Cancel or an empty optional. Texts and paths cross between std::string and QString as UTF-8
 * through q and toPath. The parent is held in a QPointer, so a destroyed window reads as null.
 */
#include "ui/qt_prompter.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QMessageBox>

#include "ui/message_box.h"

namespace ui {
namespace {

QString q(const std::string& text) { return QString::fromStdString(text); }
std::filesystem::path toPath(const QString& text) { return std::filesystem::path(text.toStdString()); }

}  // namespace

void QtPrompter::message(common::MessageKind kind, const std::string& caption, const std::string& text) {
  QMessageBox::Icon icon = QMessageBox::Information;
  // A kind not tested here keeps the Information icon.
  if (kind == common::MessageKind::Warning) icon = QMessageBox::Warning;
  if (kind == common::MessageKind::Error) icon = QMessageBox::Critical;
  if (kind == common::MessageKind::Question) icon = QMessageBox::Question;
  QMessageBox box(icon, q(caption), q(text), QMessageBox::Ok, messageOwner(m_parent));
  execMessageBox(box);
}

bool QtPrompter::question(const std::string& caption, const std::string& text) {
  QMessageBox box(QMessageBox::Question, q(caption), q(text), QMessageBox::Yes | QMessageBox::No,
                  messageOwner(m_parent));
  // With No as the default, Enter pressed without reading does not agree; a result other than Yes
  // counts as false.
  box.setDefaultButton(QMessageBox::No);
  return execMessageBox(box) == QMessageBox::Yes;
}

common::Answer QtPrompter::questionYesNoCancel(const std::string& caption, const std::string& text) {
  QMessageBox box(QMessageBox::Question, q(caption), q(text), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                  m_parent);
  box.setDefaultButton(QMessageBox::Cancel);
  const int answer = box.exec();
  if (answer == QMessageBox::Yes) return common::Answer::Yes;
  if (answer == QMessageBox::No) return common::Answer::No;
  // Esc and closing the box end here too, as Qt reports them as the Cancel button.
  return common::Answer::Cancel;
}

bool QtPrompter::questionOkCancel(const std::string& caption, const std::string& text) {
  // OK goes on and is the default: Enter confirms, as in the system's boxes.
  QMessageBox box(QMessageBox::Question, q(caption), q(text), QMessageBox::Ok | QMessageBox::Cancel,
                  messageOwner(m_parent));
  box.setDefaultButton(QMessageBox::Ok);
  return execMessageBox(box) == QMessageBox::Ok;
}

std::optional<std::filesystem::path> QtPrompter::chooseFile(const std::string& caption, const std::string& filter,
                                                            const std::filesystem::path& start, bool forSaving) {
  const QString dir = QString::fromStdString(start.string());
  // Saving may name a file that does not exist yet; opening accepts existing files only.
  const QString chosen = forSaving ? QFileDialog::getSaveFileName(messageOwner(m_parent), q(caption), dir, q(filter))
                                   : QFileDialog::getOpenFileName(messageOwner(m_parent), q(caption), dir, q(filter));
  if (chosen.isEmpty()) return std::nullopt;
  return toPath(chosen);
}

std::optional<common::ChosenFiles> QtPrompter::chooseFiles(const common::OpenFilesRequest& request) {
  QFileDialog dialog(messageOwner(m_parent), q(request.caption), QString::fromStdString(request.folder.string()));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(request.multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
  // The filter string is cut into its parts, so "A (*.a);;B (*.b)" gives two entries; empty parts,
  // as after a closing ";;", are dropped.
  dialog.setNameFilters(q(request.filter).split(QStringLiteral(";;"), Qt::SkipEmptyParts));
  QCheckBox* readOnly = nullptr;
  if (request.offerReadOnly) {
    // Only Qt's own dialog has a widget layout to extend, so the option is set before layout() is
    // asked for.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
      readOnly = new QCheckBox(QStringLiteral("Schreibgeschützt öffnen"), &dialog);
      readOnly->setObjectName("READONLY");
      // Row rowCount() is the first one below the existing rows, and the column span of -1 reaches
      // to the right edge.
      grid->addWidget(readOnly, grid->rowCount(), 0, 1, -1);
    }
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  common::ChosenFiles chosen;
  for (const QString& file : dialog.selectedFiles()) chosen.files.push_back(toPath(file));
  // Without the box, because it was not offered or the layout is no grid, the answer is false. The
  // box belongs to the dialog, so it has to be read before the dialog goes.
  chosen.readOnly = readOnly && readOnly->isChecked();
  return chosen;
}

std::optional<std::filesystem::path> QtPrompter::chooseFolder(const std::string& caption,
                                                              const std::filesystem::path& start) {
  const QString chosen =
      QFileDialog::getExistingDirectory(messageOwner(m_parent), q(caption), QString::fromStdString(start.string()));
  if (chosen.isEmpty()) return std::nullopt;
  return toPath(chosen);
}

}  // namespace ui
