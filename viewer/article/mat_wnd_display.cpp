// UPDATE: one article record into the controls, computed by common/article/article_display.h.
#include <QApplication>

#include "common/article/article_lookup.h"
#include "common/strings/text.h"
#include "common/tables/table_objects.h"
#include "platform/file_lookup.h"
#include "viewer/article/mat_wnd.h"

namespace viewer {
namespace {

// Brings one article record onto the form. UPDATE positions the shared article table, reads the
// record, looks up its raw-material record and has the prices computed; showArticle then writes
// the result into the controls. The construction time follows, because it is looked up with the
// numbers just written. Last come the buttons and an open comparison window. Searches, browsing
// and saving all end in UPDATE, which also ends the edit mode.
QString q(const std::string& text) { return QString::fromStdString(text); }

// findData answers -1 for an unknown code, which leaves the box without a selection instead of
// keeping the previous article's.
void selectCode(QComboBox* list, const std::string& code) { list->setCurrentIndex(list->findData(q(code))); }

}  // namespace

// Null while the table is not open, so callers test the result. The pointer is borrowed from the
// context.
dbf::Table* MAT_WND::articles() const {
  const common::TableObject& table = context().tables.A_Server;
  return common::SERVER_OK(table) ? table.get() : nullptr;
}

bool MAT_WND::UPDATE(uint recno, bool keepButtonsOff) {
  common::Context& c = context();
  setWindowTitle(QStringLiteral("Materialanzeige > Satz %1").arg(recno));
  dbf::Table* table = articles();
  // Moves the global table itself; PRUEFPOS and PSHSAVE later rely on this position.
  if (table) table->goTo(recno);
  m_recno = recno;

  common::article::ArticleDisplay shown;
  // Reset first, so that an article without raw material does not keep the record number of the
  // previous one, which PSHSAVE would pass on.
  m_rawRecno = 0;
  if (table && !table->eof()) {
    const common::article::ArticleRecord article = common::article::readArticleRecord(*table);
    const auto raw = common::article::findRawMaterial(
        common::SERVER_OK(c.tables.Z_Server) ? c.tables.Z_Server.get() : nullptr, article);
    if (raw) m_rawRecno = raw->recno;
    const common::article::DisplayOptions options{m_ui.CHK1->isChecked(), m_ui.CHK2->isChecked(), c.settings.RohBezug,
                                                  c.settings.Nachkomma};
    shown = common::article::computeArticleDisplay(article, raw, c.settings.rawMaterials, options);
  }
  // Without a table or past its end, shown is still empty here and blanks the fields.
  showArticle(shown);
  if (shown.gtinVerdict.beep) QApplication::beep();
  if (table && !table->eof()) {
    showConstructionTime();
  } else {
    m_ui.TXT155->clear();
  }

  BUTTONSET(false);
  if (!keepButtonsOff) BUTTONSET(true);
  // An open comparison window follows to the new article, and its button stays off while it is
  // open.
  if (GETCHILD(QStringLiteral("Vergl_wnd"))) {
    m_ui.PSHVERGLEICH->setEnabled(false);
    SENDCHILD(QStringLiteral("Vergl_wnd"), "UPDATE", QStringList{m_ui.SLE7->text(), m_ui.SLE8->text()});
  } else {
    SETBUTTONPREISVERGLEICH();
  }
  // Ends the state showArticle switched on. Until here EDITCHANGE and LISTBOXSELECT return at
  // once.
  m_edit = false;
  return true;
}

void MAT_WND::showArticle(const common::article::ArticleDisplay& shown) {
  MatControls& u = m_ui;
  for (QLabel* currency : u.currency) currency->setText(q(shown.currency));

  u.PSHGRUPPE->setEnabled(false);
  u.TXT104->setText(q(shown.supplier));
  // An empty article leaves the supplier box alone, so the chosen supplier remains for the next
  // search.
  if (!common::alltrim(shown.supplier).empty()) {
    for (int n = 0; n < u.CMB8->count(); ++n) {
      // Compares the untrimmed code with four characters of the row, as GHKZ cuts them. A
      // three-letter code matches only with its trailing blank.
      if (u.CMB8->itemText(n).left(4) == q(shown.supplier)) {
        u.CMB8->setCurrentIndex(n);
        break;
      }
    }
  }
  const bool groups = platform::fileExists(platform::findPath(context().folders.data / "ARTGRUP.DBF"));
  u.PSHGRUPPE->setEnabled(groups && u.TXT104->text().trimmed() == QLatin1String("DXL"));

  m_edit = true;  // the program's own write into the number edit starts no search
  u.SLE7->setText(q(shown.wholesalerNumber));
  u.TXT103->setText(q(shown.manufacturerNumber));
  u.SLE1->setText(q(shown.BZ1));
  u.SLE2->setText(q(shown.BZ2));
  u.SLE3->setText(q(shown.TYP));
  u.SLE4->setText(q(shown.HNAME));
  u.SLE5->setText(q(shown.packingQuantity));

  u.PSHGOOGLE->setEnabled(shown.gtinVerdict.valid);
  u.SLE8->setText(q(shown.gtin));
  u.TXT60->setText(q(shown.gtinVerdict.text));

  selectCode(u.CMB2, shown.quantityUnit);
  selectCode(u.CMB1, shown.packingKind);
  u.PSHINFO->setEnabled(shown.hasDescription);
  u.PSHURL->setEnabled(shown.hasUrl);

  u.TXT119->setText(q(shown.priceKind));
  u.SLE6->setText(q(shown.price));
  u.TXT124->setText(q(shown.maintenanceDate));
  u.TXT121->setText(q(shown.discountPercent));
  u.GRUEN16->setVisible(shown.ownPrice);
  u.TXT122->setText(q(shown.discountAmount));
  u.TXT123->setText(q(shown.priceDate));
  // Without a known price unit no row is selected.
  u.CMB3->setCurrentIndex(shown.priceUnitRow ? *shown.priceUnitRow : -1);

  for (int n = 0; n < 4; ++n) {
    const common::article::SlotDisplay& slot = shown.rawSlots[static_cast<std::size_t>(n)];
    u.kind[n]->setCurrentIndex(slot.kind.empty() ? -1 : u.kind[n]->findText(q(slot.kind)));
    u.weight[n]->setText(q(slot.weight));
    u.basis[n]->setText(q(slot.basis));
    u.quotation[n]->setText(q(slot.quotation));
    u.surcharge[n]->setText(q(slot.surcharge));
  }
  u.TXT117->setText(q(shown.surcharge));
  u.TXT118->setText(q(shown.pricePerUnit));
  u.TXT130->setText(q(shown.priceForOne));
}

// Reads the numbers from the edits, so showArticle must have run for the same record.
void MAT_WND::showConstructionTime() {
  m_ui.TXT155->setText(q(common::article::constructionTime(context().tables, m_ui.SLE7->text().toStdString(),
                                                           m_ui.SLE8->text().toStdString())));
}

}  // namespace viewer
