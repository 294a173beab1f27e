/*
 * Shows a set of correction tables and runs the correction on them, itself serving as the view
 * that the run reports to. SETUP fills m_set, which the list, the run and the closing step then
 * share, so it must come before PSHOK. The run is synchronous on the GUI thread, and clicks reach
 * the dialog meanwhile only through event processing such as pumpEvents. Slots can therefore be
 * entered in the middle of PSHOK, and m_running tells them so. Cancelling is a request through the
 * context's cancel flag; the dialog closes only after the run has returned.
 */
#include "viewer/update/korronl_wnd.h"

#include <QApplication>
#include <QLabel>

#include "common/strings/date.h"
#include "common/tables/table_objects.h"
#include "ui/dialog_units.h"
#include "ui/fixed_form.h"
#include "ui/icons.h"
#include "ui/image_button.h"
#include "ui/window_position.h"
#include "ui/window_desk.h"

namespace viewer {
namespace {

// A caption and the text field beside it that the run fills.
QLabel* valueField(QWidget* parent, const char* name, const QString& caption, int y) {
  // Caption and field share a line: the field starts one unit higher because it is one unit taller
  // and has a frame. For y = 32 the caption lies at 32 and the field at 31.
  auto* label = new QLabel(caption, parent);
  label->setGeometry(ui::dialogUnits(146, y, 62, 10));
  auto* value = new QLabel(parent);
  value->setObjectName(name);
  value->setFrameShape(QFrame::StyledPanel);
  value->setGeometry(ui::dialogUnits(212, y - 1, 62, 11));
  return value;
}

QString text(const std::string& value) { return QString::fromStdString(value); }

}  // namespace

KORRONL_WND::KORRONL_WND(QWidget* owner, common::Context& context)
    : ui::DialogWindow(owner, context, QStringLiteral("KorrOnl_wnd"), ui::FilterKind::EscOnly) {
  setWindowTitle(QStringLiteral("Datenkorrektur Online"));
  setHelpTopic(QStringLiteral("KorrekturOnline"));
  setModal(true);
  buildControls();
  setupLayout();
  routeCloseToCancel();
  ui::centreOnScreen(*this);
}

// The object names are the control numbers as text. OK starts disabled, and SETUP enables it only
// for a set that is ready.
void KORRONL_WND::buildControls() {
  auto* intro = new QLabel(QStringLiteral("Dieser Dialog führt Online-Korrekturen in den Daten durch, sofern diese auf "
                                          "dem Server zur Verfügung stehen."),
                           this);
  intro->setObjectName("101");
  intro->setWordWrap(true);
  intro->setGeometry(ui::dialogUnits(6, 6, 268, 20));
  m_list = new QListWidget(this);
  m_list->setObjectName("102");
  m_list->setGeometry(ui::dialogUnits(6, 30, 136, 80));
  m_recno = valueField(this, "104", QStringLiteral("Satznummer"), 32);
  m_count = valueField(this, "107", QStringLiteral("von"), 46);
  m_key = valueField(this, "109", QStringLiteral("Ref-Nummer"), 60);
  m_found = valueField(this, "111", QStringLiteral("korrigiert"), 74);
  m_multiple = valueField(this, "113", QStringLiteral("mehrfach GH"), 88);
  m_date = valueField(this, "114", QStringLiteral("Update-Datum"), 102);
  auto* hint = new QLabel(QStringLiteral("Klicken sie auf OK, der Vorgang wird dann durchgeführt."), this);
  hint->setObjectName("116");
  hint->setGeometry(ui::dialogUnits(6, 116, 268, 10));

  m_ok = ui::imageButton(this, QStringLiteral("103"), QIcon(), QStringLiteral("OK"), QStringLiteral("Vorgang ausführen"));
  m_ok->setGeometry(ui::dialogUnits(6, 132, 60, 15));
  m_ok->setEnabled(false);
  m_end = ui::imageButton(this, QStringLiteral("100"), ui::RAUS(), QString(), QStringLiteral("Fenster schließen - Beenden"));
  m_end->setGeometry(ui::dialogUnits(238, 132, 36, 15));
  ui::fitFixedForm(*this, {m_ok, m_end}, ui::dialogUnits(0, 0, 280, 152).size());

  connect(m_ok, &QPushButton::clicked, this, &KORRONL_WND::PSHOK);
  connect(m_end, &QPushButton::clicked, this, &KORRONL_WND::PSHCANCEL);
  // itemClicked comes only from the mouse. When the run moves the selection through selectEntry,
  // LISTBOXSELECT is not called and no table is opened.
  connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { LISTBOXSELECT(m_list->row(item)); });
}

// date counts only together with tables; without tables the set, including its date, comes from
// the version file. Entries are appended in the order of m_set.tables, so a list row is also the
// index into that vector. Call it once: a second call would add its names below the first ones.
bool KORRONL_WND::SETUP(const std::optional<std::vector<std::string>>& tables, const std::string& date) {
  common::Context& c = context();
  m_set = tables ? common::correctionFromList(c.prompter(), c, *tables, date)
                 : common::correctionFromVersionFile(c.prompter(), c);
  for (const std::string& name : m_set.tables) m_list->addItem(text(name));
  m_date->setText(text(common::Date::fromCompact(m_set.date).text()));
  m_ok->setEnabled(m_set.ready);
  return m_set.ready;
}

void KORRONL_WND::PSHOK() {
  common::Context& c = context();
  // Disabled before the run, since a click delivered by pumpEvents could otherwise start a second
  // run inside the first. It is not enabled again afterwards.
  m_ok->setEnabled(false);
  m_running = true;
  ui::WindowDesk desk(c);
  common::runCorrection(c.prompter(), c, desk, *this, m_set);
  m_running = false;
  // m_running must be false by now, or PSHCANCEL would take this call for another stop request and
  // leave the dialog open.
  if (m_closeAfterRun) PSHCANCEL();
}

void KORRONL_WND::PSHCANCEL() {
  common::Context& c = context();
  // During a run the first press only sets the cancel flag. A further press finds the flag set and
  // also notes that the dialog is to close, which PSHOK does once the run has returned.
  if (m_running) {
    if (c.cancel) m_closeAfterRun = true;
    c.cancel = true;
    return;
  }
  // Reached only with no run active, so the set is not ended while runCorrection is still using
  // it.
  common::endCorrection(c, m_set);
  done(2);
}

void KORRONL_WND::LISTBOXSELECT(int row) {
  // Ignored during a run, whose own progress fills the same fields. The range check protects the
  // index into m_set.tables.
  if (m_running || row < 0 || row >= static_cast<int>(m_set.tables.size())) return;
  for (QLabel* label : {m_recno, m_key, m_found}) label->clear();
  common::Context& c = context();
  common::TableObject table = common::OPEN_SERVER(c.prompter(), c, c.folders.temp / m_set.tables[row]);
  if (!common::SERVER_OK(table)) return;
  showRecordCount(table->recordCount());
  common::CLOSE_SERVER(c.prompter(), table);
}

void KORRONL_WND::selectEntry(std::size_t index) { m_list->setCurrentRow(static_cast<int>(index)); }
void KORRONL_WND::showRecordCount(uint32_t count) { m_count->setText(QString::number(count)); }
void KORRONL_WND::showRecordNumber(uint32_t recno) { m_recno->setText(QString::number(recno)); }
void KORRONL_WND::showKey(const std::string& key) { m_key->setText(text(key)); }
void KORRONL_WND::showFound(long found) { m_found->setText(QString::number(found)); }
void KORRONL_WND::showMultiple(const std::string& count) { m_multiple->setText(text(count)); }
// Lets the window repaint and the end button be clicked while the run holds the GUI thread.
void KORRONL_WND::pumpEvents() { QApplication::processEvents(); }

}  // namespace viewer
