// The list operations of the link editor: the duplicate test, the sorted and packed copy, the CSV file.
#include <QCoreApplication>

#include "common/files/open_file_check.h"
#include "common/tables/table_fields.h"
#include "common/tables/table_objects.h"
#include "common/texts/link_copy.h"
#include "common/texts/link_csv.h"
#include "viewer/text/verkn_wnd.h"

namespace viewer {
namespace {

namespace texts = common::texts;

}  // namespace

// Tests the rows of whichever table the list is bound to at the moment, be it the bill or its
// packed copy.
bool VERKN_WND::DOPPELARTIKEL() const {
  std::vector<std::string> numbers;
  for (int row = 0; row < m_model.rowCount(); ++row) {
    numbers.push_back(m_model.text(row, QStringLiteral("C_ART_NUM")).toStdString());
  }
  return texts::DOPPELARTIKEL(numbers);
}

void VERKN_WND::PSHSORT() {
  common::Context& c = context();
  common::Prompter& p = c.prompter();
  VerknControls& u = m_ui;
  u.PSHSORT->setEnabled(false);
  u.CHK1->setEnabled(false);
  // The copy is closed and replaced: the list lets go of it first.
  if (common::SERVER_OK(m_copy)) bindList(nullptr);
  // CHK1 is asked first and wins when both boxes are checked; with neither, the copy is sorted by
  // article number.
  const texts::LinkOrder order = u.CHK1->isChecked()   ? texts::LinkOrder::Evaluation
                                 : u.CHK2->isChecked() ? texts::LinkOrder::CalledPosition
                                                       : texts::LinkOrder::ArticleNumber;
  if (!texts::makeLinkCopy(p, c, order, m_copy)) return;
  bindList(m_copy.get());
  // Lets the list paint the sorted copy before the merging starts.
  QCoreApplication::processEvents();

  // The list is still bound while the merge works on its table, so the model's notifications are
  // held back.
  m_model.suspendNotify();
  const std::vector<texts::MergedLine> merged = texts::mergeLinkCopy(*m_copy);
  // Packing needs the copy to itself, so the list lets go of it.
  bindList(nullptr);
  const bool open = texts::packLinkCopy(p, c, m_copy);
  // Stands before the test of open, so that the notifications also return when packing fails.
  m_model.resumeNotify();
  if (!open) return;
  bindList(m_copy.get());
  QCoreApplication::processEvents();
  // Reported last, so that the list already shows the packed copy behind the message.
  texts::reportMergedLines(p, merged);
  u.PSHSORT->setEnabled(true);
  u.CHK1->setEnabled(true);
}

// Exports what the list shows, in its present order, with the fields in the order of
// kLinkCsvColumns. An empty list writes no file.
void VERKN_WND::PSHCSV() {
  if (m_model.rowCount() == 0) return;
  common::Context& c = context();
  const common::TableObject& position = c.tables.H_Server;
  // Without an open position table the number stays empty, and the path is formed without it.
  const std::string number = common::SERVER_OK(position) ? common::fieldText(*position, "LPOSNR") : std::string();
  std::vector<std::vector<std::string>> rows;
  for (int row = 0; row < m_model.rowCount(); ++row) {
    // The reference is valid only until the next emplace_back(), so each pass takes a new one.
    std::vector<std::string>& values = rows.emplace_back();
    for (const texts::LinkCsvColumn& column : texts::kLinkCsvColumns) {
      values.push_back(m_model.text(row, QString::fromLatin1(column.field)).toStdString());
    }
  }
  common::SystemOpenFileProbe probe;
  const texts::LinkCsvResult result = texts::writeLinkCsv(c.prompter(), c, probe, texts::linkCsvPath(c.folders.temp, number),
                                                          texts::linkCsvText(rows));
  // The button stays off after a failed export, as while one runs.
  if (result != texts::LinkCsvResult::Held) m_ui.PSHCSV->setEnabled(result == texts::LinkCsvResult::Written);
}

}  // namespace viewer
