#include "common/norm/qor87_writer.h"

#include "common/norm/norm_file_writer.h"
#include "common/norm/qor87_format.h"
#include "common/strings/number_text.h"
#include "common/strings/rounding.h"
#include "common/strings/text.h"

namespace common::norm::qor87 {

namespace {

// The text as one line of 44 columns, blank-filled or cut.
std::string line(const std::string& text) { return normLine({text}, {.blockLength = kLineLength}); }

// A decimal field: the value rounded, right-aligned in width with a point, its minus made a blank; with the
// sign column the trailing "-" or blank. A value that does not fit gives zero, the field's pattern of zeros.
std::string decimal(double value, int width, int decimals, bool signColumn, const std::string& zero) {
  const std::string text = str(value, width, decimals, '.');
  if (text.find('*') != std::string::npos) return zero;
  const std::string digits = strtran(text, "-", " ");
  if (!signColumn) return digits;
  return digits + (common::round(value, decimals) < 0 ? "-" : " ");
}

}  // namespace

std::string positionRecord(const CataloguePosition& position) {
  constexpr double kMostMinutes = 999.9;
  const std::string minutes = position.minutes > kMostMinutes ? std::string(kMinutesZero)
                                                              : decimal(position.minutes, 5, 1, true, kMinutesZero);
  const PositionRawMaterial& first = position.rawMaterials[0];
  const double copper = val(first.weight);
  const std::string weight =
      alltrim(first.kind) == "CU" && copper >= 0 ? decimal(copper, 6, 1, false, kCopperZero) : "   0.0";
  return line(kPosition + padr(left(alltrim(position.key.number), 8), 8) + minutes +
              decimal(position.material, 8, 2, true, kMaterialZero) + weight);
}

std::vector<std::string> textRecords(const std::vector<std::string>& lines) {
  std::vector<std::string> records;
  for (const std::string& text : lines) {
    if (!alltrim(text).empty()) records.push_back(line(kText + rtrim(text)));
  }
  return records;
}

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
