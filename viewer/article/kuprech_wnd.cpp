/*
 * Collects the inputs of a surcharge calculation, passes them as text to common::article::RECHNE
 * and shows the five results. Values arrive from three sides: SETUP and LISTBOXSELECT take them
 * from the settings, UPDATE from an article, and the user types them. Two flags steer this:
 * m_calculate holds back the automatic calculation until the start values are complete, and m_turn
 * marks changes made by the program, so that they do not discard the chosen article. Calculation
 * hangs on focus changes of the edits, not on each keystroke. Every way of ending runs through
 * PSHCANCEL, which closes the global tables.
 */
#include "viewer/article/kuprech_wnd.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QRegularExpressionValidator>
#include <memory>

#include "common/article/surcharge_calculator.h"
#include "common/strings/string_utils.h"
#include "common/strings/text.h"
#include "common/tables/table_objects.h"
#include "ui/dialog_units.h"
#include "ui/form_fit.h"
#include "ui/icons.h"
#include "ui/image_button.h"
#include "ui/windows/metnot_wnd.h"
#include "viewer/article/kabel_wnd.h"

namespace viewer {
namespace {

// Builds the controls of the form from dialog-unit positions. Each control gets the window as its
// Qt parent and is deleted with it, so a Form may be a short-lived local while the returned
// pointers stay valid as long as the window.
class Form {
 public:
  explicit Form(QWidget* window) : m_window(window) {}

  QLabel* text(const char* name, const QString& caption, int x, int y, int w, int h = 10) {
    auto* label = new QLabel(caption, m_window);
    label->setObjectName(name);
    label->setGeometry(ui::dialogUnits(x, y, w, h));
    label->setWordWrap(true);
    return label;
  }
  // A result is a text label with a sunken white frame, so it looks like a field but cannot take
  // focus or input.
  QLabel* result(const char* name, int x, int y, int w, int h = 12) {
    QLabel* shown = text(name, QString(), x, y, w, h);
    shown->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    shown->setFrameShape(QFrame::Panel);
    shown->setFrameShadow(QFrame::Sunken);
    shown->setStyleSheet(QStringLiteral("QLabel { background: white; padding: 0px 2px; }"));
    return shown;
  }
  QLineEdit* edit(const char* name, int x, int y, int limit, bool digitsOnly) {
    auto* field = new QLineEdit(m_window);
    field->setObjectName(name);
    field->setGeometry(ui::dialogUnits(x, y, 45, 12));
    // The limit also cuts text set by the program, whereas the validator below checks only what
    // the user enters. Values passed to setText therefore have to fit the limit.
    field->setMaxLength(limit);
    field->setAlignment(Qt::AlignRight);
    field->setStyleSheet(QStringLiteral("QLineEdit { background: yellow; }"));
    if (digitsOnly) field->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), field));
    return field;
  }
  QGroupBox* group(const char* name, const QString& caption, int x, int y, int w, int h) {
    auto* box = new QGroupBox(caption, m_window);
    box->setObjectName(name);
    box->setGeometry(ui::dialogUnits(x, y, w, h));
    return box;
  }

 private:
  QWidget* m_window;
};

QString q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

KUPRECH_WND::KUPRECH_WND(QWidget* owner, common::Context& context)
    : ui::DialogWindow(owner, context, QStringLiteral("KUPRECH_WND"), ui::FilterKind::EscOnly) {
  setWindowTitle(QStringLiteral("Rohstoff-Zuschlag-Berechnung"));
  setHelpTopic(QStringLiteral("Kupferberechnung"));
  setModal(true);
  buildControls();
  ui::fitFormToCaptions(*this);
  setupLayout();
  connect(m_search, &QPushButton::clicked, this, &KUPRECH_WND::PSHSUCH);
  connect(m_internet, &QPushButton::clicked, this, &KUPRECH_WND::PSHINTER);
  connect(m_calculateButton, &QPushButton::clicked, this, &KUPRECH_WND::RECHNE);
  connect(m_cancel, &QPushButton::clicked, this, &KUPRECH_WND::PSHCANCEL);
  connect(m_kind, &QComboBox::activated, this, [this] { LISTBOXSELECT(); });
  connect(m_procurement, &QCheckBox::clicked, this, [this] {
    m_percentage->setEnabled(m_procurement->isChecked());
    // The explicit call is needed although leaving an edit calculates too: that focus change comes
    // with the mouse press, before the box has toggled, and would still use the old state.
    if (m_calculate) RECHNE();
  });
  // textChanged also fires for setText, so program changes to weight and price unit arrive here as
  // well. That is why SETUP and PSHSUCH set m_turn around them.
  connect(m_weight, &QLineEdit::textChanged, this, [this] {
    articleValueChanged("Sie haben das Rohstoffgewicht geändert. Der gewählte Artikel wurde gelöscht, da die aktuellen "
                        "Werte nicht den Werten des gewählten Artikels entsprechen.");
  });
  connect(m_priceUnit, &QLineEdit::textChanged, this, [this] {
    articleValueChanged("Sie haben die Preiseinheit geändert. Der gewählte Artikel wurde gelöscht, da die aktuellen "
                        "Werte nicht den Werten des gewählten Artikels entsprechen.");
  });
  // Only these six input fields are watched; eventFilter turns their focus changes into
  // calculations. They must exist by now, so buildControls runs first.
  for (QLineEdit* edit : {m_basis, m_quotation, m_percentage, m_weight, m_priceUnit, m_needed}) {
    edit->installEventFilter(this);
  }
}

void KUPRECH_WND::buildControls() {
  setFixedSize(ui::dialogUnits(0, 0, 333, 297).size());
  Form f(this);
  f.group("149", QStringLiteral("Nur mit eingelesenen QOR-Daten"), 6, 4, 321, 58);
  f.text("133", QStringLiteral("im Datenpaket vorhandene Rohstoffart für die Suche auswählen"), 12, 14, 200);
  m_kind = new QComboBox(this);
  m_kind->setObjectName("100");
  m_kind->setGeometry(ui::dialogUnits(214, 13, 40, 12));
  m_search = new QPushButton(QStringLiteral("Artikelsuche"), this);
  m_search->setObjectName("PSHSUCH");
  m_search->setGeometry(ui::dialogUnits(262, 13, 58, 12));
  // Stays off until SETUP has found at least one article record to search.
  m_search->setEnabled(false);
  f.text("131", QStringLiteral("ausgewählter Artikel"), 12, 30, 80);
  m_article = f.text("145", QString(), 100, 28, 207, 25);

  f.group("150", QStringLiteral("Rohstoffkosten"), 6, 64, 321, 148);
  // Lays out the three captions of one line: name, unit and hint. They sit one unit below y to
  // line up with the text inside the field at y, for example at 75 for the basis field at 74. The
  // literals are UTF-8 because of the euro sign and umlauts.
  const auto row = [&f](const char* label, const char* unit, const char* hint, const char* labelName,
                        const char* unitName, const char* hintName, int y) {
    f.text(labelName, QString::fromUtf8(label), 12, y + 1, 100);
    f.text(unitName, QString::fromUtf8(unit), 162, y + 1, 40);
    f.text(hintName, QString::fromUtf8(hint), 204, y + 1, 118);
  };
  row("Rohstoffbasis des Artikels", "€/100kg", "eingerechnet im GH-Katalogpreis", "116", "114", "123", 74);
  m_basis = f.edit("102", 114, 74, 4, true);
  row("Rohstoff-Tagesnotiz", "€/100kg", "tagesaktueller Rohstoffpreis", "111", "115", "124", 88);
  m_quotation = f.edit("103", 114, 88, 7, false);
  m_internet = new QPushButton(QStringLiteral("Internet"), this);
  m_internet->setObjectName("PSHINTER");
  m_internet->setGeometry(ui::dialogUnits(12, 101, 40, 12));
  m_percentage = f.edit("105", 114, 102, 2, true);
  m_percentage->setEnabled(false);
  m_procurement = new QCheckBox(QStringLiteral("% Beschaffungskosten rechnen"), this);
  m_procurement->setObjectName("104");
  m_procurement->setGeometry(ui::dialogUnits(162, 102, 40, 12));
  f.text("126", QStringLiteral("Hersteller-Beschaffungskosten von Tagesnotiz"), 204, 103, 118);
  row("Differenz", "€/100kg", "berechnete Differenz", "117", "119", "127", 118);
  m_difference = f.result("140", 114, 118, 45);
  f.text("134", QStringLiteral("Kosten pro Kilo / Gramm"), 12, 133, 100);
  m_perKilo = f.result("146", 114, 132, 45);
  f.text("135", QStringLiteral("€/kg"), 162, 133, 20);
  m_perGram = f.result("147", 184, 132, 60);
  f.text("144", QStringLiteral("€/g"), 246, 133, 20);
  row("Gewicht pro Preiseinheit", "Gramm", "Anteil Rohstoff im Artikel", "113", "118", "128", 148);
  m_weight = f.edit("106", 114, 148, 8, true);
  row("Preiseinheit", "m/Stck", "Länge / Menge in ganzen Einheiten", "120", "121", "129", 162);
  m_priceUnit = f.edit("107", 114, 162, 8, true);
  row("Rohstoffkosten", "€", "zusätzliche Kosten pro Preiseinheit", "125", "122", "130", 178);
  m_perPriceUnit = f.result("141", 114, 178, 45);

  f.group("151", QStringLiteral("Rohstoffzuschlag"), 6, 214, 321, 56);
  row("Verpackungsmenge", "m/Stck", "Länge / Menge in ganzen Einheiten", "153", "156", "155", 224);
  m_packing = f.result("154", 114, 224, 45);
  row("benötigte Länge/Menge", "m/Stck", "Länge / Menge in ganzen Einheiten", "136", "137", "138", 238);
  m_needed = f.edit("108", 114, 238, 8, true);
  row("Rohstoffkosten", "€", "zusätzliche Kosten zum Katalogpreis", "142", "139", "143", 252);
  m_forNeeded = f.result("148", 114, 252, 45);

  f.text("112",
         QStringLiteral("Eine Änderung der Rohstoff-Tagesnotiz in diesem Fenster wirkt sich NICHT global auf die gesamte "
                        "Rohstoff-Berechnung aus."),
         6, 272, 250, 14);
  QLabel* hint = f.text("132", QStringLiteral("Der Wechsel des Eingabefeldes per Maus oder ENTER startet die Berechnung"),
                        6, 286, 250);
  hint->setStyleSheet(QStringLiteral("QLabel { color: red; }"));
  m_calculateButton = new QPushButton(QStringLiteral("Rechne"), this);
  m_calculateButton->setObjectName("PSHRECHNE");
  m_calculateButton->setGeometry(ui::dialogUnits(262, 272, 30, 14));
  m_cancel = ui::imageButton(this, "PSHCANCEL", ui::RAUS(), QStringLiteral("Beenden"),
                             QStringLiteral("Fenster schließen - beenden"), false);
  m_cancel->setIconSize(QSize(16, 16));
  m_cancel->setGeometry(ui::dialogUnits(296, 270, 27, 24));
}

// Brackets the filling with both flags: m_calculate stays off until all start values are in, and
// m_turn stays on to the end, so no step here counts as an edit by the user.
bool KUPRECH_WND::SETUP() {
  common::Context& c = context();
  const common::RawMaterials& raw = c.settings.rawMaterials;
  m_calculate = false;
  m_turn = true;
  m_procurement->setChecked(true);
  m_kind->clear();
  for (std::size_t n = 0; n < raw.basis.size(); ++n) {
    // Rows without a kind are skipped, so the box position can differ from the row. The item data
    // keeps the row counted from 1: if row 2 is empty, row 3 stands at position 1 with data "3",
    // and LISTBOXSELECT turns that into index 2.
    if (!raw.basis[n].kind.empty()) m_kind->addItem(q(raw.basis[n].kind), QString::number(n + 1));
  }
  m_kind->setCurrentIndex(m_kind->count() > 0 ? 0 : -1);
  m_basis->setText(q(common::alltrim(raw.basis[0].basis)));
  m_quotation->setText(q(common::trimmedNumberText(raw.quotations[0].quotation)));
  m_priceUnit->setText(QStringLiteral("100"));
  m_percentage->setText(QStringLiteral("1"));
  m_needed->setText(QStringLiteral("1"));
  m_calculate = true;
  if (m_kind->count() == 0) m_kind->setEnabled(false);
  // The article table is opened only to see whether it has records, which decides on the search
  // button, and is closed again right away. A table that fails to open just leaves the button off.
  c.tables.A_Server = common::OPEN_SERVER(c.prompter(), c, c.folders.data / "ELDANORM.DBF");
  if (common::SERVER_OK(c.tables.A_Server) && c.tables.A_Server->recordCount() > 0) m_search->setEnabled(true);
  common::CLOSE_SERVER(c.prompter(), c.tables.A_Server);
  m_turn = false;
  return true;
}

// The inputs go over as the plain text of the fields, with no parsing here. The call below needs
// its full qualification, since the member of the same name would hide the function. Only labels
// are written, so a calculation never triggers another change of an input.
void KUPRECH_WND::RECHNE() {
  common::article::SurchargeInput in;
  in.basis = m_basis->text().toStdString();
  in.quotation = m_quotation->text().toStdString();
  in.percentage = m_percentage->text().toStdString();
  in.procurement = m_procurement->isChecked();
  in.weight = m_weight->text().toStdString();
  in.priceUnit = m_priceUnit->text().toStdString();
  in.needed = m_needed->text().toStdString();
  const common::article::SurchargeResult out = common::article::RECHNE(in);
  m_difference->setText(q(out.difference));
  m_perKilo->setText(q(out.perKilo));
  m_perGram->setText(q(out.perGram));
  m_perPriceUnit->setText(q(out.perPriceUnit));
  m_forNeeded->setText(q(out.forNeeded));
}

// Expects m_turn to be set, as PSHSUCH does while the article list is open. Otherwise setting
// weight or price unit would count as an edit by the user, drop the previous article and show the
// notice.
void KUPRECH_WND::UPDATE(const QString& text, const QString& weight, const QString& priceUnit, const QString& basis,
                         const QString& packing) {
  m_basis->setText(basis);
  m_weight->setText(weight);
  m_priceUnit->setText(priceUnit);
  // The needed quantity starts at one whole price unit: an article priced per 100 puts 100 in both
  // fields.
  m_needed->setText(priceUnit);
  m_article->setText(text);
  m_packing->setText(packing);
}

void KUPRECH_WND::LISTBOXSELECT() {
  const int row = m_kind->currentData().toInt() - 1;
  const common::RawMaterials& raw = context().settings.rawMaterials;
  // An empty box yields no item data, which converts to 0 and makes row -1; the fields then keep
  // their values.
  if (row < 0 || row >= static_cast<int>(raw.basis.size())) return;
  m_basis->setText(q(common::alltrim(raw.basis[static_cast<std::size_t>(row)].basis)));
  m_quotation->setText(q(common::trimmedNumberText(raw.quotations[static_cast<std::size_t>(row)].quotation)));
  // Choosing from the box need not move the focus of an edit, so the results are renewed here.
  if (m_calculate) RECHNE();
}

// Drops the article name once weight or price unit no longer match it. Changes under m_turn are
// exempt. The label is cleared before the message, so the notice appears once per article: the
// first changed digit brings it, and further typing finds the label empty.
void KUPRECH_WND::articleValueChanged(const char* notice) {
  if (m_turn || m_article->text().isEmpty()) return;
  m_article->clear();
  context().prompter().information("Hinweis", notice);
}

void KUPRECH_WND::PSHSUCH() {
  m_search->setEnabled(false);
  // Set before the list opens, because a double click there calls UPDATE on this window while the
  // list is still running.
  m_turn = true;
  const QString row = m_kind->currentData().toString();
  ui::execAfterSetup(std::make_unique<KABEL_WND>(this, context()), [&](KABEL_WND& w) { return w.SETUP(row); });
  m_needed->setFocus();
  // The focus change above calculates only if the field did not already have the focus, so the new
  // article values are calculated explicitly. m_turn is released only after that.
  if (m_calculate) RECHNE();
  m_turn = false;
  m_search->setEnabled(true);
}

void KUPRECH_WND::PSHINTER() {
  ui::execAfterSetup(std::make_unique<ui::METNOT_WND>(this, context()), [](ui::METNOT_WND& w) { return w.SETUP(); });
  // The cursor goes to the quotation so that the figure looked up can be entered directly.
  m_quotation->setFocus();
}

void KUPRECH_WND::PSHCANCEL() {
  common::closeGlobalTables(context().prompter(), context().tables);
  // Has to be set before done, which may deliver a close event itself; closeEvent would otherwise
  // send it back here.
  m_ended = true;
  done(QDialog::Rejected);
}

bool KUPRECH_WND::eventFilter(QObject* watched, QEvent* event) {
  if ((event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) && m_calculate &&
      qobject_cast<QLineEdit*>(watched)) {
    // Both leaving and entering an edit calculate, so a move from weight to price unit runs this
    // twice with the same input. The event still goes on to the base class, as the field needs it
    // for its cursor.
    RECHNE();
  }
  return ui::DialogWindow::eventFilter(watched, event);
}

void KUPRECH_WND::keyPressEvent(QKeyEvent* event) {
  // Enter moves on like Tab; the focus change calculates.
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier) {
    // Returning here also keeps Enter from QDialog, which would press a default button instead of
    // moving on.
    focusNextChild();
    event->accept();
    return;
  }
  ui::DialogWindow::keyPressEvent(event);
}

void KUPRECH_WND::closeEvent(QCloseEvent* event) {
  if (!m_ended) {
    // The first close request is refused and replaced by PSHCANCEL, so the global tables are
    // closed on this way too. With m_ended set, later close events pass.
    event->ignore();
    PSHCANCEL();
    return;
  }
  ui::DialogWindow::closeEvent(event);
}

}  // namespace viewer
