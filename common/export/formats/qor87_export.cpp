#include "common/export/formats/qor87_export.h"

#include "common/export/run/export_rows.h"
#include "common/export/run/record_lines.h"
#include "common/norm/qor87_writer.h"

namespace common::exports {
namespace {

constexpr int kPositionsFile = 2;
constexpr int kHints = 21;

}  // namespace

bool Qor87Export::write(int mode, platform::RecordFile* file) {
  Context& c = m_run.context;
  const ConverterState& state = m_run.state;
  if (mode != 1 || file == nullptr || !state.checkBox(kPositionsFile)) return true;
  // A project row that the catalogue lacks is not written: the run logs and does not count it.
  if (!seekRowPosition(c)) return false;
  RecordFileLines out(m_run.owner, c, *file, state.LASCII);
  if (!out.write(norm::qor87::positionRecord(cataloguePosition(*c.tables.H_Server)), true)) return false;
  const PositionTexts texts = positionTexts(c, state.checkBox(kHints));
  for (const std::string& record : norm::qor87::textRecords(wrapped40(texts.preText + "\r\n" + texts.longText))) {
    if (!out.write(record, true)) return false;
  }
  return out.flush();
}

}  // namespace common::exports
