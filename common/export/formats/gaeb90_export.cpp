/*
 * Turns the run's current project row into GAEB 90 records whose amounts are whole numbers, so
 * each step of the price calculation works on values already rounded. SCHREIBSATZGAEB90 takes
 * outline and texts from the shared GAEB frame, adds the values of gaeb90Values and passes the
 * rendered lines to writeLines. CPOSNR and NTURN link the calls: the next position and
 * writeClosing continue from them.
 */
#include "common/export/formats/gaeb90_export.h"

#include <optional>
#include <string>

#include "common/domain/units.h"
#include "common/norm/norm_file_writer.h"
#include "common/strings/number_text.h"
#include "common/strings/rounding.h"
#include "common/strings/text.h"

namespace common::exports {

namespace {

// Rounds before the cast, which alone would cut 1149.99 down to 1149.
long long whole(double value) { return static_cast<long long>(round(value, 0)); }

}  // namespace

// Example: quantity 2.5, AE60 30, MAT 10, MATPROZ 15 and rate 45 give quantity 2500, time 5000,
// material 1000 + 150 = 1150, wage 45 × 5000 / 100 = 2250, unit price 3400 and total 8500. The
// total uses the unscaled quantity, not v.quantity.
Gaeb90Values gaeb90Values(const gaeb::ProjectLine& line, bool quantityOne, double firstWageRate) {
  Gaeb90Values v;
  const double quantity = quantityOne ? 1 : line.quantity;
  v.quantity = whole(quantity * 1000);
  v.time = whole(line.minutes / 0.6 * 100);
  v.material = whole(line.material * 100 + static_cast<double>(whole(line.material * line.surchargePercent)));
  const double rate = line.wagePerHour != 0 ? line.wagePerHour : firstWageRate;
  v.wage = whole(rate * static_cast<double>(v.time) / 100);
  v.unitPrice = v.material + v.wage;
  v.total = whole(static_cast<double>(v.unitPrice) * quantity);
  return v;
}

bool Gaeb90Export::write(int mode, platform::RecordFile* file) { return file == nullptr || SCHREIBSATZGAEB90(mode, *file); }

bool Gaeb90Export::SCHREIBSATZGAEB90(int /*mode*/, platform::RecordFile& file) {
  const gaeb::GaebOptions options = gaeb::gaebOptions(m_state);
  if (!options.positions) return true;
  gaeb::ProjectLine line;
  if (!gaeb::currentProjectLine(m_context, line)) return false;
  norm::gaeb90::Position p;
  if (!gaeb::positionOutline(m_context, m_state, line, gaeb::GaebFormat::Gaeb90, p)) return false;
  const Gaeb90Values v = gaeb90Values(line, options.quantityOne, gaeb::firstWageRate(m_context.settings));
  p.quantity = v.quantity;
  p.time = v.time;
  p.material = v.material;
  p.wage = v.wage;
  p.unitPrice = v.unitPrice;
  p.total = v.total;
  p.shortFromInfo = options.shortFromInfo;

  // The renderer counts on in this local copy; writeLines stores it in NTURN only when the bytes
  // were accepted.
  std::uint32_t lineNumber = m_state.NTURN;
  const std::string text = norm::gaeb90::positionLines(p, lineNumber);
  if (!writeLines(file, text, lineNumber, m_state.LASCII)) return false;
  m_state.CPOSNR = p.ordinal;
  return true;
}

bool Gaeb90Export::writeClosing(platform::RecordFile& file, std::uint32_t rows) {
  const gaeb::OutlineLevels levels = gaeb::outlineLevels(m_context.edition.POSNR_SCHEMA);
  // Without a written position the parts stay empty. With levels 2, 2, 4 and CPOSNR "01020003" the
  // closing gets group "0102" and chapter "01".
  const gaeb::OrdinalParts last =
      val(m_state.CPOSNR) > 0 ? gaeb::ordinalParts(m_state.CPOSNR, levels) : gaeb::OrdinalParts();
  std::uint32_t lineNumber = m_state.NTURN;
  const std::string text = norm::gaeb90::closingLines(gaeb::gaebChoice(m_state).phase, last.chapter + last.group,
                                                      last.chapter, val(m_context.settings.MWST), rows, lineNumber);
  return writeLines(file, text, lineNumber, false) && flush();
}

bool Gaeb90Export::writeLines(platform::RecordFile& file, const std::string& text, std::uint32_t lastNumber,
                             bool converted) {
  if (!put(file, norm::encodedLine(text, !converted))) return false;
  m_state.NTURN = lastNumber;
  return true;
}

}  // namespace common::exports
