#include "common/norm/norm0196_writer.h"

#include "common/norm/norm0196_format.h"
#include "common/norm/norm_file_writer.h"
#include "common/strings/text.h"

namespace common::norm::norm0196 {

namespace {

namespace e = eldanorm;

// Kind, date, information text over both information columns and copyright text of both header records.
FixedRecord headerStart(const NormHeader& header, int infoEntry) {
  FixedRecord record;
  record.text(header::kKind.first, 1, "V")
      .text(header::kDate.first, header::kDate.length, header.creationDate)
      .text(header::kInfo1.first, header::kInfo1.length + header::kInfo2.length, header.entry(infoEntry))
      .text(header::kOriginator.first, header::kOriginator.length, header.entry(6))
      .text(header::kVersion.first, header::kVersion.length, "0196");
  return record;
}

// Columns 1 to 87 of both customer control records; name of the data origin as given.
FixedRecord parties(const NormHeader& header, const std::string& originName) {
  FixedRecord record;
  record.text(control::kKind.first, 1, "K")
      .text(control::kIln.first, control::kIln.length, header.entry(8))
      .text(control::kName.first, control::kName.length, originName)
      .text(control::kIln2.first, control::kIln2.length, header.entry(10), "0")
      .text(control::kName2.first, control::kName2.length, header.entry(9));
  return record;
}

}  // namespace

std::string headerRecord(const NormHeader& header, int infoEntry, std::string_view order) {
  return headerStart(header, infoEntry).text(header::kCurrency.first, order.size(), order).line();
}

std::string customerRecord(const NormHeader& header) {
  return parties(header, header.entry(7))
      .text(control::kCatalogueKind.first, control::kCatalogueKind.length, "01")
      .text(control::kYear.first, control::kYear.length, header.issueYearTwoDigits())
      .text(control::kCatalogueText.first, control::kCatalogueText.length, kCatalogueName)
      .line();
}

std::string quotationRecord(const NormHeader& header) {
  FixedRecord record;
  record.text(1, 1, "N");
  const Slots& slots = quotation::kSlots;
  for (std::size_t slot = 1; slot <= slots.count; ++slot) {
    const std::size_t i = slot - 1;
    const std::string text = i < header.quotations.size() ? alltrim(header.quotations[i]) : "";
    const std::size_t first = slots.column(slot, quotation::kCode);
    if (text.empty()) {
      record.text(first, slots.size, "", "0");
    } else {
      record.number(first, quotation::kCode.length, static_cast<long long>(slot))
          .text(slots.column(slot, quotation::kBasis), quotation::kBasis.length,
                padl(text, static_cast<long>(quotation::kBasis.length), "0"));
    }
  }
  return record.line();
}

std::string articleHeaderRecord(const NormHeader& header) {
  return headerStart(header, 5).text(e::header::kFlags.first, e::header::kFlags.length, "11000001").line();
}

std::string articleCustomerRecord(const NormHeader& header) {
  constexpr std::size_t kCustomerNumberFirst = 88, kCustomerNumberLength = 12;
  return parties(header, alltrim(header.entry(7)))
      .text(kCustomerNumberFirst, kCustomerNumberLength, alltrim(header.entry(13)))
      .line();
}

}  // namespace common::norm::norm0196
