// What the settings window PFAD_WND shows (its SETUP without the window): every setting read anew from the
// settings store and the data folder, in the texts of the window's fields. The upper group's switches with
// the values they are written to. GUI thread only (the loading may show the settings loader's notices).
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "common/context.h"
#include "common/tables/supplier_list.h"

namespace settings {

// The seven check boxes of the upper group, each written at once as "TRUE"/"FALSE" under its value.
struct SwitchBox {
  const char* control;  // "CHK1"
  const char* value;    // "StartWnd"
};
extern const std::array<SwitchBox, 7> kSwitchBoxes;

// The switch of the global settings a check box shows and sets (CHK9 the process-wide pre-text switch).
bool& switchOf(common::Context& context, std::string_view control);

// The radio (1 = RDB1 ... 6 = RDB6) of an office version; any version outside the six presses RDB1.
int officeRadio(std::string_view version);
// The version of a radio 1 to 6: "97", "03", "07", "10", "13", "16".
std::string officeVersionOfRadio(int radio);

struct RawMaterialRow {
  std::string kind;       // TXT100 ...
  std::string basis;      // TXT104 ...
  std::string quotation;  // SLE100 ...
  bool quotationEnabled = false;
};

struct PfadValues {
  std::string caption;
  std::string office;  // _COFFICE
  std::string dataPath, textProgram, excelProgram, tempPath, tableProgram, quotationPage;  // SLE1 2 3 5 6 30
  std::array<RawMaterialRow, 4> raw;
  std::array<std::string, 8> word;  // SLE21 ... SLE28
  std::string lohn1, lohn2, zu1, zu2, pk1, pk2, mwst, decimals, bzfakt, currency;
  std::array<bool, 7> switches{};  // in the order of kSwitchBoxes
  int officeRadio = 1;
  std::vector<common::SupplierRow> suppliers;  // HOL_GHKZ_RECORDS
  int selectedSupplier = -1;  // index into suppliers; -1 when the list is empty
};

// SETUP's loading: REGDATENAUSLESEN (with its defaults written back and, after a data-path change, the year's
// parameters taken anew), then every field's text. Quotations are shown with the given decimals.
PfadValues loadPfadValues(common::Context& context, int shownDecimals);

}  // namespace settings
