/*
 * Turns project lines into XML bytes, one item per call, and ends the file with the closing tags.
 * An item's nesting starts from the counters and totals the previous one left, some in the
 * converter state and some in this object. writeClosing reads the same values, so it has to run
 * after the last item and on the same object.
 */
#include "common/export/formats/gaebxml_export.h"

#include <string>

#include "common/export/formats/gaeb_export.h"
#include "common/files/record_io.h"
#include "common/norm/gaebxml_writer.h"
#include "common/strings/number_text.h"

namespace common::exports {

bool GaebXmlExport::write(int mode, platform::RecordFile* file) {
  return file == nullptr || SCHREIBSATZGAEBXML(mode, *file);
}

bool GaebXmlExport::SCHREIBSATZGAEBXML(int /*mode*/, platform::RecordFile& file) {
  // Off only while writeItem runs; true afterwards whether the item was written or not, and
  // whatever it was before.
  m_state.LASCII = false;
  const bool written = writeItem(file);
  m_state.LASCII = true;
  return written;
}

bool GaebXmlExport::writeItem(platform::RecordFile& file) {
  if (!m_state.checkBox(2)) return true;
  gaeb::ProjectLine line;
  if (!gaeb::currentProjectLine(m_context, line)) return false;
  const std::optional<norm::gaeb::GaebItem> item = gaeb::gaebItem(m_context, m_state, line, gaeb::GaebFormat::Xml);
  if (!item) return false;
  // Works on a copy: counters and totals go back only after BIN_W succeeded, so a failed write
  // leaves them at the last item written.
  norm::gaebxml::Nesting nesting{static_cast<int>(m_state.X), m_state.N1, m_groupTotal, m_chapterTotal};
  const std::string bytes = norm::gaebxml::itemBytes(*item, nesting, m_state.suppressBlanks);
  if (!BIN_W(m_owner, m_context, file, bytes, bytes.size(), false, "")) return false;
  m_state.CPOSNR = item->ordinal;
  m_state.X = static_cast<std::uint32_t>(nesting.depth);
  m_state.N1 = nesting.lastId;
  m_groupTotal = nesting.groupTotal;
  m_chapterTotal = nesting.chapterTotal;
  return true;
}

bool GaebXmlExport::writeClosing(platform::RecordFile& file, std::uint32_t /*rowsWalked*/) {
  const norm::gaebxml::Nesting nesting{static_cast<int>(m_state.X), m_state.N1, m_groupTotal, m_chapterTotal};
  const std::string bytes = norm::gaebxml::closingBytes(gaeb::gaebChoice(m_state).phase, nesting,
                                                        val(m_state.CPOSNR) > 0, m_state.suppressBlanks);
  return BIN_W(m_owner, m_context, file, bytes, bytes.size(), false, "");
}

}  // namespace common::exports
