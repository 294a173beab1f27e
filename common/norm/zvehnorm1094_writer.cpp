#include "common/norm/zvehnorm1094_writer.h"

#include <string_view>

#include "common/norm/norm_file_writer.h"
#include "common/norm/zvehnorm1094_format.h"
#include "common/strings/text.h"

namespace common::norm::zvehnorm1094 {

namespace {

// A record's line as its bytes: always code page 850.
std::string bytes(const FixedRecord& record) { return encodedLine(record.line(), false); }

FixedRecord& put(FixedRecord& record, const Field& field, std::string_view value) {
  return record.text(field.first, field.length, value);
}

// A field of NUL bytes when the value is empty.
FixedRecord& putOrNul(FixedRecord& record, const Field& field, std::string_view value) {
  return record.text(field.first, field.length, value, value.empty() ? kNul : " ");
}

FixedRecord headerBlock(const NormHeader& header, int infoEntry) {
  FixedRecord record(kColumns);
  record.text(1, 1, std::string(1, kHeader));
  put(record, header::kDate, header.creationDate);
  put(record, header::kInfo, header.entry(infoEntry));
  put(record, header::kCopyright, header.entry(6));
  return record;
}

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
  record.text(quotation::kNuls.first, quotation::kNuls.length, "", kNul);
  return bytes(record);
}

}  // namespace common::norm::zvehnorm1094
