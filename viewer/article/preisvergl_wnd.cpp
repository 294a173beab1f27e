/*
 * Builds the supplier choice, the six option boxes and the run display of the price comparison,
 * and ties them to compareSuppliers(). A mouse click in the list leads through eventFilter() and
 * LISTVIEWMOUSEBUTTONDOWN() to SELEKTION(), which stores the marked suppliers in m_chosen and
 * enables OK. PSHOK() takes a snapshot of the choice with options() and hands the comparison
 * callbacks for the controls, the count, the bar and the event loop. While m_running is set,
 * leaving the window just raises the cancel flag in the shared context; otherwise m_ending opens
 * the way through closeEvent().
 */
#include "viewer/article/preisvergl_wnd.h"

#include <QApplication>
#include <QCloseEvent>
#include <QItemSelectionModel>
#include <ctime>

#include "common/files/file_name_check.h"
#include "common/programs/outside_programs.h"
#include "common/tables/table_objects.h"
#include "common/texts/text_save.h"
#include "ui/dialog_units.h"
#include "ui/form_fit.h"
#include "ui/icons.h"
#include "ui/image_button.h"
#include "viewer/article/comparison_supplier_list.h"

namespace viewer {
namespace {

QLabel* text(QWidget* parent, const char* name, const QString& caption, int x, int y, int w, int h,
             bool value = false) {
  auto* label = new QLabel(caption, parent);
  label->setObjectName(name);
  label->setGeometry(ui::dialogUnits(x, y, w, h));
  if (value) label->setStyleSheet(QStringLiteral("QLabel { background: white; padding: 0 2px; }"));
  return label;
}

}  // namespace

PREISVERGL_WND::PREISVERGL_WND(QWidget* owner, common::Context& context)
    : ui::DialogWindow(owner, context, QStringLiteral("PreisVergl_wnd"), ui::FilterKind::EscAndEnter) {
  setWindowTitle(QStringLiteral("Ausgabe-Preisvergleich"));
  setHelpTopic(QStringLiteral("GHPreisvergleich"));
  setModal(true);
  setFixedSize(ui::dialogUnits(0, 0, 309, 165).size());
  m_list = new ui::ListView(this);
  m_list->setObjectName("100");
  m_list->setGeometry(ui::dialogUnits(6, 6, 180, 110));
  m_list->setSelectionMode(QAbstractItemView::MultiSelection);
  m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
  ui::showGridLines(*m_list);
  auto* cancel = ui::imageButton(this, QStringLiteral("PSHCANCEL"), ui::RAUS(), QStringLiteral("B&eenden"),
                                 QStringLiteral("Fenster schließen - Beenden"), false);
  cancel->setGeometry(ui::dialogUnits(273, 135, 27, 25));
  text(this, "102", QStringLiteral("gefunden"), 6, 116, 40, 13);
  TXT101 = text(this, "TXT101", QString(), 46, 116, 27, 13, true);
  m_ok = ui::imageButton(this, QStringLiteral("PSHOK"), ui::OK(), QStringLiteral("OK"), QString(), false);
  m_ok->setGeometry(ui::dialogUnits(233, 135, 27, 25));
  // OK starts disabled because no supplier is chosen yet; SELEKTION() enables it.
  m_ok->setEnabled(false);
  text(this, "105", QStringLiteral("markiert"), 126, 116, 40, 13);
  TXT102 = text(this, "TXT102", QString(), 166, 116, 20, 13, true);
  text(this, "107", QStringLiteral("Lauf"), 6, 135, 27, 12);
  TXT103 = text(this, "TXT103", QString(), 33, 135, 40, 12, true);
  m_protocol = ui::imageButton(this, QStringLiteral("PSHPROTOKOLL"), ui::DOC(), QStringLiteral("Protokoll"),
                               QStringLiteral("letztes Protokoll erneut ausgeben"), false);
  m_protocol->setGeometry(ui::dialogUnits(193, 135, 27, 25));
  CHK3 = check("CHK3", QStringLiteral("ausführliches Format"), QStringLiteral("Detailreiche Datenerstellung"), 193, 30,
               107, 13);
  CHK4 = check("CHK4", QStringLiteral("VUZE-Daten inkl. Rohstoff"),
               QStringLiteral("die Rohstoffberechnung erfolgt auf alle VUZE-Daten"), 193, 49, 107, 12);
  CHK2 = check("CHK2", QStringLiteral("nur korrespondierende Daten"),
               QStringLiteral("es werden nur übereinstimmende Daten ausgegeben"), 192, 18, 108, 12);
  m_bar = new QProgressBar(this);
  m_bar->setObjectName("113");
  m_bar->setGeometry(ui::dialogUnits(6, 147, 67, 6));
  m_bar->setRange(1, 100);
  m_bar->setTextVisible(false);
  CHK1 = check("CHK1", QStringLiteral("Netto- / markiert=Listenpreis"),
               QStringLiteral("Die Ausgabe erfolgt mit Nettopreisen, markiert mit Listenpreisen"), 193, 6, 107, 12);
  CHK5 = check("CHK5", QStringLiteral("Original-GH-Rohstoff rechnen"),
               QStringLiteral("rechnet den Rohstoffzuschlag in alle Original-GH-Daten ein"), 189, 61, 111, 12);
  CHK6 = check("CHK6", QStringLiteral("Analyse Preiseinheit"),
               QStringLiteral("gibt zusätzliche Statistik(Differenz und Prozent) aus "), 220, 80, 80, 12);
  // Fitting comes after the last control has been created, since it works on the captions of the
  // finished form.
  ui::fitFormToCaptions(*this);
  setupLayout();
  m_list->viewport()->installEventFilter(this);
  connect(m_ok, &QPushButton::clicked, this, [this] { PSHOK(); });
  connect(cancel, &QPushButton::clicked, this, &PREISVERGL_WND::PSHCANCEL);
  connect(m_protocol, &QPushButton::clicked, this, &PREISVERGL_WND::PSHPROTOKOLL);
  for (QCheckBox* box : {CHK1, CHK2, CHK3, CHK4, CHK5, CHK6}) {
    // clicked() is emitted for the user's action and not for setChecked(), so the boxes that
    // SETUP() and BUTTONCLICK() set themselves do not lead back into BUTTONCLICK().
    connect(box, &QCheckBox::clicked, this, [this, box] { BUTTONCLICK(box->objectName()); });
  }
}

// The box belongs to this window as its Qt parent and is deleted with it. The CHK members have no
// default value, so the constructor must assign all six before its closing loop connects them.
QCheckBox* PREISVERGL_WND::check(const char* name, const QString& text, const QString& tip, int x, int y, int w,
                                 int h) {
  auto* box = new QCheckBox(text, this);
  box->setObjectName(name);
  box->setToolTip(tip);
  box->setGeometry(ui::dialogUnits(x, y, w, h));
  return box;
}

bool PREISVERGL_WND::SETUP() {
  FILLBOX();
  // setChecked() does not run BUTTONCLICK(), so the dependent boxes are set by hand to the state
  // that belongs to an unticked CHK1: CHK4 and CHK5 ticked and locked. Keep both places in step.
  CHK1->setChecked(false);
  CHK2->setChecked(true);
  CHK3->setChecked(false);
  CHK4->setChecked(true);
  CHK4->setEnabled(false);
  CHK5->setChecked(true);
  CHK5->setEnabled(false);
  CHK6->setChecked(false);
  return true;
}

void PREISVERGL_WND::FILLBOX() {
  // The number shown is the return value of the fill itself, so the list is not counted a second
  // time.
  TXT101->setText(QString::number(fillComparisonSuppliers(*m_list, context(), 35)));
}

common::article::SupplierComparisonOptions PREISVERGL_WND::options() const {
  common::article::SupplierComparisonOptions o;
  o.listPrices = CHK1->isChecked();
  o.onlyMatching = CHK2->isChecked();
  o.detailed = CHK3->isChecked();
  o.vuzeRaw = CHK4->isChecked();
  o.originalRaw = CHK5->isChecked();
  // The suppliers come from m_chosen, as last taken over by SELEKTION(), and not from the current
  // marks in the list.
  o.suppliers = m_chosen;
  return o;
}

// The callbacks capture this window, and host lives on the stack, so they are meant for the
// duration of the call. options() is evaluated before the comparison starts; a box clicked during
// the run does not change that run.
bool PREISVERGL_WND::PSHOK() {
  common::article::SupplierComparisonHost host;
  host.setControlsEnabled = [this](bool on) { BUTTONSET(on); };
  host.showCount = [this](long count) { TXT103->setText(QString::number(count)); };
  host.showProgress = [this](int percent) { m_bar->setValue(percent); };
  // m_running decides what PSHCANCEL() does, so the comparison has to report both its start and
  // its end here.
  host.setRunning = [this](bool on) { m_running = on; };
  // Handling events in the middle of the run is what lets a click on Beenden reach PSHCANCEL()
  // before compareSuppliers() returns.
  host.pumpEvents = [] { QApplication::processEvents(); };
  return common::article::compareSuppliers(context(), *m_probe, host, options(), common::texts::localNow(), m_counters);
}

void PREISVERGL_WND::PSHCANCEL() {
  if (m_running) {
    // During a run this is just a request: the window stays open, and it takes another call after
    // m_running has dropped to close it.
    context().cancel = true;
    return;
  }
  // Clears a request left by an earlier run, because the context outlives this window.
  context().cancel = false;
  // Set before done(), so that a close event arriving from here on passes closeEvent() instead of
  // being turned back. The result 2 differs from both QDialog::Accepted (1) and QDialog::Rejected
  // (0).
  m_ending = true;
  done(2);
}

void PREISVERGL_WND::closeEvent(QCloseEvent* event) {
  // Closing by the title bar takes the same path as the button: the event is refused and
  // PSHCANCEL() decides between cancelling the run and ending the dialog.
  if (!m_ending) {
    event->ignore();
    PSHCANCEL();
    return;
  }
  ui::DialogWindow::closeEvent(event);
}

void PREISVERGL_WND::PSHPROTOKOLL() {
  // Opens the file as it lies in the temp folder; nothing is computed again.
  common::CALLEXPLORER(context().prompter(), context(), (context().folders.temp / "Preisvergleich.CSV").string());
}

void PREISVERGL_WND::BUTTONSET(bool on) {
  // The element type is spelled out because the pointers have different classes and could not be
  // deduced to one type. Beenden is left out so that a run can still be stopped, and CHK4 and CHK5
  // because their state follows CHK1.
  for (QWidget* control : std::initializer_list<QWidget*>{m_list, m_ok, m_protocol, CHK1, CHK2, CHK3}) {
    control->setEnabled(on);
  }
}

void PREISVERGL_WND::BUTTONCLICK(const QString& name) {
  if (name == QLatin1String("CHK1")) {
    // Ticking CHK1 (list prices) leaves CHK4 ticked and CHK5 unticked, both free to change.
    // Unticking it sets both to ticked and locks them, as after SETUP().
    const bool list = CHK1->isChecked();
    CHK4->setChecked(true);
    CHK4->setEnabled(list);
    CHK5->setChecked(!list);
    CHK5->setEnabled(list);
  } else if (name == QLatin1String("CHK6") && CHK6->isChecked()) {
    common::DUMMY(context().prompter());
    CHK6->setChecked(false);
  }
}

void PREISVERGL_WND::LISTVIEWMOUSEBUTTONDOWN() {
  // OK is switched off first, so a click that leaves nothing marked also leaves it off;
  // SELEKTION() turns it on again when there are marks.
  m_ok->setEnabled(false);
  if (m_list->model()->rowCount() > 0 && m_list->selectionModel()->hasSelection()) SELEKTION();
}

void PREISVERGL_WND::SELEKTION() {
  std::vector<std::string> marked = markedSuppliers(*m_list);
  if (marked.empty()) return;
  // m_chosen is replaced only by a list with entries. After the move, marked must not be used any
  // more, so the count is read from m_chosen.
  m_chosen = std::move(marked);
  TXT102->setText(QString::number(m_chosen.size()));
  m_ok->setEnabled(true);
  // The count of the previous run does not belong to the new choice.
  TXT103->clear();
}

bool PREISVERGL_WND::eventFilter(QObject* watched, QEvent* event) {
  // The list's own handling selects the row first; the window looks at the result.
  if (m_list && watched == m_list->viewport() && event->type() == QEvent::MouseButtonRelease) {
    LISTVIEWMOUSEBUTTONDOWN();
  }
  // The event goes on to the base class, whose result is returned, so the list still receives the
  // release and the window's own filter keeps working.
  return ui::DialogWindow::eventFilter(watched, event);
}

}  // namespace viewer
