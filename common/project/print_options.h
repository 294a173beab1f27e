// The options of the project window's print group: the registry value ProDruck (six elements joined by
// ";": 115, 116, 118, 113 as "TRUE"/"FALSE", the line width, the output mode) and what an output run is
// handed from the group. GUI thread for the functions that take the context; pure otherwise.
#pragma once

#include <string>
#include <string_view>

#include "common/context.h"

namespace common::project {

inline constexpr std::string_view kDefaultPrintOptions = "TRUE;TRUE;TRUE;TRUE;0;3";

struct PrintOptions {
  bool bill = true;         // 115 "Stückliste ausweisen"
  bool prices = true;       // 116 "Preise ausgeben"
  bool calculation = true;  // 118 "Kalkulation darstellen"
  bool current = true;      // 113 "QOR-System-Daten nach GH Preis1"
  std::string width = "0";  // edit 119
  std::string mode = "3";   // _CMODUS: "1" text file, "2" Word, "3" CSV, "4" Excel
};

// An empty text gives the default; an element counts as ticked only when it is "TRUE" exactly; missing
// elements are empty.
PrintOptions parsePrintOptions(std::string_view stored);
// The six elements; the width trimmed.
std::string printOptionsText(const PrintOptions& options);

// ProDruck of the current user (read trimmed, no error display) / written as "Prodruck".
PrintOptions loadPrintOptions(Context& context);
void savePrintOptions(Context& context, const PrintOptions& options);

// The radio of an output mode, 1 to 4 for 123 to 126; any other mode gives 1.
int radioOfMode(std::string_view mode);

// What an output run takes from the print group.
struct OutputOptions {
  bool current = true;           // 113
  bool shares = false;           // 114
  bool bill = true;              // 115
  bool prices = true;            // 116
  bool calculation = true;       // 118
  bool listPrice = false;        // 111
  std::string supplier = "DXL";  // the first four characters of the supplier box 109
  std::string factor = "1,000";  // field 167
  int width = 0;                 // edit 119
  bool header = false;           // 128 "Projektkopf einfügen" (Word)
  bool footer = false;           // 131 "Projektfuß einfügen" (Word)
};

}  // namespace common::project
