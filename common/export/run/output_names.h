// The names of the up to five output files of a run (ERWEITERUNG), made from the page and variant the window
// holds, the start number of the file extension, the header entries and the project number, and the warning
// about files of the same names in the target folder. Pure: the caller shows the names and the warning and
// keeps the names and marks in the state (takeOutputNames); the generation run names its files by the same
// function. Safe from any thread.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "common/export/run/converter_state.h"

namespace common::exports {

// Slot j of the result is output row j + 1: positions, material links, construction-time links,
// references, article master; an empty name makes no file.
struct OutputNames {
  std::array<std::string, kOutputSlots> names;
  std::array<bool, kOutputSlots> marks{};  // the window's output check marks CHK2 to CHK6
  int existing = 0;                        // names already present in the target folder
  std::optional<std::string> warning;      // the text of the box "Achtung !" when existing > 0
};

// The start number n + k written with leading zeros to at least three characters ("001", "999", "1002");
// n is the numeric value of the start-number text, 0 when it holds no number ("", "WRG").
std::string startNumberExtension(std::string_view startNumber, int k);

// The names of the state's page and variant (state.page, LBUTTON, LCHECKBOX, displays.formatVersion,
// APROJEKT, AVK). exists tells whether a file of the given name is in the target folder. The mark of
// row 3 stays off when option 26 ("Bauzeit in den Artikel-Satz integrieren") is set; its name is kept.
// A project head with fewer than four entries has no GAEB number: the start number is used.
OutputNames ERWEITERUNG(const ConverterState& state, std::string_view startNumber,
                        const std::function<bool(const std::string& name)>& exists);

// The names into ALIST; option j + 2 set for every ticked mark j (options are only set here, never cleared).
void takeOutputNames(ConverterState& state, const OutputNames& output);

}  // namespace common::exports
