/*
 * Turns the project line read from D_Server into a GAEB DA XML item and writes its bytes to the
 * output file. gaebXmlItem looks up the position, compares its ordinal with the one written last
 * and fills the item; writeItem has it turned into bytes and written. Depth, last id, group and
 * chapter totals and the last ordinal are carried from call to call in m_state and the exporter's
 * members. The header block therefore has to set X and N1 first, and writeClosing belongs after
 * the last item.
 */
#include "common/export/gaebxml_export.h"

#include <algorithm>
#include <string>

#include "common/domain/units.h"
#include "common/export/gaeb_export.h"
#include "common/files/record_io.h"
#include "common/norm/gaeb_text.h"
#include "common/norm/gaebxml_format.h"
#include "common/norm/gaebxml_writer.h"
#include "common/strings/number_text.h"
#include "common/tables/table_objects.h"

namespace common::exports {

namespace {

using norm::gaeb::KOMMA2PUNKT;

// StLNo holds digits only, at most 17 of them: the ordinal number when it fits, else nothing.
std::string standardNumber(const std::string& ordinal) {
  // The number is passed on whole or left out, never shortened: "010203" stays as it is, while
  // "01.02.03" or a number of 18 digits gives an empty text.
  const bool digits = !ordinal.empty() && std::all_of(ordinal.begin(), ordinal.end(), [](char c) {
    return c >= '0' && c <= '9';
  });
  return digits && ordinal.size() <= norm::gaebxml::kStandardNumberDigits ? ordinal : std::string();
}

}  // namespace

bool GaebXmlExport::SCHREIBSATZGAEBXML(int /*mode*/, platform::RecordFile& file) {
  // The flag is off while the item is written and on afterwards, whatever it was before. The
  // result is kept in a variable so that a failed write passes the reset too.
  m_state.LASCII = false;
  const bool written = writeItem(file);
  m_state.LASCII = true;
  return written;
}

std::optional<norm::gaebxml::Item> gaebXmlItem(Context& context, const ConverterState& state,
                                               const gaeb::ProjectLine& line) {
  const gaeb::GaebOptions options = gaeb::gaebOptions(state);
  const std::optional<gaeb::GaebPosition> position = gaeb::findPosition(context, line.number, options);
  if (!position) return std::nullopt;

  const gaeb::OutlineLevels levels = gaeb::outlineLevels(context.edition.POSNR_SCHEMA);
  const std::string ordinal = gaeb::ordinalNumber(position->number);
  const gaeb::OrdinalParts parts = gaeb::ordinalParts(ordinal, levels);
  // state.CPOSNR still holds the ordinal of the item written last, so this comparison has to run
  // before writeItem stores the new one. Heading names are looked up below only for a level that
  // changed.
  const gaeb::OutlineChange change = gaeb::outlineChange(state.CPOSNR, ordinal, levels);
  norm::gaebxml::Item item;
  item.phase = gaeb::gaebChoice(state).phase;
  item.ordinal = ordinal;
  item.chapterPart = parts.chapter;
  item.groupPart = parts.group;
  item.itemPart = parts.item;
  item.previous = change.previous;
  item.newChapter = change.chapter;
  item.newGroup = change.group;
  dbf::Table* groups = context.tables.G_Server.get();
  if (change.chapter) {
    item.chapterName = gaeb::headingName(groups, gaeb::chapterKey(gaeb::GaebFormat::Xml, ordinal, levels),
                                         gaeb::HeadingKind::Chapter, true);
  }
  if (change.group) {
    item.groupName = gaeb::headingName(groups, gaeb::groupKey(gaeb::GaebFormat::Xml, ordinal, position->number, levels),
                                       gaeb::HeadingKind::Group, true);
  }
  if (options.standardNumber) item.standardNumber = standardNumber(ordinal);

  const gaeb::PositionValues values =
      gaeb::positionValues(line, options.quantityOne, gaeb::firstWageRate(context.settings));
  item.quantity = KOMMA2PUNKT(values.quantity, 3);
  item.unit = EXMENGENEINHEIT(position->unitCode, false, UnitCodes::Converter);
  item.unitPrice = KOMMA2PUNKT(values.unitPrice);
  item.materialPart = KOMMA2PUNKT(values.materialPart);
  item.wagePart = KOMMA2PUNKT(values.wagePart);
  item.total = KOMMA2PUNKT(values.total);
  item.time = KOMMA2PUNKT(values.time);
  item.totalValue = values.total;
  item.shortText = position->shortText;
  item.longText = position->longText;
  return item;
}

bool GaebXmlExport::writeItem(platform::RecordFile& file) {
  // With box 2 off there is nothing to write, and that counts as success. A project table that is
  // not open, an unreadable line or a position not found gives false before anything is written.
  if (!m_state.checkBox(2)) return true;
  gaeb::ProjectLine line;
  const TableObject& project = m_context.tables.D_Server;
  if (!SERVER_OK(project) || !gaeb::readProjectLine(*project, line)) return false;
  const std::optional<norm::gaebxml::Item> item = gaebXmlItem(m_context, m_state, line);
  if (!item) return false;
  // A working copy that itemBytes updates. It goes back to m_state and the members after BIN_W has
  // succeeded, so a failed write leaves depth, last id, totals and last ordinal as they were
  // before this item.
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

bool GaebXmlExport::writeClosing(platform::RecordFile& file) {
  // Takes the nesting as the last writeItem left it and changes none of it. The test on CPOSNR
  // tells closingBytes whether an ordinal above zero is recorded.
  const norm::gaebxml::Nesting nesting{static_cast<int>(m_state.X), m_state.N1, m_groupTotal, m_chapterTotal};
  const std::string bytes = norm::gaebxml::closingBytes(gaeb::gaebChoice(m_state).phase, nesting,
                                                        val(m_state.CPOSNR) > 0, m_state.suppressBlanks);
  return BIN_W(m_owner, m_context, file, bytes, bytes.size(), false, "");
}

}  // namespace common::exports
