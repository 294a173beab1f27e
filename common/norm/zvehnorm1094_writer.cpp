#include "common/norm/zvehnorm1094_writer.h"

#include "common/norm/zvehnorm1094_format.h"
#include "common/strings/text.h"
#include "platform/codepage.h"

namespace common::norm::zvehnorm1094 {

namespace {

using platform::CodePage;

// A text entry in code page 850, blank-filled or cut to width.
std::string oemField(const std::string& text, long width) {
  return platform::fromUtf8(padr(text, width), CodePage::Cp850);
}

// A field taken as it is, or width NUL bytes when the text is empty.
std::string plainOrNul(const std::string& text, long width, bool oem) {
  if (text.empty()) return std::string(static_cast<std::size_t>(width), kEmptyFill);
  return platform::fromUtf8(padr(text, width), oem ? CodePage::Cp850 : CodePage::Windows1252);
}

std::string block(std::string columns) {
  columns.resize(kColumns, ' ');
  return columns + "\r\n";
}

std::string headerBlock(const NormHeader& header, int infoEntry, const std::string& tail) {
  return block(kHeader + padr(header.creationDate, 8) + oemField(header.entry(infoEntry), 60) +
               oemField(header.entry(6), 30) + tail);
}

std::string parties(const NormHeader& header) {
  return kCustomer + plainOrNul(header.entry(10), 13, false) + oemField(header.entry(9), 30) +
         plainOrNul(header.entry(12), 13, false) + plainOrNul(header.entry(11), 30, true);
}

}  // namespace

std::string headerRecord(const NormHeader& header, int infoEntry) { return headerBlock(header, infoEntry, "EUR"); }

std::string articleHeaderRecord(const NormHeader& header) { return headerBlock(header, 5, ""); }

std::string customerRecord(const NormHeader& header) {
  return block(parties(header) + "01" + header.issueYearTwoDigits() + padr(kCatalogueName, 30));
}

std::string articleCustomerRecord(const NormHeader& header) { return block(parties(header)); }

std::string quotationRecord(const NormHeader& header) {
  std::string columns(1, kQuotation);
  for (std::size_t i = 0; i < header.quotations.size(); ++i) {
    const std::string quotation = alltrim(header.quotations[i]);
    columns += quotation.empty() ? std::string(7, kEmptyFill) : "0" + std::to_string(i + 1) + padl(quotation, 5, "0");
  }
  return block(columns + std::string(42, kEmptyFill));
}

}  // namespace common::norm::zvehnorm1094
