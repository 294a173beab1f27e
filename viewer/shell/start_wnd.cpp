/*
 * Shows a read-only text in a small dialog and stores whether the start notice should appear
 * again. The constructor builds the controls; SETUP() then has to supply the text, either the
 * caller's or that of a file looked up in the program folder and converted to Unicode. Ticking the
 * check box saves the setting at once, so closing the dialog has nothing left to write.
 */
#include "viewer/shell/start_wnd.h"

#include <QGridLayout>
#include <fstream>
#include <iterator>
#include <optional>

#include "common/strings/text.h"
#include "platform/codepage.h"
#include "ui/icons.h"

namespace viewer {
namespace {

// The file of the folder whose name matches without regard to case (data folders come from Windows).
std::optional<std::filesystem::path> findNoCase(const std::filesystem::path& folder, const std::string& name) {
  const std::string wanted = common::lower(name);
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    // Both names are compared in lower case, so "INFO.TXT" is found for "info.txt". If several
    // files differ only in case, the first one the directory listing yields wins.
    if (it->is_regular_file(error) && common::lower(it->path().filename().string()) == wanted) return it->path();
  }
  return std::nullopt;
}

std::optional<QString> readAnsiFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // QString::fromStdString expects UTF-8, so the bytes are converted first; the single
  // Windows-1252 byte 0xE4 becomes the two-byte "ä".
  QString text = QString::fromStdString(platform::toUtf8(bytes, platform::CodePage::Windows1252));
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  return text;
}

}  // namespace

START_WND::START_WND(QWidget* owner, common::Context& context, SettingsAccess* settings)
    : ui::DialogWindow(owner, context, QStringLiteral("START_WND"), ui::FilterKind::EscOnly), m_settings(settings) {
  routeCloseToCancel();
  setWindowTitle(QStringLiteral("Wichtige Hinweise für die Programmbedienung"));
  setModal(true);

  m_text = new QPlainTextEdit(this);
  m_text->setObjectName("MLE1");
  m_text->setReadOnly(true);
  m_text->setStyleSheet(QStringLiteral("QPlainTextEdit { background: #fffbe6; }"));

  m_check = new QCheckBox(QStringLiteral("Fenster beim Start nicht mehr zeigen"), this);
  m_check->setObjectName("CHK1");

  m_cancel = new QPushButton(QStringLiteral("Beenden"), this);
  m_cancel->setObjectName("PSHCANCEL");
  m_cancel->setIcon(ui::RAUS());
  m_cancel->setIconSize(QSize(24, 24));

  auto* layout = new QGridLayout(this);
  layout->addWidget(m_text, 0, 0, 1, 2);
  layout->addWidget(m_check, 1, 0, Qt::AlignLeft | Qt::AlignBottom);
  layout->addWidget(m_cancel, 1, 1, Qt::AlignRight);
  layout->setRowStretch(0, 1);
  resize(390, 210);
  setupLayout();

  connect(m_cancel, &QPushButton::clicked, this, &START_WND::PSHCANCEL);
  connect(m_check, &QCheckBox::toggled, this, &START_WND::BUTTONCLICK);
}

bool START_WND::SETUP(const QString& text) {
  if (auto* registry = ui::ChildRegistry::of(parentWidget())) registry->REGISTERCHILD(this);
  if (text.isEmpty()) {
    std::optional<QString> content;
    if (const auto file = findNoCase(context().folders.program, "info.txt")) content = readAnsiFile(*file);
    // The message stands for a missing file as well as one that cannot be opened. An empty file
    // still has a value and shows an empty text.
    m_text->setPlainText(content.value_or(QStringLiteral(",Info.txt' Datei nicht gefunden")));
  } else {
    m_check->hide();
    setWindowTitle(QStringLiteral("Informationstext"));
    m_text->setPlainText(text);
  }
  return true;
}

void START_WND::PSHCANCEL() { done(QDialog::Rejected); }

void START_WND::BUTTONCLICK(bool checked) {
  // The box means "do not show" while the value means "show", so a tick saves "FALSE" and clearing
  // it saves "TRUE".
  if (m_settings) m_settings->saveSetting("StartWnd", checked ? "FALSE" : "TRUE");
}

}  // namespace viewer
