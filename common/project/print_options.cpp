/*
 * Turns the stored option text into PrintOptions and back, and maps an output mode to its radio.
 * Loading and saving rely on the same element order in parsePrintOptions and printOptionsText, so
 * a change to one needs the same change in the other.
 */
#include "common/project/print_options.h"

#include "common/settings/registry.h"
#include "common/strings/string_list.h"
#include "common/strings/text.h"

namespace common::project {
namespace {

const char* flag(bool on) { return on ? "TRUE" : "FALSE"; }

}  // namespace

PrintOptions parsePrintOptions(std::string_view stored) {
  std::string text = alltrim(stored);
  if (text.empty()) text = kDefaultPrintOptions;
  const StringList elements = STRING2ARRAY(text, ";");
  // Guards against short texts: "TRUE;FALSE" ticks bill, leaves the other three flags off and
  // gives an empty width and mode.
  const auto element = [&](std::size_t i) { return i < elements.size() ? elements[i] : std::string(); };
  PrintOptions options;
  options.bill = element(0) == "TRUE";
  options.prices = element(1) == "TRUE";
  options.calculation = element(2) == "TRUE";
  options.current = element(3) == "TRUE";
  options.width = element(4);
  options.mode = element(5);
  return options;
}

std::string printOptionsText(const PrintOptions& options) {
  return std::string(flag(options.bill)) + ";" + flag(options.prices) + ";" + flag(options.calculation) + ";" +
         flag(options.current) + ";" + alltrim(options.width) + ";" + options.mode;
}

PrintOptions loadPrintOptions(Context& context) {
  return parsePrintOptions(GETREG_EINZELWERT(context, "HKCU", "", "ProDruck"));
}

void savePrintOptions(Context& context, const PrintOptions& options) {
  // The name differs from the one read only in case, which the Windows registry ignores, so both
  // reach the same value.
  SAVEREG_EINZELWERT(context, "HKCU", "", "Prodruck", printOptionsText(options));
}

int radioOfMode(std::string_view mode) {
  if (mode == "2") return 2;
  if (mode == "3") return 3;
  if (mode == "4") return 4;
  return 1;
}

}  // namespace common::project
