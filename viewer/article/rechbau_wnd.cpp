/*
 * Takes a percentage and a direction, turns them into a factor and runs the recalculation of the
 * construction times with it. SETUP() has to succeed first: it fills the suppliers, counts the
 * records and brings OK and the factor field into line through EDITCHANGE(). PSHOK() asks for
 * confirmation, sets m_turn for the length of the run and reports how it ended. BarProgress
 * handles window events at each step, which is how PSHCANCEL() can raise the cancel flag in the
 * shared context during the run.
 */
#include "viewer/article/rechbau_wnd.h"

#include <QApplication>
#include <QGroupBox>
#include <QSignalBlocker>
#include <algorithm>
#include <filesystem>

#include "common/article/construction_time_recalculation.h"
#include "common/programs/outside_programs.h"
#include "common/tables/supplier_list.h"
#include "common/tables/table_objects.h"
#include "common/texts/text_save.h"
#include "ui/dialog_units.h"
#include "ui/fixed_form.h"
#include "ui/form_fit.h"
#include "ui/icons.h"
#include "ui/image_button.h"
#include "ui/window_position.h"

namespace viewer {
namespace {

namespace article = common::article;

QLabel* label(QWidget* parent, const char* name, const QString& text, const QRect& place) {
  auto* caption = new QLabel(text, parent);
  caption->setObjectName(name);
  caption->setGeometry(place);
  return caption;
}

QLabel* shown(QWidget* parent, const char* name, const QRect& place) {
  QLabel* text = label(parent, name, QString(), place);
  text->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  text->setFrameShape(QFrame::Panel);
  text->setFrameShadow(QFrame::Sunken);
  text->setStyleSheet(QStringLiteral("QLabel { background: white; padding: 0px 2px; }"));
  return text;
}

}  // namespace

// The run's progress on bar 106, with the window events between.
class RECHBAU_WND::BarProgress final : public common::Progress {
 public:
  // The bar is borrowed from the window and has to outlive this object, which PSHOK() keeps on its
  // stack.
  explicit BarProgress(QProgressBar* bar) : m_bar(bar) {}
  // The total is ignored and the range fixed at 1 to 100, so positions are expected as
  // percentages.
  void start(long, const std::string&) override { m_bar->setRange(1, 100); }
  void setPosition(long done) override {
    // QProgressBar ignores a value outside its range, so a position of 0 is raised to 1; 40 stays
    // 40.
    m_bar->setValue(static_cast<int>(std::max<long>(1, done)));
    // Keeps the window alive during the run and lets a click on Beenden or Esc through to
    // PSHCANCEL().
    QApplication::processEvents();
  }
  void setText(const std::string&) override {}
  // The bar has no cancel state of its own; a stop is requested through the cancel flag of the
  // context, which PSHCANCEL() sets.
  bool cancelled() const override { return false; }
  void finish() override {}

 private:
  QProgressBar* m_bar;
};

RECHBAU_WND::RECHBAU_WND(QWidget* owner, common::Context& context)
    : ui::DialogWindow(owner, context, QStringLiteral("RechBau_wnd"), ui::FilterKind::EscOnly),
      m_clock(common::texts::localNow) {
  setWindowTitle(QStringLiteral("Bauzeit aller Artikel neu berechnen"));
  setHelpTopic(QStringLiteral("Bauzeit"));
  setModal(true);
  setWindowModality(Qt::ApplicationModal);
  // CustomizeWindowHint turns off the default title bar buttons; the title is asked for again and
  // the close button masked out, so that the window is left through Beenden or Esc.
  setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint) & ~Qt::WindowCloseButtonHint);
  buildControls();
  ui::fitFormToCaptions(*this);
  setupLayout();
  ui::centreOnScreen(*this);
}

void RECHBAU_WND::buildControls() {
  label(this, "105", QStringLiteral("Artikel-Lieferant (z.Zt. keine Funktion)"), ui::dialogUnits(6, 6, 140, 10));
  m_suppliers = new QComboBox(this);
  m_suppliers->setObjectName("100");
  m_suppliers->setGeometry(ui::dialogUnits(6, 17, 261, 14));
  label(this, "108", QStringLiteral("Prozentsatz 0,001 bis 14,999"), ui::dialogUnits(6, 40, 100, 10));
  m_percent = new ui::SLEBETRAG(this);
  m_percent->setObjectName("107");
  // Six characters are just enough for the upper limit "14.999" that EDITCHANGE() writes.
  m_percent->setMaxLength(6);
  m_percent->setAlignment(Qt::AlignRight);
  m_percent->setStyleSheet(QStringLiteral("QLineEdit { background: yellow; }"));
  m_percent->setGeometry(ui::dialogUnits(110, 38, 40, 12));
  label(this, "112", QStringLiteral("aus 1 Minute wird"), ui::dialogUnits(6, 56, 100, 10));
  m_factor = shown(this, "113", ui::dialogUnits(110, 54, 40, 12));
  auto* group = new QGroupBox(QStringLiteral("Berechnungsmodus"), this);
  group->setObjectName("111");
  group->setGeometry(ui::dialogUnits(170, 36, 97, 36));
  m_surcharge = new QRadioButton(QStringLiteral("Zuschlag"), group);
  m_surcharge->setObjectName("109");
  // The radio buttons are children of the group, so their places count from its corner: (6, 10) in
  // a group at (170, 36) is (176, 46) in the form. The common parent also makes them exclude each
  // other.
  m_surcharge->setGeometry(ui::dialogUnits(6, 10, 80, 10));
  m_discount = new QRadioButton(QStringLiteral("Abschlag"), group);
  m_discount->setObjectName("110");
  m_discount->setGeometry(ui::dialogUnits(6, 22, 80, 10));
  label(this, "104", QStringLiteral("zu berechnende Sätze"), ui::dialogUnits(6, 74, 100, 10));
  m_count = shown(this, "103", ui::dialogUnits(110, 72, 40, 12));
  m_bar = new QProgressBar(this);
  m_bar->setObjectName("106");
  m_bar->setRange(1, 100);
  m_bar->setTextVisible(false);
  m_bar->setGeometry(ui::dialogUnits(6, 90, 261, 10));
  m_ok = ui::imageButton(this, QStringLiteral("102"), ui::OK(), QStringLiteral("OK"), QString());
  m_ok->setGeometry(ui::dialogUnits(146, 106, 55, 16));
  // Without a percentage there is nothing to compute; EDITCHANGE() enables OK for a value other
  // than 0.
  m_ok->setEnabled(false);
  m_cancel = ui::imageButton(this, QStringLiteral("101"), ui::RAUS(), QStringLiteral("Beenden"),
                             QStringLiteral("Fenster schließen - Beenden"));
  m_cancel->setGeometry(ui::dialogUnits(212, 106, 55, 16));
  ui::fitFixedForm(*this, {m_ok, m_cancel}, ui::dialogUnits(0, 0, 273, 128).size());
  connect(m_percent, &QLineEdit::textChanged, this, &RECHBAU_WND::EDITCHANGE);
  // A change of direction alters the factor without touching the text, so the radio buttons call
  // EDITCHANGE() too and then give the focus back to the percentage.
  for (QRadioButton* radio : {m_surcharge, m_discount}) {
    connect(radio, &QRadioButton::clicked, this, [this] {
      EDITCHANGE();
      m_percent->setFocus();
    });
  }
  connect(m_ok, &QPushButton::clicked, this, &RECHBAU_WND::PSHOK);
  connect(m_cancel, &QPushButton::clicked, this, &RECHBAU_WND::PSHCANCEL);
}

bool RECHBAU_WND::SETUP() {
  common::Context& c = context();
  common::StartSupplier start{c.settings.StartGH};
  const std::vector<common::SupplierRow> suppliers = common::HOL_GHKZ(c, start);
  for (const common::SupplierRow& row : suppliers) m_suppliers->addItem(QString::fromStdString(row.text));
  // An empty list has no entry to preselect, so the index is not asked for.
  if (!suppliers.empty()) {
    m_suppliers->setCurrentIndex(static_cast<int>(common::startSupplierIndex(start, suppliers.size())));
  }
  const std::optional<long> count = article::constructionTimeCount(c.prompter(), c);
  // No count and a count of 0 are different cases: the first returns without a box from this
  // method, the second tells the user that no times have been read in.
  if (!count) return false;
  m_count->setText(QString::number(*count));
  if (*count == 0) {
    c.prompter().information("Daten", "Bauzeiten wurden noch nicht eingelesen !");
    return false;
  }
  m_surcharge->setChecked(true);
  // setChecked() emits no clicked(), so the first evaluation has to be called by hand, after the
  // direction is set because the factor depends on it.
  EDITCHANGE();
  m_percent->setFocus();
  return true;
}

void RECHBAU_WND::EDITCHANGE() {
  const article::PercentInput input = article::percentInput(m_percent->text().toStdString(), m_surcharge->isChecked());
  if (input.clipped) {
    // setText() would emit textChanged() and call this method again from within itself; the
    // blocker holds that back until the end of the block. The percentage used below is already in
    // input.
    const QSignalBlocker quiet(m_percent);
    m_percent->setText(QStringLiteral("14.999"));
  }
  // Events are handled during a run, so the user can still type; the test keeps such a change from
  // enabling OK and starting a second run. The shown factor follows the input all the same.
  if (!m_turn) m_ok->setEnabled(input.percent != 0);
  m_factor->setText(QString::fromStdString(input.factorShown));
}

void RECHBAU_WND::PSHOK() {
  common::Context& c = context();
  const bool surcharge = m_surcharge->isChecked();
  // The factor is fixed before the question, so the user confirms the very value the run uses, and
  // later changes in the fields do not reach it.
  const double factor = article::recalculationFactor(article::percentInput(m_percent->text().toStdString(), surcharge).percent,
                                                     surcharge);
  if (!c.prompter().question("Wichtige Anfrage !", article::recalculationQuestion(factor))) return;
  m_ok->setEnabled(false);
  // Set only after the user has agreed; until it is reset, PSHCANCEL() asks the run to stop
  // instead of closing the tables it works on.
  m_turn = true;
  BarProgress progress(m_bar);
  // The clock is read once, before the run begins, so the time handed over is that of the start.
  const article::Recalculation run = article::recalculateConstructionTimes(c.prompter(), c, factor, progress, m_clock());
  // Reset before the boxes and the log, so that Beenden closes the window again from here on.
  m_turn = false;
  if (run.end == article::RecalculationEnd::NotStarted) return;
  // Only a run through the whole table is reported as done; after a cancel or a refused lock the user
  // has just answered for it.
  if (run.end == article::RecalculationEnd::Completed) c.prompter().information("Hinweis", "Berechnung ist erfolgt.");
  if (run.end == article::RecalculationEnd::WriteFailed) c.prompter().error("Fehler", "Daten konnten nicht gespeichert werden !");
  // The log is opened after a cancelled or failed run as well, provided the file is there.
  if (std::filesystem::exists(run.log)) common::CALLEXPLORER(c.prompter(), c, run.log.string());
  m_ok->setEnabled(true);
}

void RECHBAU_WND::PSHCANCEL() {
  common::Context& c = context();
  if (m_turn) {
    c.cancel = true;
    return;
  }
  // Reached only when no run is active, so no recalculation loses its tables in the middle.
  common::closeGlobalTables(c.prompter(), c.tables);
  // done() and not reject(), which is overridden to call this method again.
  done(QDialog::Rejected);
}

// Sends Esc, which QDialog turns into reject(), through the same test for a running recalculation
// as the button.
void RECHBAU_WND::reject() { PSHCANCEL(); }

}  // namespace viewer
