#include "common/norm/zvehnorm2000_writer.h"

#include "common/norm/norm_file_writer.h"
#include "common/strings/text.h"

namespace common::norm::zvehnorm2000 {

std::string joinedRecord(const std::vector<std::string>& fields) {
  std::string line = rtrim(recordText(fields));
  while (!line.empty() && line.back() == ';') line.pop_back();
  return line + std::string(kLineEnd);
}

std::string yearFirstDate(std::string_view creationDate) {
  return substr(creationDate, 5, 4) + substr(creationDate, 3, 2) + substr(creationDate, 1, 2);
}

std::string headerRecord(const NormHeader& header, std::string_view version, std::string_view recordKinds) {
  return joinedRecord({"V", std::string(version), yearFirstDate(header.creationDate),
                       padr(alltrim(recordKinds), 10), "EUR", "RIRE-Preisbuchwerkzeug", "01",
                       std::to_string(header.issueYear()), header.entry(1), header.entry(7), header.entry(8),
                       header.entry(9), header.entry(10), header.entry(11), header.entry(12), header.entry(13),
                       header.entry(15), header.entry(16), header.entry(14)});
}

std::string quotationRecord(int rawMaterial, std::string_view quotation) {
  return "N;" + padl(std::to_string(rawMaterial), 2, "0") + ";" + std::string(quotation) + "\r\n";
}

}  // namespace common::norm::zvehnorm2000
