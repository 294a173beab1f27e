#include "common/norm/norm0196_writer.h"

#include "common/strings/text.h"

namespace common::norm::norm0196 {

namespace {

std::string line(const std::string& columns) { return padr(columns, 128) + "\r\n"; }

// Columns 1 to 87 of both customer control records; name of the data origin as given.
std::string parties(const NormHeader& header, const std::string& originName) {
  return "K" + padr(header.entry(8), 13) + padr(originName, 30) + padr(header.entry(10), 13, "0") +
         padr(header.entry(9), 30);
}

}  // namespace

std::string headerRecord(const NormHeader& header, int infoEntry, std::string_view order) {
  return line("V" + padr(header.creationDate, 8) + padr(header.entry(infoEntry), 60) + padr(header.entry(6), 30) +
              std::string(order) + replicate(" ", 16) + "0196");
}

std::string customerRecord(const NormHeader& header) {
  return line(parties(header, header.entry(7)) + "01" + header.issueYearTwoDigits() + padr(kCatalogueName, 30));
}

std::string quotationRecord(const NormHeader& header) {
  std::string columns = "N";
  for (std::size_t i = 0; i < header.quotations.size(); ++i) {
    const std::string quotation = alltrim(header.quotations[i]);
    columns += quotation.empty() ? replicate("0", 7) : "0" + std::to_string(i + 1) + padl(quotation, 5, "0");
  }
  return line(columns + replicate("0", 42));
}

std::string articleHeaderRecord(const NormHeader& header) {
  return line("V" + padr(header.creationDate, 8) + padr(header.entry(5), 60) + padr(header.entry(6), 30) +
              "11000001" + replicate(" ", 17) + "0196");
}

std::string articleCustomerRecord(const NormHeader& header) {
  return line(parties(header, alltrim(header.entry(7))) + padr(alltrim(header.entry(13)), 12));
}

}  // namespace common::norm::norm0196
