/*
 * Carries the converter's window from construction to closing: the constructor builds, scales and
 * connects the controls, SETUP fills them from what NORM_SETUP decided, and done() leads out
 * through the close request. SETUP, the control signals and the close request work on the same
 * m_state, whose texts showDisplays copies to the labels. SETUP writes into controls and uses
 * connections the constructor made.
 */
#include "converter/window/norm_wnd.h"

#include <QApplication>
#include <QEventLoop>
#include <algorithm>

#include "converter/header/vk_wnd.h"
#include "converter/window/norm_setup.h"
#include "ui/dialog_units.h"
#include "ui/form_fit.h"
#include "ui/program_main.h"
#include "ui/window_position.h"
#include "ui/windows/helpabout.h"

namespace converter {

// An empty clock is replaced by the system clock. The pages are built before the scaling, which
// measures them, and before the connections, so that the currentChanged sent by the first addTab
// does not reach onTabChanged.
NORM_WND::NORM_WND(QWidget* owner, common::Context& context, UpdateNotice updateNotice, Clock clock)
    : ui::DialogWindow(owner, context, QString::fromLatin1(kWindowName), ui::FilterKind::EscOnly),
      m_updateNotice(std::move(updateNotice)),
      m_clock(clock ? std::move(clock) : Clock([] { return std::chrono::system_clock::now(); })) {
  setWindowTitle(QStringLiteral("QOR-Zuzo Ravavezur"));
  setHelpTopic(QStringLiteral("Norm_Out"));
  setModal(true);
  buildControls();
  buildPages();
  setFixedSize(ui::dialogUnits(0, 0, 553, 386).size());
  fitToCaptions();
  setKeptOnScreen(true);
  setupLayout();
  switchOffDefaultButtons();
  ui::centreOnScreen(*this);

  m_updateTimer.setSingleShot(true);
  connect(&m_updateTimer, &QTimer::timeout, this, &NORM_WND::onUpdateTimer);
  connect(m_pshDatei, &QPushButton::clicked, this, &NORM_WND::PSHDATEI);
  connect(m_pshTempProj, &QPushButton::clicked, this, &NORM_WND::PSHTEMPPROJ);
  connect(m_pushVk, &QPushButton::clicked, this, &NORM_WND::PUSHVK);
  connect(m_pushProjekt, &QPushButton::clicked, this, &NORM_WND::PUSHPROJEKT);
  connect(m_about, &QPushButton::clicked, this, &NORM_WND::ABOUT);
  connect(m_pshProt, &QPushButton::clicked, this, &NORM_WND::PSHPROT);
  connect(m_pshOk, &QPushButton::clicked, this, &NORM_WND::PSHOK);
  connect(m_pshCancel, &QPushButton::clicked, this, &NORM_WND::PSHCANCEL);
  connect(m_pshExt, &QPushButton::clicked, this, &NORM_WND::PSHEXT);
  connect(m_cmb1, &QComboBox::activated, this, &NORM_WND::LISTBOXSELECT);
  // SETUP's setDate arrives here too: a new QDateEdit starts at 1 January 2000, so today's date
  // counts as a change and fills fileDate without the user touching the field.
  connect(m_dtp1, &QDateEdit::dateChanged, this, [this](QDate date) {
    m_state.fileDate = common::Date::fromYmd(date.year(), static_cast<unsigned>(date.month()),
                                             static_cast<unsigned>(date.day()));
  });
  connect(m_chk11, &QCheckBox::toggled, this, [this](bool on) { m_state.htmlTags = on; });
  connect(m_chk12, &QCheckBox::toggled, this, [this](bool on) { m_state.extraInfo = on; });
  connect(m_tab, &QTabWidget::currentChanged, this, &NORM_WND::onTabChanged);
  connect(m_sle1, &QLineEdit::textChanged, this, &NORM_WND::startNumberChanged);
  // Unlike activated above, which answers only the user's choice, this also fires when code
  // changes the text.
  connect(m_cmb1, &QComboBox::currentTextChanged, this, &NORM_WND::projectTextChanged);
  // Enter in the start-number field keeps its text as the value; it never closes the window.
  connect(m_sle1, &QLineEdit::returnPressed, m_sle1, [this] { m_sle1->setModified(false); });
}

void NORM_WND::fitToCaptions() {
  // The window and its pages grow together, so that every caption of either shows whole.
  ui::FormScale scale = ui::captionScale(*this);
  // The larger factor wins on each axis: a window asking 1.0 x 1.2 and a page asking 1.3 x 1.1 are
  // both scaled by 1.3 x 1.2.
  for (int page = 0; page < m_tab->count(); ++page) {
    const ui::FormScale asked = ui::captionScale(*m_tab->widget(page));
    scale = {std::max(scale.x, asked.x), std::max(scale.y, asked.y)};
  }
  ui::scaleForm(*this, scale);
  for (int page = 0; page < m_tab->count(); ++page) ui::scaleForm(*m_tab->widget(page), scale);
}

void NORM_WND::setVisualStyles(bool on) { ui::setVisualStyles(on, QStringLiteral("Fusion")); }

// The nested event loop keeps the window drawn and answering during the wait, so timers and clicks
// can run in the middle of a pause.
void NORM_WND::pause(int milliseconds) {
  QEventLoop loop;
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec();
}

void NORM_WND::loadLanguageModule() { ui::loadGermanTexts(); }

bool NORM_WND::SETUP() {
  const NormSetup setup = NORM_SETUP(context(), m_state, m_clock());
  setWindowTitle(QString::fromStdString(setup.caption));
  m_state.displays.nextStep = setup.nextStep;
  m_state.displays.targetFolder = setup.targetFolder;
  m_dtp1->setDate(QDate::currentDate());
  m_fi1->show();
  for (QLabel* hidden : {m_fi2, m_fi3, m_fi5, m_fi6}) hidden->hide();
  m_chk11->setVisible(setup.htmlBoxShown);
  m_chk11->setEnabled(false);
  showDisplays();
  // The slot can run only while an event loop does, as in run() or pause().
  if (setup.armUpdateTimer) m_updateTimer.start(1000);
  return true;
}

void NORM_WND::showDisplays() {
  const common::exports::ConverterDisplays& shown = m_state.displays;
  const auto text = [](const std::string& value) { return QString::fromStdString(value); };
  m_txt1->setText(text(shown.recordNumber));
  m_txt2->setText(text(shown.recordCount));
  m_txt3->setText(text(shown.positionNumber));
  m_txt4->setText(text(shown.targetFolder));
  m_txt10->setText(text(shown.nextStep).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  m_txt21->setText(text(shown.formatVersion));
  m_txt22->setText(text(shown.recordKinds));
  m_txt23->setText(text(shown.articleKinds));
  m_txt25->setText(text(shown.articlePool));
  for (std::size_t slot = 0; slot < m_outputNames.size(); ++slot) {
    m_outputNames[slot]->setText(text(m_state.ALIST[slot]));
  }
}

// Without moveToStored, x and y are ignored. The move comes first, so that FENSTERPOSNEW receives
// the window at its stored place.
void NORM_WND::place(bool moveToStored, int x, int y) {
  if (moveToStored) move(x, y);
  ui::FENSTERPOSNEW(*this, context().windowSettings().wndMove(), true);
}

void NORM_WND::pumpEvents() { QCoreApplication::processEvents(); }

// pos() includes the window frame, width() and height() do not. move() in place() counts the frame
// too, so an origin taken here leads back to the same spot.
common::WindowGeometry NORM_WND::geometry() const {
  const QPoint origin = pos();
  return {origin.x(), origin.y(), width(), height()};
}

bool NORM_WND::QUERYCLOSE() { return converter::QUERYCLOSE(context(), m_state, *this, m_clock()); }

// The timer stops first, so the update notice cannot come up while the close request is at work.
// After a refused request the window stays open with the timer stopped.
void NORM_WND::done(int result) {
  m_updateTimer.stop();
  if (!QUERYCLOSE()) return;
  QDialog::done(result);
}

void NORM_WND::DELETETEMPDBF() { converter::DELETETEMPDBF(context().prompter(), context()); }

void NORM_WND::SETDATATEXTKENNUNG(const std::string& text) { m_state.CDATATXTK = common::alltrim(text); }

// While LTURN is set, the click only raises the cancel flag and the window stays open.
void NORM_WND::PSHCANCEL() {
  if (m_state.LTURN) {
    context().cancel = true;
    return;
  }
  done(2);
}

void NORM_WND::ABOUT() {
  ui::execAfterSetup(std::make_unique<ui::HELPABOUT>(this, context()), [](ui::HELPABOUT& about) { return about.SETUP(); });
}

void NORM_WND::PUSHVK() {
  m_sle1->clear();
  m_pshExt->setEnabled(false);
  openHeaderEditor(this, context(), m_state);
}

void NORM_WND::onUpdateTimer() {
  m_updateTimer.stop();
  // The notice is tested before the call, because calling an empty std::function throws.
  if (m_updateNotice && m_updateNotice()) done(2);
}

}  // namespace converter
