// The parameter dialog's decisions without the dialog (PARA_WND): what its fields show at set-up, which
// control writes which registry value, saving the wage, surcharge and quotations, the decimals change that
// makes the temporary bill table anew, and the supplier choice with its closing question. The process-wide
// values the dialog changes are the main window's options (KapOptions: Kalk, Lohn, MatZu, StartGHKZ) and the
// context's settings (StartGH, Nachkomma, the quotation list). GUI thread only.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "basic/main_window/kap_setup.h"
#include "common/context.h"
#include "common/tables/supplier_list.h"

namespace basic {

// A check box that writes its registry value at once: "TRUE" ticked, "0" clear; renders: the main window
// shows its position again.
struct ParaSwitch {
  const char* control;
  const char* value;
  bool renders;
};
inline constexpr std::array<ParaSwitch, 3> kParaSwitches{{
    {"CHK1", "Kalk", true},        // also the calculation switch
    {"CHK2", "PRGUpdate", false},  // takes effect at the next start
    {"CHK3", "RegPara", true},     // stored; nothing in the edition reads it
}};

// What the fields show after SETUP.
struct ParaValues {
  std::string lohn;                       // SLE1
  std::string matZu;                      // SLE2
  std::array<std::string, 4> kinds;       // TXT11-TXT14
  std::array<std::string, 4> books;       // TXT15-TXT18
  std::array<std::string, 4> quotations;  // SLE3-SLE6
  std::array<bool, 3> switches{};         // kParaSwitches' boxes
  std::string decimals;                   // SLE7
  std::vector<std::string> suppliers;     // CMB1: empty with the bill of material off
  int selected = -1;                      // the entry selected (0-based), -1 for none
  std::string storedSupplier;             // StartGH as at set-up
};

// SETUP's values: Lohn, MatZu (shown with the decimal comma, whatever separator they were stored with), Kalk,
// PRGUpdate, RegPara read (GETREGISTRY), the raw-material rows of the
// context, the decimals setting, and with the bill of material on the supplier list (HOL_GHKZ_RECORDS, short
// form) with the entry of StartGH selected (the first when StartGH is 0 or beyond the list). Changes no
// process-wide value.
ParaValues PARA_SETUP(common::Context& context);

// A box of kParaSwitches clicked: its value written (SAVEREG_EINZELWERT); CHK1 also sets options.kalk.
// Returns whether the main window renders again.
bool PARA_SWITCH(common::Context& context, KapOptions& options, const ParaSwitch& box, bool ticked);

// PSHSAVE: the wage and the surcharge as numbers with the decimals setting's decimals (an empty field stays
// empty) written together as Lohn and MatZu and taken into options; the quotation list takes the four
// fields (0 when empty). With changed, the question "Hinweis" comes first; Yes writes TRohNotiz as the four
// quotations joined by ";". Returns the wage and surcharge texts as written.
std::pair<std::string, std::string> PARA_SAVE(common::Context& context, KapOptions& options,
                                              std::string_view lohn, std::string_view matZu,
                                              const std::array<std::string, 4>& quotations, bool changed);

// SLE7 edited: when the field's number differs from the decimals setting, the setting takes it, P_TEMP.DBF
// is made anew with that many decimals (CREATETEMP tells its own failure) and opened again, not shared, as
// P_Server. Returns whether it was made anew; the main window renders again either way.
bool PARA_DECIMALS(common::Context& context, std::string_view field);

// LISTBOXSELECT: entry (0-based) of the box, its text. When its number differs from StartGH, StartGH and
// the supplier code (its first 4 characters) take it; returns whether they changed (then the main window
// renders again).
bool PARA_SUPPLIER(common::Context& context, KapOptions& options, int entry, const std::string& text);

// PSHCANCEL's supplier question. When the selected entry's number differs from the stored StartGH, "Anfrage"
// asks whether it becomes the standard: Yes takes it and writes StartGH and StartGHKZ together; No returns
// StartGH and the code to storedSupplier (StartGH as at set-up). Without entries nothing is asked. Returns
// the entry (0-based) the box is to select.
int PARA_CLOSE(common::Context& context, KapOptions& options, const std::vector<std::string>& suppliers,
               int selected, const std::string& storedSupplier);

}  // namespace basic
