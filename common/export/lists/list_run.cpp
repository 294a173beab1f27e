/*
 * Walks a dBASE table record by record and feeds each one to a callback, keeping the progress
 * display and the cancel flag current. The constructor fixes the total once, and each() compares
 * its running count with that total. Two helpers seek a supplier and build an output path.
 */
#include "common/export/lists/list_run.h"

#include "common/tables/table_fields.h"

namespace common::exports {
namespace {

constexpr long kProgressStep = 10;

}  // namespace

ListRun::ListRun(Context& context, ConverterState& state, dbf::Table& source)
    : m_context(context), m_state(state), m_source(source), m_total(source.recordCount()) {
  m_state.displays.recordCount = std::to_string(m_total);
  m_state.CPOSNR.clear();
}

bool ListRun::each(const std::function<bool()>& body, bool fromTop) {
  Progress& progress = m_context.progress();
  m_context.cancel = false;
  progress.start(m_total, m_state.displays.recordCount);
  bool written = true;
  m_done = 0;
  if (fromTop) m_source.goTop();
  for (; !m_source.eof(); m_source.skip()) {
    // The progress's cancel is copied into the context, so one flag stops the loop whether the
    // window or the body set it.
    if (progress.cancelled()) m_context.cancel = true;
    if (m_context.cancel) break;
    ++m_done;
    // With 25 records the display moves at 10, 20 and 25.
    if (m_done % kProgressStep == 0 || m_done == m_total) {
      progress.setPosition(m_done);
      m_state.displays.recordNumber = std::to_string(m_done);
    }
    if (!body()) {
      // The failing record is already counted in m_done.
      written = false;
      break;
    }
  }
  progress.finish();
  return written;
}

bool seekSupplierArticles(Prompter& owner, dbf::Table& articles, const std::string& supplier) {
  if (articles.recordCount() == 0) {
    owner.information("Daten", "Artikelstammdaten wurden noch nicht eingelesen !\r\n"
                               "Das Material der Stückliste kann nicht ausgegeben werden.");
  }
  if (seekKey(&articles, supplier)) return true;
  owner.information("Hinweis", "konnte keine Artikel unter dem ausgewählten Artikel-Lieferant finden !");
  return false;
}

std::filesystem::path targetFile(const ConverterState& state, const std::string& name) {
  return std::filesystem::path(state.displays.targetFolder) / name;
}

}  // namespace common::exports
