/*
 * Runs the search dialog: the constructor lays out and connects the controls, SETUP ties the
 * dialog to the main window and fills the supplier box, and PUSHSUCH turns the fields into one
 * search call whose hits flow back through a callback. m_running and the context's cancel flag
 * steer a run: PUSHSUCH sets the first and clears the second, and a PSHCANCEL that arrives during
 * the search only raises the flag. Closing goes through done(), which stores the geometry and
 * unregisters from the main window.
 */
#include "basic/search/tsuch_wnd.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>

#include "basic/main_window/kap_wnd.h"
#include "common/search/search_runs.h"
#include "common/tables/supplier_list.h"
#include "ui/bar_progress.h"
#include "ui/dialog_units.h"
#include "ui/form_fit.h"
#include "ui/icons.h"
#include "ui/image_button.h"
#include "ui/window_position.h"

namespace basic {
namespace {

const QString kPositionsCaption = QStringLiteral("Durchsuche Leistungen");
const QString kMaterialCaption = QStringLiteral("Durchsuche Material");

QString qs(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

// The order of the calls counts: the m_ pointers are null until buildControls() has run, so the
// fitting and the connects come after it.
TSUCH_WND::TSUCH_WND(KAP_WND* owner, common::Context& context)
    : ui::DialogWindow(owner, context, QStringLiteral("TSUCH_WND"), ui::FilterKind::EscAndEnter), m_owner(owner) {
  setWindowTitle(QStringLiteral("Textsuche"));
  setHelpTopic(QStringLiteral("Suchen"));
  // CustomizeWindowHint lets the title-bar parts be chosen one by one: the title stays, the close
  // button and the system menu go.
  setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint) & ~Qt::WindowCloseButtonHint &
                 ~Qt::WindowSystemMenuHint);
  setFixedSize(ui::dialogUnits(0, 0, 175, 155).size());
  buildControls();
  // The form grows where the desktop's font needs more room for a caption.
  ui::fitFormToCaptions(*this);
  setupLayout();
  POSTINIT();
  switchOffDefaultButtons();
  routeCloseToCancel();
  connect(m_sle1, &QLineEdit::textChanged, this, &TSUCH_WND::EDITCHANGE);
  connect(m_sle2, &QLineEdit::textChanged, this, &TSUCH_WND::EDITCHANGE);
  // clicked, unlike toggled, is not emitted by setChecked(), so the preset in SETUP() leaves the
  // title at "Textsuche" until the user picks a button.
  for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{m_rdb1, m_rdb2, m_chk1, m_chk2, m_chk3}) {
    connect(button, &QAbstractButton::clicked, this, [this, button] { BUTTONCLICK(button); });
  }
  connect(m_search, &QPushButton::clicked, this, &TSUCH_WND::PUSHSUCH);
  connect(m_cancel, &QPushButton::clicked, this, &TSUCH_WND::PSHCANCEL);
}

void TSUCH_WND::buildControls() {
  const auto label = [this](const char* name, const QString& text, QRect place) {
    auto* made = new QLabel(text, this);
    made->setObjectName(name);
    made->setGeometry(place);
  };
  const auto term = [this](const char* name, QRect place) {
    auto* made = new QLineEdit(this);
    made->setObjectName(name);
    made->setMaxLength(20);
    made->setGeometry(place);
    // The background of the main window's entry field.
    made->setBackgroundRole(QPalette::ToolTipBase);
    made->setAutoFillBackground(true);
    QPalette palette = made->palette();
    // A line edit paints its field with the Base colour, so the tooltip colour is copied into that
    // role as well.
    palette.setColor(QPalette::Base, palette.color(QPalette::ToolTipBase));
    made->setPalette(palette);
    return made;
  };
  const auto check = [this](const char* name, const QString& text, QRect place) {
    auto* made = new QCheckBox(text, this);
    made->setObjectName(name);
    made->setGeometry(place);
    return made;
  };
  label("109", QStringLiteral("Begriff 1"), ui::dialogUnits(6, 7, 40, 10));
  m_sle1 = term("SLE1", ui::dialogUnits(48, 5, 120, 12));
  label("110", QStringLiteral("Begriff 2"), ui::dialogUnits(6, 22, 40, 10));
  m_sle2 = term("SLE2", ui::dialogUnits(48, 20, 120, 12));
  auto* group = new QGroupBox(QStringLiteral("Suchbegriff in"), this);
  group->setObjectName("GRP1");
  group->setGeometry(ui::dialogUnits(6, 36, 162, 46));
  m_rdb1 = new QRadioButton(QStringLiteral("Leistungspositionen"), this);
  m_rdb1->setObjectName("RDB1");
  m_rdb1->setGeometry(ui::dialogUnits(12, 47, 90, 10));
  m_rdb2 = new QRadioButton(QStringLiteral("Material-Stückliste"), this);
  m_rdb2->setObjectName("RDB2");
  m_rdb2->setGeometry(ui::dialogUnits(12, 59, 90, 10));
  // The group box is only a frame, as both radio buttons are children of the dialog; the button
  // group, exclusive by default, lets only one of them be checked.
  auto* kinds = new QButtonGroup(this);
  kinds->addButton(m_rdb1);
  kinds->addButton(m_rdb2);
  m_suppliers = new QComboBox(this);
  m_suppliers->setObjectName("CMB1");
  m_suppliers->setGeometry(ui::dialogUnits(12, 69, 150, 12));
  // Matches the preset on the position search; BUTTONCLICK enables the box once the article search
  // is chosen.
  m_suppliers->setEnabled(false);
  m_chk1 = check("CHK1", QStringLiteral("Verknüpfung UND - markiert ODER"), ui::dialogUnits(6, 86, 162, 10));
  m_chk2 = check("CHK2", QStringLiteral("Leerzeichen im Suchtext entfernen"), ui::dialogUnits(6, 98, 162, 10));
  m_chk3 = check("CHK3", QStringLiteral("Groß/Kleinschreibung beachten"), ui::dialogUnits(6, 110, 162, 10));
  m_search = ui::imageButton(this, QStringLiteral("PUSHSUCH"), ui::SUCHE(), QStringLiteral("Suchen"),
                             QStringLiteral("Suche starten"));
  m_search->setGeometry(ui::dialogUnits(6, 130, 50, 18));
  m_search->setEnabled(false);
  m_bar = new QProgressBar(this);
  m_bar->setObjectName("BAR1");
  m_bar->setGeometry(ui::dialogUnits(60, 134, 54, 10));
  m_bar->setRange(1, 100);
  m_bar->setTextVisible(false);
  m_cancel = ui::imageButton(this, QStringLiteral("PSHCANCEL"), ui::RAUS(), QStringLiteral("Beenden"),
                             QStringLiteral("Fenster schließen - Beenden"));
  m_cancel->setGeometry(ui::dialogUnits(118, 130, 50, 18));
}

void TSUCH_WND::POSTINIT() {
  const common::WindowGeometry stored = context().windowSettings().loadGeometry(windowName().toStdString());
  // The stored origin is used only when both coordinates differ from 0: x 0 with y 300 skips the
  // move.
  if (stored.x != 0 && stored.y != 0) move(stored.x, stored.y);
  ui::FENSTERPOSNEW(*this, context().windowSettings().wndMove(), true);
}

bool TSUCH_WND::SETUP() {
  common::Context& c = context();
  if (m_owner) {
    m_owner->BUTTONSETSUCH(false);
    m_owner->REGISTERCHILD(this);
  }
  m_rdb1->setChecked(true);
  if (c.switches.billOfMaterial) {
    const std::vector<common::SupplierRow> suppliers = common::HOL_GHKZ_RECORDS(c);
    for (const common::SupplierRow& row : suppliers) m_suppliers->addItem(qs(row.text));
    // An empty list has no entry to select, so the start supplier is looked up only when there is
    // at least one row.
    if (!suppliers.empty()) {
      const common::StartSupplier start{c.settings.StartGH};
      m_suppliers->setCurrentIndex(static_cast<int>(common::startSupplierIndex(start, suppliers.size())));
    }
  } else {
    m_rdb2->setEnabled(false);
  }
  m_sle1->setFocus();
  return true;
}

// One term of two characters is enough: "a" with "bc" enables the search, "a" with "b" does not.
// Blanks count as characters, since the text is not trimmed.
void TSUCH_WND::EDITCHANGE() {
  m_search->setEnabled(m_sle1->text().size() >= 2 || m_sle2->text().size() >= 2);
}

// The check boxes match neither branch and only send the focus back to the first term. The
// supplier box opens only for more than one entry; a single supplier is still read by PUSHSUCH
// although the box is disabled.
void TSUCH_WND::BUTTONCLICK(QAbstractButton* button) {
  if (button == m_rdb1) {
    setWindowTitle(kPositionsCaption);
    m_suppliers->setEnabled(false);
  } else if (button == m_rdb2) {
    setWindowTitle(kMaterialCaption);
    m_suppliers->setEnabled(m_suppliers->count() > 1);
  }
  m_sle1->setFocus();
}

// Locks the terms and options for the length of a run but leaves "Beenden" enabled, as it is the
// way to stop. Afterwards EDITCHANGE() decides about the search button, which keeps the
// two-character rule in one place.
void TSUCH_WND::setRunning(bool on) {
  m_running = on;
  for (QWidget* control : std::initializer_list<QWidget*>{m_sle1, m_sle2, m_chk1, m_chk2, m_chk3}) {
    control->setEnabled(!on);
  }
  if (on) {
    m_search->setEnabled(false);
  } else {
    EDITCHANGE();
  }
}

void TSUCH_WND::PUSHSUCH() {
  // The method can also be called by name, without the button, so it tests the button's state
  // itself.
  if (m_running || !m_search->isEnabled() || !m_owner) return;
  common::Context& c = context();
  setRunning(true);
  // Cleared before the search so that a cancel from an earlier run does not carry over into this
  // one.
  c.cancel = false;
  ui::BarProgress progress(m_bar);
  const bool positions = m_rdb1->isChecked();
  // The position search starts on an empty bar, the article search on its first step.
  if (positions) {
    m_bar->reset();
  } else {
    m_bar->setValue(1);
  }
  // Hits are added one by one, so the list has to be emptied before the search starts.
  m_owner->DELETELISTVIEW();
  m_owner->SETMARKTEXTSUCHE(m_sle1->text(), m_chk3->isChecked());
  // The callback keeps its own guarded pointer, which turns null when the main window is
  // destroyed; a hit reported after that is dropped.
  const QPointer<KAP_WND> owner = m_owner;
  const common::search::SearchRun run{
      .owner = c.prompter(),
      .context = c,
      .progress = progress,
      .edition = common::search::SearchEdition::Basic,
      .listHit = [owner](const common::search::ListedHit& hit) {
        if (owner) owner->ADDLISTVIEWITEMS(hit.number, hit.shortText, hit.text, hit.recno);
      }};
  const common::search::SearchOptions options{.term1 = m_sle1->text().toStdString(),
                                              .term2 = m_sle2->text().toStdString(),
                                              .either = m_chk1->isChecked(),
                                              .withoutBlanks = m_chk2->isChecked(),
                                              .caseSensitive = m_chk3->isChecked()};
  if (positions) {
    common::search::SUCHPOS(run, options);
  } else {
    common::search::SUCHMAT(run, options, m_suppliers->currentText().toStdString());
  }
  setRunning(false);
  m_sle1->setFocus();
  // Comes last, when running() is already false, so that a slot closing the dialog takes the
  // closing path of PSHCANCEL.
  emit runEnded();
}

// During a run PUSHSUCH is still on the call stack and its progress object uses this dialog's bar,
// so the window must stay open and only the flag is set. With no run under way, the owner's search
// button, disabled by SETUP, is released before the dialog ends.
void TSUCH_WND::PSHCANCEL() {
  if (m_running) {
    context().cancel = true;
    return;
  }
  if (m_owner) m_owner->BUTTONSETSUCH(true);
  done(2);
}

// m_closed keeps CLOSE() to one pass if done() is reached again.
void TSUCH_WND::done(int result) {
  if (!m_closed) CLOSE();
  QDialog::done(result);
}

void TSUCH_WND::CLOSE() {
  // Set before the calls below, so that a done() they might trigger does not enter CLOSE() a
  // second time.
  m_closed = true;
  storeGeometry();
  if (m_owner) m_owner->UNREGISTERCHILD(this);
}

}  // namespace basic
