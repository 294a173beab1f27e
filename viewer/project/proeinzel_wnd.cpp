/*
 * Builds the form for entering one position at a time and hands its events to a ui::SingleEntry,
 * which works on the same controls in m_ui. Typing in SLE3 and SLE4, the buttons and the calls
 * coming back from other windows end in methods of m_single; the window adds the tables and the
 * calls to its owner. SETUP follows construction and prepares the tables. PSHSAVE then appends to
 * D_Server, the project table shared through the context, and calls the owner by name so that its
 * display follows.
 */
#include "viewer/project/proeinzel_wnd.h"

#include <QCloseEvent>
#include <QPlainTextEdit>

#include "common/project/entry_lookup.h"
#include "common/project/entry_tables.h"
#include "common/tables/table_objects.h"
#include "ui/form_fit.h"
#include "ui/icons.h"
#include "ui/method_call.h"
#include "ui/windows/entry_form.h"

namespace viewer {

namespace p = common::project;

PROEINZEL_WND::PROEINZEL_WND(QWidget* owner, common::Context& context, ui::SearchOpener openSearch)
    : ui::DialogWindow(owner, context, QStringLiteral("PROEINZEL_WND"), ui::FilterKind::EscOnly) {
  setWindowTitle(QStringLiteral("Projekt Leistunfsposition Einzelerfassung"));
  setHelpTopic(QStringLiteral("PROEINZEL"));
  setModal(true);
  buildControls();
  // The controls must exist by now, because SingleEntry receives m_ui. It is also created before
  // the connections below, whose handlers call m_single without testing it.
  m_single = std::make_unique<ui::SingleEntry>(*this, m_ui, std::move(openSearch));
  connect(m_ui.SLE3, &QLineEdit::textChanged, this, [this] { m_single->numberChanged(); });
  connect(m_ui.SLE4, &QLineEdit::textChanged, this, [this] { m_single->quantityChanged(); });
  connect(m_ui.PSHSAVE, &QPushButton::clicked, this, &PROEINZEL_WND::PSHSAVE);
  connect(m_ui.PSHSUCH, &QPushButton::clicked, this, &PROEINZEL_WND::PSHSUCH);
  connect(m_ui.PSHKAPITEL, &QPushButton::clicked, this, &PROEINZEL_WND::PSHKAPITEL);
  connect(m_cancel, &QPushButton::clicked, this, &PROEINZEL_WND::PSHCANCEL);
  setupLayout();
}

PROEINZEL_WND::~PROEINZEL_WND() = default;

void PROEINZEL_WND::buildControls() {
  ui::EntryForm b(this);
  setFixedSize(b.at(0, 0, 409, 141).size());
  m_cancel = b.image("PSHCANCEL", ui::RAUS(), "Beenden", "Fenster schliessen - beenden", 373, 110, 27, 25);
  m_ui.PSHKAPITEL = b.image("PSHKAPITEL", ui::PFAD(), "Kapitel", "Kapitel-Suche", 6, 24, 27, 25);
  m_ui.PSHSUCH = b.image("PSHSUCH", ui::SUCHE(), "Suchen", "Erweiterte Suche", 6, 55, 27, 25);
  m_format = b.label("TXT9", "Positionsnummer eingeben. Format : 010101 genau 6 Zeichen", 40, 24, 106, 31);
  m_ui.CHK10 = b.check("CHK10", "Pos / Scan", "manuelle Positionseingabe / markiert = Scanner", 146, 24, 54, 12);
  m_ui.CHK10->setEnabled(false);
  m_ui.SLE3 = b.digits("SLE3", 200, 24, 53, 12, 8);
  b.label("103", "Menge", 160, 37, 38, 10);
  m_ui.SLE4 = b.edit("SLE4", 200, 36, 40, 13, 8);
  m_ui.PSHSAVE = b.image("PSHSAVE", ui::SAFE(), "Speichern", "Position speichern", 260, 24, 26, 25);
  m_ui.PSHSAVE->setEnabled(false);
  m_ui.CHK2 = b.check("CHK2", "markiert = Lohn 2", nullptr, 300, 24, 93, 12);
  m_ui.CHK3 = b.check("CHK3", "markiert = MatZuschlag 2", nullptr, 300, 36, 100, 13);
  b.label("116", "aktuelles Projekt", 6, 7, 70, 10);
  m_project = b.shown("TXT101", 80, 6, 140, 12);
  m_ui.MLE1 = b.place(new QPlainTextEdit(this), "MLE1", 40, 61, 300, 49);
  m_ui.MLE1->setReadOnly(true);
  ui::paintShown(m_ui.MLE1);
  b.label("106", "Akt. Nummer", 346, 62, 54, 10);
  m_ui.TXT106 = b.shown("TXT106", 346, 73, 54, 13);
  b.label("105", "Bedienungshinweis", 6, 117, 72, 10);
  m_ui.TXT104 = b.shown("TXT104", 80, 116, 253, 19);
  ui::paintHint(m_ui.TXT104);
  m_ui.TXT104->setText(QStringLiteral("Leistungsposition erfassen"));
  for (QLineEdit* field : {m_ui.SLE3, m_ui.SLE4}) {
    field->setEnabled(true);
    ui::paintInput(field);
  }
  // Comes last, when the controls and captions it has to fit are in place.
  ui::fitFormToCaptions(*this);
}

bool PROEINZEL_WND::SETUP(const QString& projectName) {
  common::Context& c = context();
  m_project->setText(projectName);
  // The new limit is worked out from the field's present maxLength, so a second SETUP would start
  // from the result of the first.
  m_ui.SLE3->setMaxLength(p::numberFieldLimit(m_ui.SLE3->maxLength(), c.edition));
  // An empty hint leaves the six-character text from buildControls standing.
  if (const std::string hint = p::numberFormatHint(c.edition); !hint.empty()) m_format->setText(QString::fromStdString(hint));
  // Any result but Open ends the set-up. The project table is closed as well, so after false the
  // owner must not go on using the table it had open.
  if (p::openEntryTables(c.prompter(), c) != p::EntryTables::Open) {
    common::CLOSE_SERVER(c.prompter(), c.tables.D_Server);
    return false;
  }
  return true;
}

void PROEINZEL_WND::PSHSAVE() {
  common::Context& c = context();
  const std::optional<double> quantity = m_single->quantityToSave();
  if (!quantity) return;
  // Switched off before the append: an owner such as PROJ_WND processes events while it redraws,
  // and a further click in that time must not add the line again.
  m_ui.PSHSAVE->setEnabled(false);
  if (!common::SERVER_OK(c.tables.D_Server)) return;
  m_single->appendLine(*c.tables.D_Server, *quantity);
  ui::callIfPresent(parentWidget(), "REFRESHDATALISTVIEW");
  ui::callIfPresent(parentWidget(), "RECHNESUMME");
  // Runs after the owner's calls, so the form is prepared for the next position when list and
  // totals have been brought up to date.
  m_single->readyForNext();
}

void PROEINZEL_WND::PSHSUCH() { m_single->PSHSUCH(); }
void PROEINZEL_WND::PSHKAPITEL() { m_single->PSHKAPITEL(); }
void PROEINZEL_WND::UPDATE() { m_single->showPositionForQuantity(); }
// UPDATEPOSNR and LPOSANSLE are two names for one step; both stay because the windows that deliver
// a number call by name.
void PROEINZEL_WND::UPDATEPOSNR(const QString& number) { m_single->takeNumber(number); }
void PROEINZEL_WND::LPOSANSLE(const QString& number) { m_single->takeNumber(number); }
void PROEINZEL_WND::SETBUTTON() { m_single->searchClosed(); }
void PROEINZEL_WND::PSHKAPENABLE() { m_single->chaptersClosed(); }

// close() leads to closeEvent, so this button releases the tables just as the window's own close
// does.
void PROEINZEL_WND::PSHCANCEL() { close(); }

// Closes H_Server and VT_Server but leaves D_Server open, since the owner goes on working with the
// project table.
void PROEINZEL_WND::closeEvent(QCloseEvent* event) {
  common::Context& c = context();
  common::CLOSE_SERVER(c.prompter(), c.tables.H_Server);
  common::CLOSE_SERVER(c.prompter(), c.tables.VT_Server);
  ui::DialogWindow::closeEvent(event);
}

}  // namespace viewer
