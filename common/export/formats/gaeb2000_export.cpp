/*
 * Turns the run's current project row into GAEB 2000 text and carries the state of the open areas
 * from one position to the next. A row goes from write through SCHREIBSATZGAEB2000 to
 * writePosition, which builds the item, has it rendered against a copy of the block counters and
 * stores that copy back once put has accepted the bytes. writeClosing renders the ends from the
 * same counters and has to come last, because it flushes what put held back.
 */
#include "common/export/formats/gaeb2000_export.h"

#include <optional>
#include <string>

#include "common/export/formats/gaeb_export.h"
#include "common/norm/gaeb2000_writer.h"
#include "common/norm/norm_file_writer.h"

namespace common::exports {

namespace {

norm::gaeb2000::Blocks blocksOf(const ConverterState& state) {
  return {static_cast<int>(state.X), state.N2, state.N3, state.N4};
}

}  // namespace

bool Gaeb2000Export::write(int mode, platform::RecordFile* file) { return file == nullptr || SCHREIBSATZGAEB2000(mode, *file, m_run.row); }

bool Gaeb2000Export::SCHREIBSATZGAEB2000(int /*mode*/, platform::RecordFile& file, std::uint32_t /*record*/) {
  m_state.LASCII = false;
  const bool written = writePosition(file);
  m_state.LASCII = true;
  return written;
}

bool Gaeb2000Export::writePosition(platform::RecordFile& file) {
  if (!m_state.checkBox(2)) return true;
  gaeb::ProjectLine line;
  if (!gaeb::currentProjectLine(m_context, line)) return false;
  const std::optional<norm::gaeb::GaebItem> item =
      gaeb::gaebItem(m_context, m_state, line, gaeb::GaebFormat::Gaeb2000);
  if (!item) return false;
  norm::gaeb2000::Blocks blocks = blocksOf(m_state);
  const std::string text =
      norm::gaeb2000::positionLines(*item, blocks, m_state.checkBox(10), m_state.suppressBlanks);
  if (!put(file, norm::encodedLine(text, true))) return false;
  // Stored only after put succeeded: gaebItem compares the next position with CPOSNR, so a refused
  // line must leave the number and the block counters as they were.
  m_state.CPOSNR = item->ordinal;
  m_state.X = static_cast<std::uint32_t>(blocks.depth);
  m_state.N2 = blocks.lastBlock;
  m_state.N3 = blocks.chapterBlock;
  m_state.N4 = blocks.groupBlock;
  return true;
}

bool Gaeb2000Export::writeClosing(platform::RecordFile& file, std::uint32_t /*rowsWalked*/) {
  const std::string text = norm::gaeb2000::closingLines(blocksOf(m_state), m_state.billBlock, m_state.suppressBlanks);
  return put(file, norm::encodedLine(text, true)) && flush();
}

}  // namespace common::exports
