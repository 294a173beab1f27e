#include "common/norm/qor87_writer.h"

#include "common/norm/qor87_format.h"
#include "common/strings/text.h"

namespace common::norm::qor87 {

std::string infoLines(const NormHeader& header) {
  const std::string& info = header.entry(1);
  return std::string(1, kHeader) + padr(left(info, kInfoPart), kInfoPart) + "   \r\n" + kHeader +
         padr(substr(info, kInfoPart + 1), kInfoRest) + " Ausgabe " + std::to_string(header.issueYear()) + "\r\n";
}

std::string countLine(const NormHeader& header, std::uint32_t catalogueRecords) {
  const std::string copper = alltrim(header.quotations[0]);
  std::string line(1, kHeader);
  if (!copper.empty()) line += "CU Stand " + copper;
  line += " Gesamt " + std::to_string(catalogueRecords) + " Datensätze";
  return padr(line, kColumns) + "\r\n";
}

}  // namespace common::norm::qor87
