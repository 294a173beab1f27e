#include "common/norm/gaeb90_writer.h"

#include "common/norm/gaeb90_format.h"
#include "common/strings/text.h"

namespace common::norm::gaeb90 {

namespace {

std::string blanks(long count) { return replicate(" ", count); }

// Phase text of record "00" and flag of record "01".
struct Phase {
  int digits;
  std::string_view text;
  std::string_view flag;
};
constexpr Phase kPhases[] = {{81, "81L", " "}, {83, "83L", "X"}, {84, "84 ", " "}, {86, "86L", "X"}};

const Phase& phaseOf(int digits) {
  for (const Phase& phase : kPhases) {
    if (phase.digits == digits) return phase;
  }
  return kPhases[0];
}

}  // namespace

std::string line(std::string_view kind, std::string_view data, std::uint32_t number) {
  return padr(kind, kKindWidth) + padr(data, kDataWidth) + padl(std::to_string(number), kNumberWidth, "0") + "\r\n";
}

std::string ordinalMask(std::string_view outlinePattern) {
  std::string mask;
  const char symbols[] = {'1', '2', 'P'};
  for (std::size_t part = 0; part < 3 && part < outlinePattern.size(); ++part) {
    const char digit = outlinePattern[part];
    if (digit >= '0' && digit <= '9') mask.append(static_cast<std::size_t>(digit - '0'), symbols[part]);
  }
  return padr(mask, kMaskWidth, "0");
}

std::string headerLines(const gaeb::GaebHeader& header, const std::vector<std::string>& descriptionLines,
                        std::uint32_t& lineNumber) {
  std::string text;
  const auto add = [&](std::string_view kind, std::string_view data) { text += line(kind, data, ++lineNumber); };
  lineNumber = 0;
  std::vector<std::string> description;
  for (const std::string& descriptionLine : descriptionLines) {
    if (!alltrim(descriptionLine).empty()) description.push_back(rtrim(descriptionLine));
  }
  if (!description.empty()) {
    add(kTextStart, "");
    add(kTextLine, "Projekt-Beschreibung:");
    add(kTextLine, "");
    for (const std::string& descriptionLine : description) add(kTextLine, descriptionLine);
    add(kTextEnd, "");
  }
  const Phase& phase = phaseOf(header.phase);
  add(kPhase, blanks(8) + std::string(phase.text) + blanks(49) + ordinalMask(header.outlinePattern) + "90 ");
  add(kProgram, padr("QOR-Daten", 40) + left(header.date, 6) + right(header.date, 2) + blanks(21) +
                    std::string(phase.flag));
  add(kInformation, left(header.information, 60));
  add(kClient, left(header.originName, 60));
  if (header.withContractor()) {
    add(kContractor, left(header.recipientName, 60));
    add(kPriceComponents, "2Montagezeit   Material      Lohn          ");
  }
  add(kCurrency, "EUR   EURO");
  return text;
}

}  // namespace common::norm::gaeb90
