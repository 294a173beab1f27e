/*
 * Shows article records in a form that either stays on one record or browses the whole table, as
 * SETUP decides from its arguments. UPDATE(recno) is the common path to the display: the check
 * boxes, leaving edit mode and the start all end in it. m_edit tells whether the fields are open
 * for input, m_recno keeps the record to return to, and CLEARCONTROL opens, locks or empties
 * fields by number ranges of their object names. The price, quotation and search windows are
 * opened with this window as owner.
 */
#include "viewer/article/mat_wnd.h"

#include <QCloseEvent>

#include "common/article/article_lookup.h"
#include "common/settings/registry.h"
#include "common/strings/text.h"
#include "common/tables/supplier_list.h"
#include "common/tables/table_fields.h"
#include "common/tables/table_objects.h"
#include "ui/form_fit.h"
#include "ui/method_call.h"
#include "viewer/article/ep_wnd.h"
#include "viewer/article/kupfer_wnd.h"
#include "viewer/search/matsuch_wnd.h"

namespace viewer {
namespace {

// The backgrounds of fields open for input and of locked ones.
void setOpenBackground(QWidget& control, bool open) {
  QPalette palette = control.palette();
  palette.setColor(QPalette::Base, open ? QColor(Qt::yellow) : QColor(Qt::white));
  control.setPalette(palette);
}

}  // namespace

MAT_WND::MAT_WND(QWidget* owner, common::Context& context)
    : ui::DialogWindow(owner, context, QStringLiteral("MAT_WND"), ui::FilterKind::EscAndEnter) {
  setWindowTitle(QStringLiteral("Materialanzeige"));
  setHelpTopic(QStringLiteral("Material"));
  setEnterHandler("PSHCR");
  setModal(true);
  buildControls();
  ui::fitFormToCaptions(*this);
  setupLayout();
  connectControls();
}

void MAT_WND::connectControls() {
  MatControls& c = m_ui;
  const std::pair<QPushButton*, void (MAT_WND::*)()> buttons[] = {
      {c.PSHCR, &MAT_WND::PSHCR},         {c.PSHSTART, &MAT_WND::PSHSTART},   {c.PSHBACK, &MAT_WND::PSHBACK},
      {c.PSHNEXT, &MAT_WND::PSHNEXT},     {c.PSHEND, &MAT_WND::PSHEND},       {c.PSHSUCH, &MAT_WND::PSHSUCH},
      {c.PSHKUPFER, &MAT_WND::PSHKUPFER}, {c.PSHPREIS, &MAT_WND::PSHPREIS},   {c.PSHEDIT, &MAT_WND::PSHEDIT},
      {c.PSHSAVE, &MAT_WND::PSHSAVE},     {c.PSHCANCEL, &MAT_WND::PSHCANCEL}, {c.PSHVERGLEICH, &MAT_WND::PSHVERGLEICH},
      {c.PSHSEND, &MAT_WND::PSHSEND},     {c.PSHINFO, &MAT_WND::PSHINFO},     {c.PSHURL, &MAT_WND::PSHURL},
      {c.PSHGRUPPE, &MAT_WND::PSHGRUPPE}, {c.PSHGOOGLE, &MAT_WND::PSHGOOGLE},
  };
  for (const auto& [button, handler] : buttons) connect(button, &QPushButton::clicked, this, handler);
  for (QCheckBox* box : {c.CHK1, c.CHK2, c.CHK3}) {
    connect(box, &QCheckBox::clicked, this, [this, box] { buttonClick(box); });
  }
  // SLE7 listens to textChanged, so text set by the program reaches EDITCHANGE too. The other
  // edits use textEdited, which only typing emits; filling them with a record therefore does not
  // count as editing.
  connect(c.SLE7, &QLineEdit::textChanged, this, [this] { EDITCHANGE(); });
  for (QLineEdit* edit : {c.SLE1, c.SLE2, c.SLE3, c.SLE4, c.SLE5, c.SLE6, c.SLE10, c.SLE11, c.SLE12, c.SLE13, c.SLE14,
                          c.SLE15, c.SLE16, c.SLE17}) {
    connect(edit, &QLineEdit::textEdited, this, [this, edit] { editedInEditMode(edit); });
  }
  for (QComboBox* list : {c.CMB1, c.CMB2, c.CMB3, c.CMB4, c.CMB5, c.CMB6, c.CMB7}) {
    connect(list, &QComboBox::activated, this, [this, list] { editedInEditMode(list); });
  }
  connect(c.CMB8, &QComboBox::activated, this, [this] { LISTBOXSELECT(); });
}

bool MAT_WND::SETUP(std::uint32_t recno, bool menuMode, bool transferButton) {
  common::Context& c = context();
  common::Prompter& p = c.prompter();
  MatControls& u = m_ui;
  if (!c.switches.billOfMaterial) {
    p.information("Daten", "keine Stückliste vorhanden !");
    return false;
  }
  m_menuMode = menuMode;
  u.PSHVERGLEICH->setVisible(m_menuMode);
  u.PSHSEND->setVisible(transferButton);
  u.CHK3->setChecked(c.settings.RohBezug);
  u.GRUEN16->hide();
  m_edit = true;
  fillCodeLists();
  CLEARCONTROL(1, 8, QStringLiteral("SLE"));
  CLEARCONTROL(10, 17, QStringLiteral("SLE"));
  CLEARCONTROL(1, 7, QStringLiteral("CMB"));

  // Menu mode overrides a given record number: record 57 is shown alone only when menuMode is
  // false, and record 0 leads to browsing in either case.
  m_oneRecord = !m_menuMode && recno != 0;
  if (m_oneRecord) {
    // With a single record there is nothing to browse, search or edit, so those controls
    // disappear.
    for (QWidget* hidden : std::initializer_list<QWidget*>{u.CMB8, u.PSHSUCH, u.PSHGRUPPE, u.PSHEDIT, u.PSHSAVE,
                                                           u.PSHSTART, u.PSHNEXT, u.PSHBACK, u.PSHEND}) {
      hidden->hide();
    }
    common::article::prepareReferenceOrders(p, c);
    UPDATE(recno);
    return true;
  }

  setWindowTitle(QStringLiteral("Materialanzeige"));
  u.TXT104->hide();
  // The steps below dereference A_Server, so a failed opening has to end SETUP here.
  if (!common::article::openArticleTables(p, c)) return false;
  fillSupplierBox();
  dbf::Table& table = *c.tables.A_Server;
  // A seek works on the active index order, so the order is set first. Wherever the seek leaves
  // the table becomes the start record.
  table.setOrder("INGHN");
  common::article::seekArticle(&table, GHKZ().toStdString());
  m_recno = table.recno();
  UPDATE(m_recno);
  // Reopens SLE7 for input without wiping what UPDATE has just put there.
  CLEARCONTROL(7, 7, QStringLiteral("SLE"), true, false);
  m_edit = false;
  return true;
}

void MAT_WND::fillSupplierBox() {
  common::Context& c = context();
  common::StartSupplier start{c.settings.StartGH};
  const std::vector<common::SupplierRow> suppliers = common::HOL_GHKZ(c, start);
  m_ui.CMB8->clear();
  for (std::size_t n = 0; n < suppliers.size(); ++n) {
    m_ui.CMB8->addItem(QString::fromStdString(suppliers[n].text), suppliers[n].place);
  }
  // Preselects the start supplier; an empty list has no valid index and is skipped.
  // setCurrentIndex does not emit activated, so LISTBOXSELECT does not run here.
  if (!suppliers.empty()) m_ui.CMB8->setCurrentIndex(static_cast<int>(common::startSupplierIndex(start, suppliers.size())));
}

void MAT_WND::buttonClick(QCheckBox* box) {
  common::Context& c = context();
  MatControls& u = m_ui;
  // The record is noted before anything changes, so the same one is shown again afterwards.
  // Without an open article table m_recno stands in.
  const std::uint32_t current = articles() ? articles()->recno() : m_recno;
  // With NoRoLiPr set, ticking CHK1 also ticks and unlocks CHK2; unticking CHK1 always clears and
  // locks it. setChecked emits no clicked signal, so the display is renewed just once.
  if (box == u.CHK1) {
    if (u.CHK1->isChecked() && c.settings.NoRoLiPr) {
      u.CHK2->setChecked(true);
      u.CHK2->setEnabled(true);
    } else if (!u.CHK1->isChecked()) {
      u.CHK2->setEnabled(false);
      u.CHK2->setChecked(false);
    }
    UPDATE(current);
    dbf::Table* table = articles();
    // The notice needs a supplier code of more than three characters and a record with RKZ "1": a
    // code like ABC stays quiet, ABCD brings it. It is tested on ticking as well as on unticking.
    if (table && common::len(common::alltrim(common::fieldText(*table, "GH_KZ"))) > 3 &&
        common::fieldText(*table, "RKZ") == "1") {
      c.prompter().information("Hnweis Rohstoff",
                               "Der rohstoffhaltige Artikel gehört zum Datenbestand eines Original-Großhändlers.\r\n"
                               "Es kann sein, dass in den Listenpreis bereits vom GH der Rohstoffzuschlag eingerechnet "
                               "wurde.\r\n"
                               "Damit ergibt sich dann eine doppelte Berechnung.\r\n"
                               "Beachten Sie dann nur den Preis ohne Rohstoffanteil.");
    }
  } else if (box == u.CHK2) {
    UPDATE(current);
  } else if (box == u.CHK3) {
    // The setting is changed in memory first, then stored in the registry, so that the owner's
    // BEZUGANAUS and the refresh of this window already find the new state.
    c.settings.RohBezug = u.CHK3->isChecked();
    common::SAVEREG_EINZELWERT(c, "HKCU", "", "RohBezug", c.settings.RohBezug ? "TRUE" : "FALSE");
    ui::callIfPresent(parentWidget(), "BEZUGANAUS");
    UPDATE(current);
  }
}

// Treats the controls named prefix plus number, from and to included. Names are compared whole, so
// SLE1 does not hit SLE10, and numbers without a control are skipped. Labels with the prefix TXT
// can only be emptied; open has no effect on them.
void MAT_WND::CLEARCONTROL(int from, int to, const QString& prefix, bool open, bool clear) {
  const QString kind = prefix.toUpper();
  for (int n = from; n <= to; ++n) {
    QWidget* control = nullptr;
    for (QWidget* child : findChildren<QWidget*>()) {
      if (child->objectName().compare(kind + QString::number(n), Qt::CaseInsensitive) == 0) control = child;
    }
    if (!control) continue;
    if (auto* text = qobject_cast<QLabel*>(control); text && kind == QLatin1String("TXT")) {
      if (clear) text->clear();
      continue;
    }
    auto* edit = qobject_cast<QLineEdit*>(control);
    if (clear) {
      if (edit) edit->clear();
      if (auto* list = qobject_cast<QComboBox*>(control)) list->setCurrentIndex(-1);
    }
    if (edit) {
      // Edits are locked as read-only, not disabled, so their text can still be selected and
      // copied. Other controls have no such state and are disabled.
      edit->setReadOnly(!open);
    } else {
      control->setEnabled(open);
    }
    setOpenBackground(*control, open);
  }
}

// Saving is off after either call, and editing comes on only in maintainer mode, whatever the
// argument says.
void MAT_WND::BUTTONSET(bool on) {
  MatControls& u = m_ui;
  u.PSHEDIT->setEnabled(on && context().settings.maintainerMode);
  u.PSHSAVE->setEnabled(false);
  for (QWidget* control : std::initializer_list<QWidget*>{u.PSHSUCH, u.PSHCANCEL, u.PSHSTART, u.PSHBACK, u.PSHNEXT,
                                                          u.PSHEND, u.PSHKUPFER, u.PSHPREIS, u.PSHVERGLEICH, u.CHK1}) {
    control->setEnabled(on);
  }
}

void MAT_WND::CLEAR() {
  CLEARCONTROL(101, 183, QStringLiteral("TXT"));
  CLEARCONTROL(1, 17, QStringLiteral("SLE"));
  CLEARCONTROL(1, 7, QStringLiteral("CMB"));
  // Has to follow the pass over 1 to 17, which includes SLE7, so that this field ends up empty and
  // open for input.
  CLEARCONTROL(7, 7, QStringLiteral("SLE"), true, true);
  m_ui.PSHEDIT->setEnabled(false);
  m_ui.PSHSAVE->setEnabled(false);
}

void MAT_WND::SETBUTTONPREISVERGLEICH() {
  // A price comparison takes at least two suppliers. With fewer the button keeps its state instead
  // of being switched off.
  if (m_ui.CMB8->count() > 1) m_ui.PSHVERGLEICH->setEnabled(true);
}

// Works in two stages: in edit mode it only ends the editing, and the window closes on the next
// call.
void MAT_WND::PSHCANCEL() {
  if (m_edit) {
    m_edit = false;
    // Loading the record again discards unsaved input. The calls below then lock the fields with
    // clear false, so the reloaded values stay visible, and reopen SLE7.
    UPDATE(m_recno);
    CLEARCONTROL(1, 7, QStringLiteral("SLE"), false, false);
    CLEARCONTROL(10, 17, QStringLiteral("SLE"), false, false);
    CLEARCONTROL(1, 7, QStringLiteral("CMB"), false, false);
    CLEARCONTROL(7, 7, QStringLiteral("SLE"), true, false);
    BUTTONSET(true);
    return;
  }
  // Only menu mode closes the global tables; otherwise they stay open when this window ends.
  if (m_menuMode) {
    common::closeGlobalTables(context().prompter(), context().tables);
  }
  SENDTOCHILDREN("PSHCANCEL");
  m_ended = true;
  done(QDialog::Rejected);
}

void MAT_WND::closeEvent(QCloseEvent* event) {
  // Closing the window ends it as "Beenden" does, the global tables of menu mode included.
  if (!m_ended) {
    event->ignore();
    // In edit mode this merely ends the editing; as the event is ignored, the window stays open.
    PSHCANCEL();
    return;
  }
  ui::DialogWindow::closeEvent(event);
}

void MAT_WND::PSHPREIS() {
  ui::execAfterSetup(std::make_unique<EP_WND>(this, context()), [](EP_WND& window) { return window.SETUP(); });
}

void MAT_WND::PSHKUPFER() {
  ui::execAfterSetup(std::make_unique<KUPFER_WND>(this, context()), [](KUPFER_WND& window) { return window.SETUP(); });
}

void MAT_WND::PSHSUCH() {
  // Locks browsing, price and cancel buttons before the search window appears, so they cannot move
  // the record or end this window meanwhile.
  BUTTONSET(false);
  ui::showAfterSetup(std::make_unique<MATSUCH_WND>(this, context()),
                     [&](MATSUCH_WND& window) { return window.SETUP(GHKZ()); });
}

}  // namespace viewer
