// The decisions of the line change window PRZEILE_WND ("Projektdaten ändern") that need no window: the
// rates the cycle buttons offer, the markers and range rules while typing, the live unit price, the
// confirmation text, and the save: the single-line write or the pass over all lines of the open project
// table (D_Server) under its file lock.
// GUI thread; the tables are the context's (D_Server at the line's record, H_Server the catalogue).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/context.h"
#include "common/domain/raw_materials.h"
#include "common/domain/wage_parameters.h"
#include "common/prompter.h"

namespace common::project {

// The nine values the window starts from (_AWERT): 0 LPOSNR, 1 wage rate, 2 surcharge, 3 quantity,
// 4 minutes, 5 material price, 6 wage marker, 7 surcharge marker, 8 project name.
using LineValues = std::array<std::string, 9>;

// Rate 1 and 2 of "V1/ V2" and surcharge 1 and 2 of "Z1/ Z2": the wage-table row's, else the settings'.
struct ChangeRates {
  std::string wage1, wage2, surcharge1, surcharge2;
};
ChangeRates changeRates(const std::optional<WageParameterRow>& row, const GlobalSettings& settings);

// The marker after a change of its edit: "0 " when value differs from either rate, else as it was.
std::string markerAfterEdit(std::string_view text, std::string_view rate1, std::string_view rate2,
                            const std::string& marker);

// The limit of the range edits: 6 for position numbers of 8 characters, else 9.
int rangeLimit(std::size_t positionLength);

// A range entry is complete at the position length less its two dots.
bool rangeComplete(std::string_view entry, std::size_t positionLength);

// True when the position number without its dots lies between from and to, both included, compared as
// text (an entry shorter than complete compares as typed).
bool inRange(std::string_view positionNumber, std::string_view from, std::string_view to);

// The unit price as the entry windows make it (calc::lineUnitPrice): the position's base amount GRUND is
// part of the material, R(B × surcharge / 100 + B, 4) + R(minutes × wage / 60, 4) with B = base + material.
double unitPrice(double base, double material, double surcharge, double minutes, double wage);

// The catalogue's base amount GRUND of the position, from H_Server when it is open (the project window
// keeps it open); 0 when it is closed or lacks the position. Moves the catalogue's record pointer.
double positionBase(Context& context, std::string_view positionNumber);

// The day's quotations as "CU 850,AL 220" (TEXTTAGESNOTIZEN).
std::string TEXTTAGESNOTIZEN(const RawMaterials& raw);

// What the window holds when Save is pressed.
struct LineChangeForm {
  LineValues values;
  // The texts of the edits 103, 113, 124, 125, 126, the markers 105 and 115 and the ranges 107/108, 117/118.
  std::string wage, surcharge, quantity, minutes, material;
  std::string wageMarker, surchargeMarker;
  std::string wageFrom, wageTo, surchargeFrom, surchargeTo;
  bool catalogueMinutes = false;      // 101
  bool catalogueMinutesAll = false;   // 102
  bool wageAll = false;               // 106
  bool wageRange = false;             // 109
  bool catalogueMaterial = false;     // 111
  bool catalogueMaterialAll = false;  // 112
  bool surchargeAll = false;          // 116
  bool surchargeRange = false;        // 119
  bool noMaterial = false;            // 120
  bool noMaterialAll = false;         // 121
  bool rawMaterial = false;           // 122
  bool raisedWage = false;            // 146
};

// The lines of the "Null-Wert-Einträge" question, empty when nothing needs confirming.
std::string confirmationText(const LineChangeForm& form, const RawMaterials& raw, bool billSwitch);

// True when the save runs over all lines rather than the current one.
bool passOverAllLines(const LineChangeForm& form);

enum class SaveResult {
  KeptOpen,     // confirmation answered No, or the catalogue did not open: the window stays
  LockRefused,  // nothing written; the window closes without the notice
  WriteFailed,  // a field was refused (told in a box); the window closes without the notice
  Saved,        // written; the notice follows
};

// PSHORG's lookup: the trimmed AE and MAT of the catalogue record of positionNumber as number texts, the
// catalogue opened for it when it is closed (and closed again). Nothing after the box "Daten" when the
// catalogue does not open, is empty or lacks the position.
std::optional<std::pair<std::string, std::string>> catalogueMinutesAndMaterial(Prompter& owner, Context& context,
                                                                               std::string_view positionNumber);

// PSHSAVEZEILE without the window: catalogue, confirmation, lock, write, unlock, catalogue closed again when
// it was opened here, cancel flag cleared. The catalogue is needed for every save, as each written EP keeps
// the position's base amount GRUND (a line whose position it lacks gets none). The single-line write puts
// the catalogue values it took into form.minutes and form.material. progress shows the wait box of the pass.
SaveResult saveLineChange(Prompter& owner, Context& context, LineChangeForm& form);

}  // namespace common::project
