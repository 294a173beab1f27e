/*
 * Fills blank 128-column records from header, position, article and link data, at the columns that
 * zvehnorm1094_format.h names. The results are finished lines in code page 850, CR LF included, so
 * passing them through encodedLine again would convert them twice. An empty field is either blanks
 * or NUL bytes: columns that no call touches stay blank, and NUL has to be written explicitly. The
 * functions keep no state between calls; billRecords splits its input over several records itself,
 * while the other record functions return one record per call.
 */
#include "common/norm/zvehnorm1094_writer.h"

#include <string_view>

#include <algorithm>
#include <cmath>

#include "common/norm/zvehnorm2000_writer.h"
#include "common/norm/norm_file_writer.h"
#include "common/norm/zvehnorm1094_format.h"
#include "common/strings/number_text.h"
#include "common/strings/rounding.h"
#include "common/strings/text.h"

namespace common::norm::zvehnorm1094 {

namespace {

// A record's line as its bytes: always code page 850.
std::string bytes(const FixedRecord& record) { return encodedLine(record.line(), false); }

// An empty value leaves the field blank; putOrNul is the variant that writes NUL instead.
FixedRecord& put(FixedRecord& record, const Field& field, std::string_view value) {
  return record.text(field.first, field.length, value);
}

// A field of NUL bytes when the value is empty.
FixedRecord& putOrNul(FixedRecord& record, const Field& field, std::string_view value) {
  // A short value is still padded with blanks. A value of blanks counts as filled, so
  // articleRecord trims its values before the call.
  return record.text(field.first, field.length, value, value.empty() ? kNul : " ");
}

// The part that both "V" records share. The currency columns stay blank here, and headerRecord
// adds "EUR" afterwards.
FixedRecord headerBlock(const NormHeader& header, int infoEntry) {
  FixedRecord record(kColumns);
  record.text(1, 1, std::string(1, kHeader));
  put(record, header::kDate, header.creationDate);
  put(record, header::kInfo, header.entry(infoEntry));
  put(record, header::kCopyright, header.entry(6));
  return record;
}

// The part that both "K" records share. An empty creator name stays blank, while the other three
// fields turn to NUL when empty.
FixedRecord parties(const NormHeader& header) {
  FixedRecord record(kColumns);
  record.text(1, 1, std::string(1, kCustomer));
  putOrNul(record, control::kCreatorIln, header.entry(10));
  put(record, control::kCreatorName, header.entry(9));
  putOrNul(record, control::kRecipientIln, header.entry(12));
  putOrNul(record, control::kRecipientName, header.entry(11));
  return record;
}

}  // namespace

std::string headerRecord(const NormHeader& header, int infoEntry) {
  FixedRecord record = headerBlock(header, infoEntry);
  return bytes(put(record, header::kCurrency, "EUR"));
}

std::string articleHeaderRecord(const NormHeader& header) { return bytes(headerBlock(header, 5)); }

// Adds columns 88 to 121, which articleCustomerRecord leaves blank. The year is that of issue:
// catalogue year 2025 gives "24".
std::string customerRecord(const NormHeader& header) {
  FixedRecord record = parties(header);
  put(record, control::kCatalogueKind, "01");
  put(record, control::kYear, header.issueYearTwoDigits());
  return bytes(put(record, control::kCatalogueText, kCatalogueName));
}

std::string articleCustomerRecord(const NormHeader& header) { return bytes(parties(header)); }

std::string quotationRecord(const NormHeader& header) {
  FixedRecord record(kColumns);
  record.text(1, 1, std::string(1, kQuotation));
  // The groups start at columns 2, 9, 16 and 23 and keep their places: a missing quotation becomes
  // seven NUL bytes, and the later ones do not move up. A basis of "950" for raw material 1 gives
  // "0100950".
  for (std::size_t i = 0; i < header.quotations.size(); ++i) {
    const std::string quotation = alltrim(header.quotations[i]);
    const std::size_t first = quotation::kGroups.first + i * quotation::kGroupLength;
    if (quotation.empty()) {
      record.text(first, quotation::kGroupLength, "", kNul);
    } else {
      record.number(first, 2, static_cast<long long>(i + 1))
          .text(first + 2, quotation::kBasisLength, padl(quotation, static_cast<long>(quotation::kBasisLength), "0"));
    }
  }
  // Columns 30 to 71, right after the fourth group; the columns behind them stay blank.
  record.text(quotation::kNuls.first, quotation::kNuls.length, "", kNul);
  return bytes(record);
}

namespace {

FixedRecord& nul(FixedRecord& record, std::size_t first, std::size_t length) {
  return record.text(first, length, "", kNul);
}

// A number field: NUL when the text is empty, else zero-filled.
FixedRecord& numberOrNul(FixedRecord& record, const Field& field, const std::string& text) {
  // A text of "0" is a value and gives zeros, so a missing number and a zero stay distinct. The
  // number is written without decimals, a fraction being rounded.
  if (alltrim(text).empty()) return nul(record, field.first, field.length);
  return record.zeroFilled(field.first, field.length, val(text));
}

// The number in SCHALT minus 1 as a digit: "0" for a GTIN link, "2" for a wholesaler number.
std::string linkKindDigit(const PoolRow& row) {
  // The field has one column, so the clamp keeps the result to one digit: a kind of 0 gives "0"
  // instead of "-1", and 12 gives "9".
  return std::to_string(std::clamp(static_cast<int>(val(row.linkKind)) - 1, 0, 9));
}

// The stored code must match exactly: "13" becomes "02", but "13" with a blank after it finds no
// entry.
std::string unitCode(const std::string& unit) {
  static constexpr std::pair<std::string_view, std::string_view> kUnits[] = {
      {"01", "01"}, {"13", "02"}, {"23", "03"}, {"33", "07"}, {"43", "10"}};
  for (const auto& [stored, code] : kUnits) {
    if (unit == stored) return std::string(code);
  }
  // Two real NUL characters, not an empty string, which the caller's text call would pad with
  // blanks.
  return std::string(2, kEmptyFill);
}

}  // namespace

std::string positionRecord(const CataloguePosition& position, const TextLine* firstLine) {
  FixedRecord record(kColumns);
  // Time goes out in tenths and material in hundredths: 12.5 minutes give "0000125" and a material
  // value of 19.9 gives "000001990".
  record.text(1, 2, "H ")
      .text(head::kNumber.first, head::kNumber.length, alltrim(position.key.number))
      .zeroFilled(head::kTime.first, head::kTime.length, position.minutes, 1)
      .zeroFilled(head::kMaterial.first, head::kMaterial.length, position.material, 2);
  for (std::size_t slot = 1; slot <= head::kRaw.count; ++slot) {
    const PositionRawMaterial& raw = position.rawMaterials[slot - 1];
    const std::string code = zvehnorm2000::rawMaterialCode(alltrim(raw.kind));
    const std::size_t first = head::kRaw.column(slot);
    // Without a code the weight is dropped too: all nine columns of the slot become NUL, and the
    // following slots keep their columns.
    if (code.empty()) {
      nul(record, first, head::kRaw.size);
    } else {
      record.text(first, 2, code).zeroFilled(first + 2, head::kRaw.size - 2, val(raw.weight));
    }
  }
  // A position without text still carries a text kind and a line number: "1", "001" and 40 blanks.
  const TextLine none{'1', 1, ""};
  const TextLine& line = firstLine != nullptr ? *firstLine : none;
  return bytes(record.text(head::kTextKind.first, 1, std::string(1, line.kind))
                   .zeroFilled(head::kLineNumber.first, head::kLineNumber.length, line.number)
                   .text(head::kText.first, head::kText.length, line.text));
}

// Takes one or two lines, first being required; a null second marks the unused slot.
std::string textRecord(std::string_view positionNumber, const TextLine& first, const TextLine* second) {
  FixedRecord record(kColumns);
  record.text(1, 1, "T").text(text::kNumber.first, text::kNumber.length, alltrim(positionNumber));
  const TextLine* lines[] = {&first, second};
  for (std::size_t slot = 1; slot <= text::kLines.count; ++slot) {
    const std::size_t at = text::kLines.column(slot);
    const TextLine* line = lines[slot - 1];
    if (line == nullptr) {
      // Just the kind and the number, columns 71 to 74 for the second slot, become NUL; the text
      // columns after them stay blank.
      nul(record, at, 4);
      continue;
    }
    record.text(at, 1, std::string(1, line->kind)).zeroFilled(at + 1, 3, line->number)
        .text(at + 4, text::kLineText, line->text);
  }
  return bytes(record);
}

// Splits the links into groups of eight, one record each; no links give no record. Ten links give
// a full record with mark "1", then one with mark "0", two links and six slots of NUL.
std::vector<std::string> billRecords(std::string_view positionNumber, std::span<const BillLine> lines) {
  std::vector<std::string> records;
  const std::size_t perRecord = bill::kLinks.count;
  for (std::size_t start = 0; start < lines.size(); start += perRecord) {
    const std::span<const BillLine> part = lines.subspan(start, std::min(perRecord, lines.size() - start));
    // True when the part leaves slots over that the loop below has to fill with NUL.
    const bool filled = part.size() < perRecord;
    FixedRecord record(kColumns);
    record.text(1, 1, "M")
        .text(bill::kMark.first, 1, lines.size() > perRecord && !filled ? "1" : "0")
        .text(bill::kNumber.first, bill::kNumber.length, alltrim(positionNumber));
    for (std::size_t slot = 1; slot <= perRecord; ++slot) {
      const std::size_t at = bill::kLinks.column(slot);
      if (slot > part.size()) {
        nul(record, at, bill::kLinks.size);
        continue;
      }
      const BillLine& line = part[slot - 1];
      // The sign has its own column, and zeroFilled would turn a negative number into 0, hence the
      // absolute value: -1.5 gives "-" and "00150".
      record.text(at, 8, rtrim(line.article)).text(at + 8, 1, line.quantity < 0 ? "-" : " ")
          .zeroFilled(at + 9, 5, std::abs(line.quantity), 2);
    }
    records.push_back(bytes(record));
  }
  return records;
}

// Writes at most six rows and ignores the ones after them, so the caller has to pass the rows in
// groups of six.
std::string timeRecord(std::span<const PoolRow> rows) {
  FixedRecord record(kColumns);
  record.text(1, 1, "E");
  for (std::size_t slot = 1; slot <= times::kEntries.count; ++slot) {
    const std::size_t at = times::kEntries.column(slot);
    if (slot > rows.size()) {
      nul(record, at, times::kEntries.size);
      continue;
    }
    const PoolRow& row = rows[slot - 1];
    // Both time fields derive from this value, so a negative time becomes 0 in both.
    const double minutes = std::max(row.minutes, 0.0);
    // An hour has 100 industrial minutes, hence the division by 0.6: 3 minutes give 5.00, written
    // "0000500", and "00030" in tenths. The tenths are rounded twice, first to hundredths: 3.446
    // becomes 3.45, then 34.5 and at last "00035".
    record.text(at, 8, rtrim(row.number))
        .zeroFilled(at + 8, 7, common::round(minutes / 0.6, 2), 2)
        .zeroFilled(at + 15, 5, common::round(minutes, 2) * 10);
  }
  return bytes(record);
}

// The 24 columns of the reference are the link kind (1), the link number (15) and the row's own
// number (8). With wholesalerLinks the kind is fixed at "2" and linkNumber forms the number with
// the supplier; otherwise both come from the row and supplier is not used.
std::string referenceRecord(const PoolRow& row, bool wholesalerLinks, std::string_view supplier) {
  FixedRecord record(kColumns);
  record.text(1, 2, "C1");
  const std::size_t at = reference::kReference.first;
  if (wholesalerLinks) {
    record.text(at, 1, "2").text(at + 1, 15, linkNumber(row, row.linkNumber, supplier));
  } else {
    record.text(at, 1, linkKindDigit(row)).text(at + 1, 15, row.linkNumber);
  }
  record.text(at + 16, 8, row.number);
  return bytes(nul(record, reference::kNuls.first, reference::kNuls.length));
}

// Trimming first makes a value of blanks count as empty and so become NUL. Longer values are cut
// at the field's width, the first text at 27 characters.
std::string articleRecord(const Article& article) {
  FixedRecord record(kColumns);
  record.text(1, 2, "A0");
  putOrNul(record, article::kGtin, alltrim(article.ean));
  putOrNul(record, article::kManufacturerNumber, alltrim(article.hsn));
  putOrNul(record, article::kSupplierNumber, alltrim(article.ghn));
  putOrNul(record, article::kText1, alltrim(article.bz1));
  putOrNul(record, article::kText2, alltrim(article.bz2));
  putOrNul(record, article::kType, alltrim(article.typ));
  return bytes(nul(record, article::kNuls.first, article::kNuls.length));
}

std::string priceRecord(const PoolRow& row, const Article& article, bool listPrices) {
  namespace b = commercial;
  FixedRecord record(kColumns);
  record.text(1, 2, "B0").text(b::kLinkKind.first, 1, linkKindDigit(row));
  put(record, b::kLink, row.linkNumber);
  putOrNul(record, b::kManufacturer, alltrim(article.hname));
  nul(record, b::kNuls1.first, b::kNuls1.length);
  numberOrNul(record, b::kPacking, article.packing);
  numberOrNul(record, b::kWeight, article.weight);
  // listPrices picks both the price kind and the price, and the two choices must stay in step: "1"
  // goes with the list price, "3" with the net price. The price is written without decimals.
  record.text(b::kUnitMark.first, 1, "U").text(b::kUnit.first, b::kUnit.length, unitCode(article.unit))
      .text(b::kPriceKind.first, 1, listPrices ? "1" : "3")
      .text(b::kPriceUnit.first, 1, article.priceUnit)
      .zeroFilled(b::kPrice.first, b::kPrice.length, val(listPrices ? article.listPrice : article.netPrice));
  put(record, b::kCurrency, article.currency);
  // The stored date is year, month, day and the field wants day, month, year: "20250131" becomes
  // "31012025". Without a date the field stays blank, not NUL.
  if (!article.date.empty()) {
    put(record, b::kDate, substr(article.date, 7, 2) + substr(article.date, 5, 2) + left(article.date, 4));
  }
  nul(record, b::kNuls2.first, b::kNuls2.length);
  if (article.rawFlag == "1") {
    record.text(b::kRawFlag.first, 1, "Z");
  } else {
    nul(record, b::kRawFlag.first, 1);
  }
  return bytes(nul(record, b::kNuls3.first, b::kNuls3.length));
}

// Writes all four slots in their order, so a raw material keeps its slot even when an earlier one
// is empty.
std::string rawMaterialRecord(const PoolRow& row, const std::array<ArticleRawMaterial, 4>& slots) {
  FixedRecord record(kColumns);
  record.text(1, 2, "Z0").text(raw::kLinkKind.first, 1, linkKindDigit(row));
  put(record, raw::kLink, row.linkNumber);
  for (std::size_t slot = 1; slot <= raw::kSlots.count; ++slot) {
    const ArticleRawMaterial& metal = slots[slot - 1];
    const std::size_t at = raw::kSlots.column(slot);
    // Clears the whole slot before the values go in: they cover its first 14 columns, and the
    // other 12 must remain NUL. A slot whose kind is not above 0 stays NUL throughout.
    nul(record, at, raw::kSlots.size);
    if (val(metal.kind) <= 0) continue;
    record.text(at, 2, metal.kind).zeroFilled(at + 2, 7, val(metal.weight)).zeroFilled(at + 9, 5, val(metal.base));
  }
  return bytes(record);
}

}  // namespace common::norm::zvehnorm1094
