/*
 * Builds the information box and keeps its figures current. The constructor creates the rows with
 * empty values and connects the buttons and the timer, but starts nothing; SETUP fills the fixed
 * texts, fills the changing rows once through VIEWMEMORY and then starts the timer, which calls
 * VIEWMEMORY again on each tick. The box therefore needs SETUP after construction. PSHCANCEL ends
 * the cycle.
 */
#include "ui/windows/helpabout.h"

#include <QApplication>
#include <QGridLayout>
#include <QGuiApplication>
#include <QScreen>
#include <QSysInfo>
#include <QVBoxLayout>

#include "common/programs/outside_programs.h"
#include "platform/memory_status.h"
#include "platform/system_info.h"
#include "ui/icons.h"

namespace ui {
namespace {

QString q(const std::string& text) { return QString::fromStdString(text); }

QLabel* valueField(QWidget* parent, const QString& name) {
  auto* value = new QLabel(parent);
  value->setObjectName(name);
  value->setFrameShape(QFrame::Panel);
  value->setFrameShadow(QFrame::Sunken);
  value->setAutoFillBackground(true);
  value->setStyleSheet(QStringLiteral("QLabel { background: #f0f0f0; font-family: monospace; }"));
  // Lets the user mark a value with the mouse and copy it.
  value->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return value;
}

}  // namespace

HELPABOUT::HELPABOUT(QWidget* owner, common::Context& context)
    : ui::DialogWindow(owner, context, QStringLiteral("HelpAbout"), ui::FilterKind::EscOnly) {
  routeCloseToCancel();
  setWindowTitle(QString::fromUtf8("über dieses Programm"));
  setModal(false);
  setHelpTopic(q(context.profile.aboutHelpTopic));

  m_info = new QLabel(this);
  m_info->setObjectName("100");
  m_info->setAlignment(Qt::AlignCenter);
  auto* picture = new QLabel(this);
  picture->setObjectName("102");
  const QString pictureName = q(context.profile.aboutPicture);
  // A profile without a picture name falls back to the program icon.
  picture->setPixmap((pictureName.isEmpty() ? ui::programIcon() : ui::namedIcon(pictureName)).pixmap(89, 89));
  m_address = new QLabel(q(common::kSupportAddress), this);
  m_address->setObjectName("117");
  // The label is never shown by this code; it holds the address that PSHEMAIL reads back, so
  // removing it would leave the mail without a recipient.
  m_address->hide();

  // Must exist before the first addRow, which inserts into it. It has no parent yet; adding it to
  // the window's layout below hands over the ownership.
  m_rows = new QGridLayout();
  m_os = addRow(0, "118", "OS", "119");
  m_runtime = addRow(1, "120", "Qt", "121");
  m_programFolder = addRow(2, "150", "PF", "149");
  m_totalPhysical = addRow(3, "107", "max. phys. Speicher 32bit", "103", "MB");
  m_availablePhysical = addRow(4, "106", "freier phys. Speicher 32bit", "104", "MB");
  m_memoryLoad = addRow(5, "131", "benutzter phys. Speicher", "128", "%");
  m_commitLimit = addRow(6, "133", "max. Adressraum 32bit", "129", "MB");
  m_commitAvailable = addRow(7, "132", "freier Adressraum 32bit", "134", "MB");
  m_addressSpace = addRow(8, "135", "max. virt. Speicher 32bit", "137", "MB");
  m_addressSpaceFree = addRow(9, "136", "freier virt. Speicher 32bit", "138", "MB");
  m_processMemory = addRow(10, "113", "benutzter Progr.Speicher", "112", "MB");
  m_freeResources = addRow(11, "110", "Windows System Resourcen", "105", "%");
  m_primaryScreen = addRow(12, "144", "Bildschirm1", "143");
  m_monitors = addRow(13, "145", "Monitor", "146");
  m_virtualScreen = addRow(14, "148", "Virt", "147");

  auto* email = new QPushButton(QStringLiteral("E-Mail senden"), this);
  email->setObjectName("116");
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName("101");
  ok->setIcon(ui::RAUS());
  ok->setToolTip(QStringLiteral("Fenster-Schliessen - Beenden"));

  auto* top = new QHBoxLayout();
  top->addWidget(m_info, 1);
  top->addWidget(picture, 0, Qt::AlignTop | Qt::AlignRight);
  auto* buttons = new QHBoxLayout();
  buttons->addWidget(email);
  buttons->addStretch(1);
  buttons->addWidget(ok);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(m_rows);
  layout->addLayout(buttons);
  layout->addWidget(m_address);
  resize(470, 420);
  setupLayout();

  connect(email, &QPushButton::clicked, this, &HELPABOUT::PSHEMAIL);
  connect(ok, &QPushButton::clicked, this, &HELPABOUT::PSHCANCEL);
  // Only the interval is set here; the timer stays idle until SETUP starts it.
  m_timer.setInterval(1000);
  connect(&m_timer, &QTimer::timeout, this, &HELPABOUT::VIEWMEMORY);
}

// Puts the caption in column 0, the value in column 1 and, when given, the unit in column 2. The
// returned value label is the one to keep, since later updates write only to it. Column 1 takes
// the spare width, so long values such as the program folder get the room.
QLabel* HELPABOUT::addRow(int row, const QString& labelName, const QString& label, const QString& valueName,
                          const QString& unit) {
  auto* caption = new QLabel(label, this);
  caption->setObjectName(labelName);
  QLabel* value = valueField(this, valueName);
  m_rows->addWidget(caption, row, 0);
  m_rows->addWidget(value, row, 1);
  if (!unit.isEmpty()) m_rows->addWidget(new QLabel(unit, this), row, 2);
  m_rows->setColumnStretch(1, 1);
  return value;
}

bool HELPABOUT::SETUP() {
  const common::Context& c = context();
  m_info->setText(q(common::aboutText(c.profile.title, c.profile.version, c.settings.adminInstall, c.settings.userName)));
  m_os->setText(GETWINOSREG());
  // qVersion() names the Qt library loaded at run time, which can differ from the one the program
  // was built with.
  m_runtime->setText(QStringLiteral("Qt ") + QString::fromLatin1(qVersion()));
  m_programFolder->setText(q(c.folders.program.string()));
  // Called directly so that the rows are filled at once and not only after the first second.
  VIEWMEMORY();
  m_timer.start();
  return true;
}

QString HELPABOUT::GETWINOSREG() {
  // QSysInfo::WordSize is the word size of this build, not of the machine: a 32-bit program on a
  // 64-bit system passes 32. When no row can be formed, Qt's own product name is used.
  const std::string row =
      common::osRow(platform::readOsRelease(), platform::kernelInfo(), QSysInfo::WordSize);
  return row.empty() ? QSysInfo::prettyProductName().trimmed() : q(row);
}

// Takes every figure anew, so monitors plugged in or removed while the box is open show up at the
// next tick.
void HELPABOUT::VIEWMEMORY() {
  common::ScreenFigures screens;
  // Without a primary screen the four sizes keep the defaults of ScreenFigures.
  if (QScreen* primary = QGuiApplication::primaryScreen()) {
    screens.primaryWidth = primary->geometry().width();
    screens.primaryHeight = primary->geometry().height();
    // The virtual geometry spans all monitors of the desktop: two of 1920 x 1080 side by side give
    // 3840 x 1080, while the primary size stays 1920 x 1080.
    screens.virtualWidth = primary->virtualGeometry().width();
    screens.virtualHeight = primary->virtualGeometry().height();
  }
  screens.monitors = static_cast<int>(QGuiApplication::screens().size());
  const common::AboutFigures figures = common::aboutFigures(
      platform::readMemoryStatus(), platform::readProcessMemory(), platform::userAddressSpaceBytes(), screens);
  m_totalPhysical->setText(q(figures.totalPhysical));
  m_availablePhysical->setText(q(figures.availablePhysical));
  m_memoryLoad->setText(q(figures.memoryLoad));
  m_commitLimit->setText(q(figures.commitLimit));
  m_commitAvailable->setText(q(figures.commitAvailable));
  m_addressSpace->setText(q(figures.addressSpace));
  m_addressSpaceFree->setText(q(figures.addressSpaceFree));
  m_processMemory->setText(q(figures.processResident));
  m_freeResources->setText(q(figures.freeResources));
  m_primaryScreen->setText(q(figures.primaryScreen));
  m_monitors->setText(q(figures.monitors));
  m_virtualScreen->setText(q(figures.virtualScreen));
}

void HELPABOUT::PSHEMAIL() {
  if (!common::CALLMAILCLIENT(context(), m_address->text().toStdString())) QApplication::beep();
}

void HELPABOUT::PSHCANCEL() {
  // Stopped before closing, because done() hides the dialog and does not by itself destroy it; a
  // running timer would go on refreshing a hidden box.
  m_timer.stop();
  done(QDialog::Rejected);
}

}  // namespace ui
