#include "common/norm/qor87_writer.h"

#include "common/norm/norm_file_writer.h"
#include "common/norm/qor87_format.h"
#include "common/strings/text.h"

namespace common::norm::qor87 {

namespace {

// The text as one line of 44 columns, blank-filled or cut.
std::string line(const std::string& text) { return normLine({text}, {.blockLength = kLineLength}); }

}  // namespace

std::string infoLines(const NormHeader& header) {
  const std::string& info = header.entry(1);
  return line(kHeader + left(info, kInfoPart)) +
         line(kHeader + padr(substr(info, kInfoPart + 1), kInfoRest) + " Ausgabe " +
              std::to_string(header.issueYear()));
}

std::string countLine(const NormHeader& header, std::uint32_t catalogueRecords) {
  const std::string copper = alltrim(header.quotations[0]);
  std::string text(1, kHeader);
  if (!copper.empty()) text += "CU Stand " + copper;
  return line(text + " Gesamt " + std::to_string(catalogueRecords) + " Datensätze");
}

}  // namespace common::norm::qor87
