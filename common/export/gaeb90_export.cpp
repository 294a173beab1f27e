/*
 * Computes the whole-number amounts of a project line, gathers its texts and outline headings, and
 * writes them with one write per position. CPOSNR holds the ordinal of the last position written:
 * the outline change is measured against it, and writeClosing takes the last group and chapter
 * from it. NTURN grows by the lines written. Both move on only after a successful write, so
 * positions have to come in file order, with writeClosing last.
 */
#include "common/export/gaeb90_export.h"

#include <optional>
#include <string>

#include "common/domain/units.h"
#include "common/files/record_io.h"
#include "common/norm/norm_file_writer.h"
#include "common/strings/number_text.h"
#include "common/strings/rounding.h"
#include "common/strings/text.h"

namespace common::exports {

namespace {

// Rounds before the cast, which alone would cut the fraction: 0.29 * 100 is a little under 29 in
// binary and would become 28.
long long whole(double value) { return static_cast<long long>(round(value, 0)); }

}  // namespace

// Quantity comes out in thousandths, prices in hundredths. Quantity 2.5, 6 minutes, material 10,
// surcharge 20 and wage 50 give quantity 2500, time 1000, material 1000 + 200 = 1200, wage 50 *
// 1000 / 100 = 500, unit price 1700 and total 1700 * 2.5 = 4250.
Gaeb90Values gaeb90Values(const gaeb::ProjectLine& line, bool quantityOne, double firstWageRate) {
  Gaeb90Values v;
  const double quantity = quantityOne ? 1 : line.quantity;
  v.quantity = whole(quantity * 1000);
  v.time = whole(line.minutes / 0.6 * 100);
  v.material = whole(line.material * 100 + static_cast<double>(whole(line.material * line.surchargePercent)));
  // A line with a wage of 0 is priced at the first wage rate of the settings.
  const double rate = line.wagePerHour != 0 ? line.wagePerHour : firstWageRate;
  v.wage = whole(rate * static_cast<double>(v.time) / 100);
  v.unitPrice = v.material + v.wage;
  // Uses the rounded unit price, so the total agrees with the price that is written, and the
  // quantity before it is scaled.
  v.total = whole(static_cast<double>(v.unitPrice) * quantity);
  return v;
}

bool Gaeb90Export::write(int mode, platform::RecordFile* file) { return file == nullptr || SCHREIBSATZGAEB90(mode, *file); }

bool Gaeb90Export::SCHREIBSATZGAEB90(int /*mode*/, platform::RecordFile& file) {
  const gaeb::GaebOptions options = gaeb::gaebOptions(m_state);
  if (!options.positions) return true;
  gaeb::ProjectLine line;
  if (!gaeb::currentProjectLine(m_context, line)) return false;
  // A copy, so that numberInTexts is off for the text lookup while the unchanged options still
  // steer the values below.
  gaeb::GaebOptions textOptions = options;
  textOptions.numberInTexts = false;
  const std::optional<gaeb::GaebPosition> found = gaeb::findPosition(m_context, line.number, textOptions);
  if (!found) return false;

  const gaeb::OutlineLevels levels = gaeb::outlineLevels(m_context.edition.POSNR_SCHEMA);
  const std::string ordinal = gaeb::ordinalNumber(found->number);
  // CPOSNR is still the previous ordinal here and must stay so until the ended chapter and group
  // are cut from it.
  const gaeb::OutlineChange change = gaeb::outlineChange(m_state.CPOSNR, ordinal, levels);
  norm::gaeb90::Position p;
  p.phase = gaeb::gaebChoice(m_state).phase;
  p.ordinal = ordinal;
  // With two characters each for chapter and group, ordinal 01020030 gives 01 and 0102: the group
  // area includes its chapter.
  p.chapterArea = left(ordinal, static_cast<long>(levels.chapter));
  p.groupArea = left(ordinal, static_cast<long>(levels.chapter + levels.group));
  p.endedChapter = left(m_state.CPOSNR, static_cast<long>(levels.chapter));
  p.endedGroup = left(m_state.CPOSNR, static_cast<long>(levels.chapter + levels.group));
  p.previous = change.previous;
  p.newChapter = change.chapter;
  p.newGroup = change.group;
  const gaeb::HeadingNames names =
      gaeb::headingNames(m_context, gaeb::GaebFormat::Gaeb90, ordinal, found->number, levels, change);
  p.chapterName = names.chapter;
  p.groupName = names.group;
  p.number = found->number;
  p.unit = EXMENGENEINHEIT(found->unitCode, false, UnitCodes::Converter);
  const Gaeb90Values v = gaeb90Values(line, options.quantityOne, gaeb::firstWageRate(m_context.settings));
  p.quantity = v.quantity;
  p.time = v.time;
  p.material = v.material;
  p.wage = v.wage;
  p.unitPrice = v.unitPrice;
  p.total = v.total;
  p.shortFromInfo = options.shortFromInfo;
  p.shortText = found->shortText;
  p.longText = found->longText;

  if (!writeLines(file, norm::gaeb90::positionLines(p, m_state.NTURN), m_state.LASCII)) return false;
  m_state.CPOSNR = ordinal;
  return true;
}

bool Gaeb90Export::writeClosing(platform::RecordFile& file, std::uint32_t rows) {
  const gaeb::OutlineLevels levels = gaeb::outlineLevels(m_context.edition.POSNR_SCHEMA);
  // Without a written position both areas stay empty.
  const bool written = val(m_state.CPOSNR) > 0;
  const std::string lastChapter = written ? left(m_state.CPOSNR, static_cast<long>(levels.chapter)) : "";
  const std::string lastGroup = written ? left(m_state.CPOSNR, static_cast<long>(levels.chapter + levels.group)) : "";
  const std::vector<std::string> lines = norm::gaeb90::closingLines(
      gaeb::gaebChoice(m_state).phase, lastGroup, lastChapter, val(m_context.settings.MWST), rows, m_state.NTURN);
  return writeLines(file, lines, false);
}

bool Gaeb90Export::writeLines(platform::RecordFile& file, const std::vector<std::string>& lines, bool converted) {
  // One write for the lines of a position: the same bytes as one write per line, at a fraction of the calls.
  std::string bytes;
  for (const std::string& text : lines) bytes += norm::encodedLine(text, true);
  if (!BIN_W(m_owner, m_context, file, bytes, bytes.size(), converted, "")) return false;
  // Counted after the write: a failure leaves NTURN alone, and three lines on top of 10 make 13.
  m_state.NTURN += static_cast<std::uint32_t>(lines.size());
  return true;
}

}  // namespace common::exports
