// The decisions of the header-data editor VK_WND, free of Qt: the version key the converter window's choice
// gives, the rows and lists shown per key, the input limits, the choices of rows 15 and 16, change tracking,
// "Standard" and "Speichern". The dialog shows the model and passes the user's edits in. GUI thread only.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/context.h"
#include "common/export/run/converter_state.h"
#include "common/export/header/header_data.h"
#include "common/prompter.h"

namespace converter {

// The version key of the converter window's page and first pressed variant button; "" when the editor has
// nothing for them.
std::string headerEditorKey(const common::exports::ConverterState& state);

// The block of a version key; nothing for a key outside the assignment.
std::optional<int> headerKeyVariant(std::string_view key);

// The notice after the editor closed or was not shown.
inline constexpr const char* kHeaderNoticeCaption = "Hinweis";
inline constexpr const char* kHeaderNoticeText =
    "Starten Sie die Auswahl der Normenart erneut.\r\nDie geänderten Vorlaufsatz-Parameter müssen neu eingelesen "
    "werden.";

class HeaderEditorModel {
 public:
  static constexpr int kRows = common::exports::kHeaderRows;
  // Columns of a row as the form shows them.
  enum Column { Letter = 3, Length = 4, Description = 5, Content = 6 };

  // SETUP: the rows and lists of the key and its block (the defaults when standard). False, nothing loaded,
  // for a key whose letter is none of Z, Q, D, G.
  bool setup(common::Prompter& owner, common::Context& context, std::string_view key, bool standard = false);

  const std::string& key() const { return m_key; }
  bool rowShown(int row) const { return m_shown[index(row)]; }
  // The input limit of a content field, set at set-up; 0 for none.
  int inputLimit(int row) const { return m_limits[index(row)]; }
  // The text of a cell (rows 1 to 16, columns 3 to 6).
  const std::string& text(int row, Column column) const { return m_rows[index(row)][column - 3]; }

  // The items of the lists of rows 15 and 16, and their choices (-1: none).
  const std::vector<std::string>& systems() const { return m_systems; }
  const std::vector<std::string>& characterSets() const { return m_characterSets; }
  int systemChoice() const { return m_systemChoice; }
  int characterSetChoice() const { return m_characterSetChoice; }

  // The user's edit of a field (rows 1 to 16; contents of rows 1 to 14): enables "Speichern".
  void edit(int row, Column column, std::string_view text);
  // A choice in the list of row 15: "A" PC 437 and no font, "D" PC 850 and no font, "W" ANSI and
  // "New Times Roman"; enables "Speichern".
  void chooseSystem(int item);
  // A choice in the list of row 16 changes nothing else.
  void chooseCharacterSet(int item) { m_characterSetChoice = item; }

  bool saveEnabled() const { return m_saveEnabled; }

  // PSHSAVE: the rows into block v of VEINTRAG.DBF, opened exclusively, appending blank records to reach it;
  // then the box "Der Datensatz wurde gespeichert.". False, nothing written, after the box of OPEN_SERVER or
  // of a key outside the assignment; false after a box when a record could not be written.
  bool save(common::Prompter& owner, common::Context& context);

 private:
  static std::size_t index(int row) { return static_cast<std::size_t>(row - 1); }
  void hide(std::initializer_list<int> rows);

  std::string m_key;
  std::array<std::array<std::string, 4>, kRows> m_rows{};  // SATZ, SLEN, BESCHR, EINTRAG
  std::array<bool, kRows> m_shown{};
  std::array<int, kRows> m_limits{};
  std::vector<std::string> m_systems, m_characterSets;
  int m_systemChoice = -1, m_characterSetChoice = -1;
  bool m_saveEnabled = false;
};

}  // namespace converter
