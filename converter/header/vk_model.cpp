/*
 * Lets the user edit the header block of an export format: it finds the block's key from the
 * chosen page and button, loads the rows into memory and writes them back to VEINTRAG.DBF. setup()
 * has to succeed first, because it stores the key by which save() finds the records and fills the
 * rows and choice lists that the other methods change. edit() and chooseSystem() touch only the
 * copy in memory; nothing reaches the table before save(). The system and character set are held
 * as list positions and become text again when saving.
 */
#include "converter/header/vk_model.h"

#include <algorithm>
#include <charconv>

#include "common/strings/text.h"
#include "common/tables/table_objects.h"

namespace converter {

namespace {

using common::exports::ConverterState;
using common::exports::FormatPage;

// The order of the list is the priority: the first button that is set decides, and with none set
// the key is empty.
std::string firstKey(const ConverterState& state, std::initializer_list<std::pair<int, const char*>> buttons) {
  for (const auto& [button, key] : buttons) {
    if (state.button(button)) return key;
  }
  return "";
}

int numberOf(const std::string& text) {
  int value = 0;
  const std::string digits = common::alltrim(text);
  // Parsing stops at the first character that is no digit, so "12a" gives 12; blank, non-numeric
  // or overflowing text leaves 0, and a negative number is raised to 0 below.
  std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return std::max(value, 0);
}

int indexOf(const std::vector<std::string>& items, const std::string& text) {
  const auto found = std::find(items.begin(), items.end(), text);
  return found == items.end() ? -1 : static_cast<int>(found - items.begin());
}

}  // namespace

std::string headerEditorKey(const ConverterState& state) {
  switch (state.page) {
    case FormatPage::RireEldanorm:
      return firstKey(state, {{1, "Z2000"}, {2, "Z0196"}, {3, "Z1094"}, {4, "Q0087"}});
    case FormatPage::Datanorm:
      return firstKey(state, {{1, "D0004"}});
    case FormatPage::Gaeb:
      return firstKey(state, {{6, "G9081"}, {7, "G9083"}, {8, "G9084"}, {9, "G9086"}, {11, "G200081"},
                              {12, "G200083"}, {13, "G200084"}, {14, "G200086"}});
    case FormatPage::Csv:
      return firstKey(state, {{1, "CSV"}, {2, "CSVS"}});
    case FormatPage::Articles:
      return firstKey(state, {{1, "CSV"}, {2, "CSV"}, {3, "D0004"}});
    default:
      return "";
  }
}

std::optional<int> headerKeyVariant(std::string_view key) {
  // Searches the variants with the function that makes their keys, so the two directions cannot
  // drift apart.
  for (int variant = 0; variant < common::exports::kHeaderVariants; ++variant) {
    if (common::exports::headerVersionKey(variant) == key) return variant;
  }
  return std::nullopt;
}

void HeaderEditorModel::hide(std::initializer_list<int> rows) {
  // Only switches rows off; setup() must show all rows before the first call, or rows hidden for
  // an earlier key would stay hidden.
  for (int row : rows) m_shown[index(row)] = false;
}

bool HeaderEditorModel::setup(common::Prompter& owner, common::Context& context, std::string_view key,
                              bool standard) {
  const char letter = key.empty() ? '\0' : key.front();
  // "CSV", "CSVS" and the empty key, which headerEditorKey() can return, end here before the model
  // is changed.
  if (letter != 'Z' && letter != 'Q' && letter != 'D' && letter != 'G') return false;
  m_key = std::string(key);
  const std::string number = common::substr(key, 2, 4);
  m_shown.fill(true);
  m_systems.clear();
  m_characterSets.clear();
  if (m_key != "Z2000") hide({14, 15, 16});
  // The number alone is not enough, since "G200081" also yields "2000". "Z0196" matches none of
  // these branches and loses just rows 14 to 16.
  if (letter == 'Z' && number == "2000") {
    hide({2, 3, 4, 6});
    m_systems = {"D", "W", "A"};
    m_characterSets = {"PC 437", "PC 850", "ANSI"};
  } else if (letter == 'Z' && number == "1094") {
    hide({7, 8});
  } else if (letter == 'Q') {
    hide({2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13});
  } else if (letter == 'D') {
    hide({4, 7, 8, 9, 10, 11, 12, 13});
  } else if (letter == 'G') {
    hide({2, 3, 4, 5, 8, 9, 10, 12, 13});
    // Row 15 was hidden above with 14 and 16 for every key but "Z2000"; the G keys need it back
    // for their system choice.
    m_shown[index(15)] = true;
    m_systems = {"D", "W", "A"};
  }

  // The block the key names (also for the article page's DATANORM choice); cells without value are empty.
  common::exports::HeaderTable table;
  if (standard) {
    table = common::exports::LESVKSTANDARD();
  } else if (const std::optional<int> variant = headerKeyVariant(m_key)) {
    table = common::exports::readHeaderBlock(owner, context, *variant);
  }
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 0; column < 4; ++column) {
      // A block with fewer rows than the editor leaves the remaining rows empty. The four editable
      // cells sit in table columns 2 to 5.
      const bool held = index(row) < table.size();
      m_rows[index(row)][column] = held ? table[index(row)][column + 2].value_or("") : "";
    }
    m_limits[index(row)] = row <= 14 ? numberOf(text(row, Length)) : 0;
  }
  // Needs the rows loaded above. A stored text that is not in the list, or an empty list, gives
  // -1, no choice.
  m_systemChoice = indexOf(m_systems, text(15, Content));
  m_characterSetChoice = indexOf(m_characterSets, text(16, Content));
  m_saveEnabled = false;
  return true;
}

void HeaderEditorModel::edit(int row, Column column, std::string_view value) {
  // Column numbers begin at 3, the cells of a row at 0.
  m_rows[index(row)][column - 3] = std::string(value);
  m_saveEnabled = true;
}

void HeaderEditorModel::chooseSystem(int item) {
  // Choosing the current system again must stop here, because a real change overwrites row 14 and
  // would discard what was typed there.
  if (item < 0 || item >= static_cast<int>(m_systems.size()) || item == m_systemChoice) return;
  m_systemChoice = item;
  const std::string& system = m_systems[static_cast<std::size_t>(item)];
  const int characterSet = system == "A" ? 0 : system == "D" ? 1 : 2;
  // The G keys have systems but no character sets, so for them the size check leaves that choice
  // alone.
  if (characterSet < static_cast<int>(m_characterSets.size())) m_characterSetChoice = characterSet;
  edit(14, Content, system == "W" ? "New Times Roman" : "");
}

bool HeaderEditorModel::save(common::Prompter& owner, common::Context& context) {
  m_saveEnabled = false;
  const auto choice = [](const std::vector<std::string>& items, int item) {
    return item >= 0 && item < static_cast<int>(items.size()) ? items[static_cast<std::size_t>(item)] : "";
  };
  // From here the choices are ordinary cell text, written by the same loop as the other rows; no
  // choice becomes an empty text.
  m_rows[index(15)][Content - 3] = choice(m_systems, m_systemChoice);
  m_rows[index(16)][Content - 3] = choice(m_characterSets, m_characterSetChoice);
  const std::optional<int> variant = headerKeyVariant(m_key);
  if (!variant) {
    owner.information("Speichern", "Der Datensatz konnte nicht gespeichert werden.");
    return false;
  }
  common::TableObject& table = context.tables.I_Server;
  table = common::OPEN_SERVER(owner, context, context.folders.data / "VEINTRAG.DBF", false);
  if (!common::SERVER_OK(table)) return false;
  // Each variant owns kRows consecutive records, counted from 1: variant 0 starts at record 1,
  // variant 1 at kRows + 1. A table too short for the block is first extended with blank records.
  const auto first = static_cast<uint32_t>(kRows * *variant);
  bool written = true;
  while (written && table->recordCount() < first + kRows) written = static_cast<bool>(table->appendBlank());
  for (int row = 1; written && row <= kRows; ++row) {
    const auto& cells = m_rows[index(row)];
    // The first step that fails ends both the chain and the loop.
    written = table->goTo(first + static_cast<uint32_t>(row)) &&
              table->putString("VERSION", common::substr(m_key, 2, 4)) &&
              table->putString("NORM", common::left(m_key, 1)) && table->putString("SATZ", cells[0]) &&
              table->putString("SLEN", cells[1]) && table->putString("BESCHR", cells[2]) &&
              table->putString("EINTRAG", cells[3]);
  }
  // Closed before the result is looked at, so the table is also released when writing failed;
  // success is reported only if writing and closing both worked.
  const bool closed = common::CLOSE_SERVER(owner, table);
  table.reset();
  if (!written) {
    owner.message(common::MessageKind::Error, "Speichern", "Der Datensatz konnte nicht gespeichert werden.");
    return false;
  }
  if (!closed) return false;
  owner.information("Speichern", "Der Datensatz wurde gespeichert.");
  return true;
}

}  // namespace converter
