/*
 * Keeps the memo texts of the current position in memory and writes them only when needed. flush
 * writes to whatever record the table stands on, so methods that move the table flush first and
 * return to m_current afterwards. Lookups run on an index built at the first find, and record
 * order is restored after each successful search.
 */
#include "common/import/catalogue/catalogue_positions.h"

#include "common/catalog/index_build.h"
#include "common/import/run/run_tables.h"

namespace common::import {

namespace {

constexpr std::string_view kPositionTag = "INPOS";
constexpr std::string_view kPositionKey = "LPOSNR+ILN+LFDNR+KATALOG";

}  // namespace

dbf::Table& CataloguePositions::table() const { return *m_run.context().tables.H_Server; }

bool CataloguePositions::append(bool failureEnds) {
  if (!flush()) return false;
  const dbf::Status status = table().appendBlank();
  // With failureEnds the status goes through the run; otherwise the caller just gets false and
  // decides for itself.
  if (failureEnds ? !m_run.written(status) : !status) return false;
  m_current = table().recno();
  m_memos = {};
  m_changed = {};
  return true;
}

std::string& CataloguePositions::memo(Memo which) {
  // Asking for the reference already marks the memo as changed, even if the caller only reads it.
  m_changed[which] = true;
  return m_memos[which];
}

bool CataloguePositions::flush() {
  for (std::size_t i = 0; i < m_memos.size(); ++i) {
    if (!m_changed[i]) continue;
    // The field numbers are looked up again only when another table object is in use.
    if (m_memoFieldsOf != &table()) {
      m_memoFields.lookUp(table());
      m_memoFieldsOf = &table();
    }
    if (!m_run.written(table().putMemo(m_memoFields[i], m_memos[i]))) return false;
    // Cleared only after the write succeeded, so a failed memo stays marked.
    m_changed[i] = false;
  }
  return true;
}

void CataloguePositions::trimTexts(std::initializer_list<Memo> which) {
  if (m_current == 0) return;
  for (Memo memo : which) {
    const std::size_t end = m_memos[memo].find_last_not_of(' ');
    const std::string trimmed = end == std::string::npos ? std::string() : m_memos[memo].substr(0, end + 1);
    // Goes through the method to set the mark, and only for a real change: "ab  " becomes "ab",
    // while "ab" causes no write. this-> is needed because the loop variable hides the method.
    if (trimmed != m_memos[memo]) this->memo(memo) = trimmed;
  }
}

bool CataloguePositions::indexExists() const {
  const Context& context = m_run.context();
  return m_indexBuilt ||
         std::filesystem::exists(catalog::indexFilePath(context.folders.data / kPositionTag, context.tables.defaultDriver));
}

// 0 means no position has been appended yet, so there is nothing to return to.
bool CataloguePositions::backToCurrent() { return m_current == 0 || m_run.written(table().goTo(m_current)); }

bool CataloguePositions::find(std::string_view key, uint32_t& record) {
  record = 0;
  if (!flush()) return false;
  if (!m_indexBuilt) {
    if (!buildRunIndex(m_run, table(), kPositionTag, kPositionKey, false, false)) return false;
    m_indexBuilt = true;
  }
  bool found = false;
  // A partial seek also accepts the beginning of a key. No match is no failure: the result is true
  // with record 0.
  if (!m_run.written(table().setOrder(kPositionTag)) ||
      !m_run.written(table().seek(key, dbf::SeekMode::Partial, found))) {
    return false;
  }
  if (found) record = table().recno();
  return m_run.written(table().setOrder(std::size_t{0})) && backToCurrent();
}

bool CataloguePositions::longText(uint32_t record, std::string& text) {
  text.clear();
  return flush() && m_run.written(table().goTo(record)) && m_run.written(table().getMemo("NOTIZ", text)) &&
         backToCurrent();
}

bool CataloguePositions::previousLongText(std::string& text) {
  text.clear();
  if (!flush()) return false;
  // From record 5 it looks at 4, then 3 and so on, and takes the first one not deleted, even if
  // its text is empty. For record 1 or none the loop is skipped and text stays empty.
  for (uint32_t n = m_current; n > 1; --n) {
    if (!m_run.written(table().goTo(n - 1))) return false;
    if (table().deleted()) continue;
    if (!m_run.written(table().getMemo("NOTIZ", text))) return false;
    break;
  }
  return backToCurrent();
}

bool CataloguePositions::remove(uint32_t record) {
  return flush() && m_run.written(table().goTo(record)) && m_run.written(table().deleteRecord()) && backToCurrent();
}

}  // namespace common::import
