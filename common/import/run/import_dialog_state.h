// The import dialog NORMEIN_WND without its widgets: which controls are enabled, ticked and shown, the
// instruction text, the supplier entries, the chosen files and the counts, and the steps that change them
// (counts and mode availability, mode buttons, supplier choice with its guards, file choice, removing a
// file, the supplier rows from the supplier editor). The window renders this state after every step.
// Controls are named by their numbers in the form (100 file list ... 161 data state). GUI thread only.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/context.h"
#include "common/tables/supplier_list.h"

namespace common::import {

// A line of the file list 100: the path upper-cased as shown and compared, and the real path that is opened.
struct ChosenFile {
  std::string shown;
  std::filesystem::path path;
};

// Record counts of QOR, MATERIAL, BAUZEIT, REFERENZ, ELDANORM and Z_DATEN (fields 141-145 and 147);
// nothing for a table that did not open.
using BaseCounts = std::array<std::optional<uint32_t>, 6>;

// Opens each base table of the data folder exclusively, counts its records and closes it again.
BaseCounts readBaseCounts(Prompter& owner, const Context& context);

// The maintainer switch "Zevor.dax" in the program folder, found without regard to case.
bool zevorDaxPresent(const std::filesystem::path& programFolder);

// The instruction text of a number (1-4, 6, 7, 10); variant 1 inserts "VUZE-" into instruction 6.
std::string instructionText(int number, int variant = 0);

// The first four lines of a file as the preview shows them (each followed by CR LF, empty lines left out),
// converted from OEM unless ansi; nothing when the file does not open (the box has said why).
std::optional<std::string> VIEWVORLAUF(Prompter& owner, Context& context, const std::filesystem::path& file,
                                       bool ansi);

class ImportDialogState {
 public:
  // Opens the supplier editor (new entry, four-character codes); it answers through UPGH and STATUS.
  using SupplierEditor = std::function<void(bool newEntry, bool fourCharacterCodes)>;

  ImportDialogState(Context& context, SupplierEditor editor);

  bool enabled(int control) const { return flag(m_enabled, control); }
  void setEnabled(int control, bool on) { m_enabled[control] = on; }
  bool shown(int arrow) const { return flag(m_shown, arrow); }
  void setShown(int arrow, bool on) { m_shown[arrow] = on; }
  bool ticked(int box) const { return flag(m_ticked, box); }
  void setTicked(int box, bool on) { m_ticked[box] = on; }
  // The pressed mode button (105-108), 0 when none is pressed.
  int mode() const { return m_mode; }
  void release() { m_mode = 0; }

  // Steps after SETUP's access test: counts (with the forced file choice), the supplier entries with the
  // start supplier selected, 123 enabled, only arrow 155 shown, the data state.
  void prepare(const BaseCounts& counts, const std::vector<SupplierRow>& suppliers, std::size_t startIndex);
  // STATUS: counts into their fields and the modes offered; with a base table empty, mode 105 forced and
  // the file choice run at once.
  void STATUS(const BaseCounts& counts);
  // ANWEISUNG: the instruction into field 146.
  const std::string& ANWEISUNG(int number = 1, int variant = 0);
  // A click on a mode button (105-108) or on box 109 or 111, after the box changed its tick.
  void buttonClicked(int control);
  // A selection in the supplier list 102 / the file list 100.
  void supplierSelected(int index);
  void fileLineSelected(int line);
  // PSHDATEI: the file choice; keep leaves the text of 146 as it is.
  void PSHDATEI(bool keep = false);
  // PSHDEL: removes the selected line of 100.
  void PSHDEL();
  // PSHGH: the supplier editor; mode 108 asks for four-character codes.
  void PSHGH(bool newEntry = false, bool fourCharacterCodes = false);
  // UPGH: the supplier entries from the editor's rows, in their order, the first selected.
  void UPGH(const std::vector<SupplierDetail>& rows);

  // The selected supplier entry's text, "" when none.
  std::string supplierText() const;

  std::string info;                      // 146
  std::array<std::string, 6> countText;  // 141-145, 147
  std::map<int, std::string> figures;    // 148-152
  std::string dataState;                 // 161
  std::string vuzeCode;                  // 112
  bool vuzeCodeFocus = false;            // 112 is to get the focus
  std::vector<std::string> suppliers;    // 102
  int supplier = -1;
  std::vector<ChosenFile> files;  // 100
  int fileLine = -1;

 private:
  static bool flag(const std::map<int, bool>& flags, int control) {
    const auto found = flags.find(control);
    return found != flags.end() && found->second;
  }
  bool supplierGuardsPass();

  Context& m_context;
  SupplierEditor m_editor;
  std::map<int, bool> m_enabled;
  std::map<int, bool> m_shown;
  std::map<int, bool> m_ticked;
  int m_mode = 0;
};

}  // namespace common::import
