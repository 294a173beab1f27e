// Finding an article by supplier and number, browsing, the supplier box, the hand-over to the owner and
// the buttons that show more of the article (description, web page, web search).
#include <QStringList>
#include <memory>

#include "common/article/article_lookup.h"
#include "common/article/article_texts.h"
#include "common/programs/outside_programs.h"
#include "common/strings/number_text.h"
#include "ui/method_call.h"
#include "viewer/article/mat_wnd.h"
#include "viewer/article/vergl_wnd.h"
#include "viewer/search/artgrup_wnd.h"
#include "viewer/shell/start_wnd.h"

namespace viewer {

// Finds articles and passes them on. Searches join the supplier code with the typed number, seek
// that key and show the hit through UPDATE; browsing moves the shared table and does the same, and
// PRUEFPOS then sets the browse buttons by the position. The hand-over and the description and web
// page buttons read the shown record afresh instead of trusting the table's position.
QString MAT_WND::GHKZ() const { return m_ui.CMB8->currentText().left(4); }

// Goes to m_recno again because the table is shared and may stand elsewhere by now. If the record
// cannot be reached, an empty one is returned.
common::article::ArticleRecord MAT_WND::shownArticle() const {
  dbf::Table* table = articles();
  if (!table || !table->goTo(m_recno) || table->eof()) return {};
  return common::article::readArticleRecord(*table);
}

void MAT_WND::numberSearch(const char* caption) {
  // Built before CLEAR, so it does not depend on what that leaves in the edits. Supplier "DXL "
  // and number 123456 give "DXL 123456".
  const std::string key = (GHKZ() + m_ui.SLE7->text()).toStdString();
  CLEAR();
  dbf::Table* table = articles();
  if (const auto found = common::article::seekArticle(table, key)) {
    UPDATE(*found);
    PRUEFPOS();
    return;
  }
  context().prompter().information(caption, "Nummer " + key + " nicht gefunden !");
  // The failed seek may have moved the table; this returns it to the record number the window
  // holds.
  if (table) table->goTo(m_recno);
}

void MAT_WND::EDITCHANGE() {
  if (!m_menuMode || m_edit) return;
  m_ui.PSHEDIT->setEnabled(false);
  const int length = m_ui.SLE7->text().size();
  if (!m_ui.CMB8->currentText().contains(QLatin1String("DXL"))) {
    // Other suppliers are searched only by the OK button, which opens from the fifth character on.
    m_ui.PSHCR->setEnabled(length > 4);
    return;
  }
  // The search while typing starts with the sixth character. UPDATE writes the number back with
  // m_edit set, so a hit does not start another search.
  if (length <= 5) return;
  // The publisher's own numbers are looked up while they are typed.
  m_ui.PSHINFO->setEnabled(false);
  m_ui.PSHURL->setEnabled(false);
  numberSearch("VUZE-Nummer");
}

void MAT_WND::PSHCR() {
  m_ui.PSHCR->setEnabled(false);
  // The window of one record has no supplier to search under: the shown article stays.
  if (m_oneRecord || m_edit || m_ui.SLE7->text().isEmpty()) return;
  numberSearch("GH-Nummer");
}

// Step is a plain function pointer, so the lambdas passed in must not capture anything.
void MAT_WND::browse(void (*step)(dbf::Table&)) {
  dbf::Table* table = articles();
  if (!table) return;
  step(*table);
  UPDATE(table->recno());
  // Comes after UPDATE, whose BUTTONSET call must not have the last word on the browse buttons.
  PRUEFPOS();
}

void MAT_WND::PSHSTART() {
  browse([](dbf::Table& t) { t.goTop(); });
}
void MAT_WND::PSHBACK() {
  browse([](dbf::Table& t) { t.skip(-1); });
}
void MAT_WND::PSHNEXT() {
  browse([](dbf::Table& t) { t.skip(1); });
}
void MAT_WND::PSHEND() {
  browse([](dbf::Table& t) { t.goBottom(); });
}

// Only the two ends switch buttons off; at any other position all four are on.
void MAT_WND::PRUEFPOS() {
  dbf::Table* table = articles();
  if (!table) return;
  const common::article::BrowsePosition position = common::article::browsePosition(*table);
  const bool back = position != common::article::BrowsePosition::Start;
  const bool forward = position != common::article::BrowsePosition::End;
  m_ui.PSHSTART->setEnabled(back);
  m_ui.PSHBACK->setEnabled(back);
  m_ui.PSHNEXT->setEnabled(forward);
  m_ui.PSHEND->setEnabled(forward);
}

void MAT_WND::LISTBOXSELECT() {
  if (m_edit) return;
  dbf::Table* table = articles();
  // Seeks with the supplier code alone, without a number.
  if (const auto found = common::article::seekArticle(table, GHKZ().toStdString())) {
    UPDATE(*found);
    return;
  }
  CLEARCONTROL(1, 7, QStringLiteral("SLE"));
  CLEARCONTROL(10, 17, QStringLiteral("SLE"));
  CLEARCONTROL(101, 118, QStringLiteral("TXT"));
  CLEARCONTROL(120, 199, QStringLiteral("TXT"));
  BUTTONSET(false);
  context().prompter().information("Hinweis", "Dieser Lieferant hat keinen Datenbestand !");
  // Everything was emptied and locked above; the number edit alone opens again, so another number
  // can be typed.
  CLEARCONTROL(7, 7, QStringLiteral("SLE"), true, true);
  m_ui.PSHCANCEL->setEnabled(true);
}

void MAT_WND::PSHSEND() {
  const auto values = common::article::handOverValues(shownArticle());
  QStringList array;
  for (const std::string& value : values) array << QString::fromStdString(value);
  // Handed over before PSHCANCEL closes the window. An owner without MERGE is simply not called.
  ui::callIfPresent(parentWidget(), "MERGE", array);
  PSHCANCEL();
}

void MAT_WND::ARTIKELANSLE(const QString& number) {
  // A text whose value is zero or less leaves the edit unchanged.
  if (common::val(number.toStdString()) > 0) m_ui.SLE7->setText(number);
}

void MAT_WND::PSHVERGLEICH() {
  const QStringList numbers{m_ui.SLE7->text(), m_ui.SLE8->text()};
  if (ui::showAfterSetup(std::make_unique<VERGL_WND>(this, context()),
                         [&numbers](VERGL_WND& window) { return window.SETUP(numbers); })) {
    // Off only if the window really opened; after a failed SETUP the button can be used again.
    m_ui.PSHVERGLEICH->setEnabled(false);
  }
}

void MAT_WND::PSHGRUPPE() {
  if (ui::showAfterSetup(std::make_unique<ARTGRUP_WND>(this, context()),
                         [](ARTGRUP_WND& window) { return window.SETUP(); })) {
    m_ui.PSHGRUPPE->setEnabled(false);
  }
}
// Counterpart to PSHGRUPPE, which switches the button off once the group window is open.
void MAT_WND::PSHGRUPPEENABLE() { m_ui.PSHGRUPPE->setEnabled(true); }

void MAT_WND::PSHINFO() {
  const QString text = QString::fromStdString(common::article::longDescription(shownArticle().INFOLANG));
  ui::execAfterSetup(std::make_unique<START_WND>(this, context()), [&](START_WND& w) { return w.SETUP(text); });
}

void MAT_WND::PSHURL() { common::openWebPage(context().prompter(), context(), shownArticle().URL); }

void MAT_WND::PSHGOOGLE() {
  // Stays off after one search until showArticle finds a valid GTIN again.
  m_ui.PSHGOOGLE->setEnabled(false);
  common::openWebPage(context().prompter(), context(),
                      common::article::webSearchAddress(m_ui.SLE8->text().toStdString()));
}

}  // namespace viewer
