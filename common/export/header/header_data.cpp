/*
 * Finds the sixteen header entries for the format chosen in the window. LESVK deals with the pages
 * without values first, then has page and button mapped to a variant number, with which
 * readHeaderBlock fetches the block through the shared slot context.tables.I_Server or falls back
 * on the built-in defaults. headerEntries reduces the result to a plain list for the writers. The
 * variant number ties the button lists, the key array and the record blocks together, so their
 * order must stay the same.
 */
#include "common/export/header/header_data.h"

#include "common/strings/text.h"
#include "common/tables/table_objects.h"

namespace common::exports {

namespace {

// The index is the variant: 0 to 3 for the RireEldanorm buttons, 4 for Datanorm, 5 to 12 for GAEB.
// Too few initialisers would still compile and leave empty keys at the end.
constexpr std::array<std::string_view, kHeaderVariants> kVersionKeys = {
    "Z2000", "Z0196", "Z1094", "Q0087", "D0004", "G9081", "G9083",
    "G9084", "G9086", "G200081", "G200083", "G200084", "G200086"};

// The originator and its numbers; neutral values, not those of a real company.
constexpr std::string_view kOriginName = "RIRE 12345 Musterstadt";
constexpr std::string_view kOriginGln = "4000000000006";
constexpr std::string_view kCopyright = "Copyright RIRE-Datenbestand";

struct DefaultRow {
  std::string_view satz, slen, beschr, eintrag;
};

constexpr std::array<DefaultRow, kHeaderRows> kDefaults = {{
    {"V", "60", "QOR-Informationstext (*1-60 AN)", "Leistungspositionen der RIRE-Preisbuchwerkzeug"},
    {"V", "60", "MAT-Informationstext (*1-60 AN)", "Material-Verknüpfung der RIRE-Preisbuchwerkzeug"},
    {"V", "60", "BAU-Informationstext (*1-60 AN)", "Bauzeit-Verknüpfung der RIRE-Preisbuchwerkzeug"},
    {"V", "60", "REF-Informationstext (*1-60 AN)", "Referenz zum Artikel der RIRE-Preisbuchwerkzeug"},
    {"V", "60", "ELDA-Informationstext (*1-60 AN)", "Artikel der RIRE-Preisbuchwerkzeug"},
    {"V", "30", "Copyright-Text (*1-30 AN)", kCopyright},
    {"K", "30", "Name Datenursprung (*1-30 AN)", kOriginName},
    {"K", "13", "GLN-ILN Datenursprung (13 N)", kOriginGln},
    {"K", "30", "Name Datenersteller (*1-30 AN)", kOriginName},
    {"K", "13", "GLN-ILN Datenersteller (13 N)", kOriginGln},
    {"K", "30", "Name Datenempfänger ( -30 AN)", ""},
    {"K", "13", "GLN-ILN Datenempfänger (13 N)", ""},
    {"K", "12", "Kundennummer (12 AN)", ""},
    {"V", "15", "Schriftart (-15 AN)", ""},
    {"V", "1", "Betriebssytem (1 A)", "D"},
    {"V", "15", "Zeichensatz (-15 AN)", "PC 850"},
}};

// The first pressed of the buttons, as its index in the list.
std::optional<int> firstPressed(const ConverterState& state, std::initializer_list<int> buttons) {
  int index = 0;
  for (int button : buttons) {
    if (state.button(button)) return index;
    ++index;
  }
  return std::nullopt;
}

}  // namespace

// at() throws std::out_of_range outside 0 to 12; a negative variant becomes a huge index and
// throws as well.
std::string_view headerVersionKey(int variant) { return kVersionKeys.at(static_cast<std::size_t>(variant)); }

std::optional<int> headerVariant(const ConverterState& state) {
  switch (state.page) {
    case FormatPage::RireEldanorm:
      return firstPressed(state, {1, 2, 3, 4});
    case FormatPage::Datanorm:
      return state.button(1) ? std::optional<int>(4) : std::nullopt;
    case FormatPage::Gaeb: {
      const std::optional<int> index = firstPressed(state, {6, 7, 8, 9, 11, 12, 13, 14, 21, 22, 23, 24});
      if (!index) return std::nullopt;
      // Buttons 11 to 14 and 21 to 24 share the variants 9 to 12. Button 12 has index 5 and gives
      // 5 + 5 = 10; button 22 has index 9 and gives 9 + 1 = 10.
      return *index < 8 ? 5 + *index : 9 + (*index - 8);
    }
    default:
      return std::nullopt;
  }
}

bool headerWithoutValues(const ConverterState& state) {
  if (state.page == FormatPage::Csv) return firstPressed(state, {1, 2, 3}).has_value();
  if (state.page == FormatPage::Articles) return firstPressed(state, {1, 2, 3, 4}).has_value();
  return false;
}

HeaderTable LESVKSTANDARD() {
  HeaderTable table(kHeaderRows);
  for (int row = 0; row < kHeaderRows; ++row) {
    const DefaultRow& entry = kDefaults[static_cast<std::size_t>(row)];
    table[row][2] = std::string(entry.satz);
    table[row][3] = std::string(entry.slen);
    table[row][4] = std::string(entry.beschr);
    table[row][5] = std::string(entry.eintrag);
  }
  return table;
}

HeaderTable readHeaderBlock(Prompter& owner, Context& context, int variant) {
  TableObject& table = context.tables.I_Server;
  table = OPEN_SERVER(owner, context, context.folders.data / "VEINTRAG.DBF", false);
  if (!SERVER_OK(table)) return {};
  const uint32_t first = static_cast<uint32_t>(kHeaderRows * variant);
  HeaderTable result;
  // Variant 10 has first = 160 and needs the records 161 to 176, so a table of 175 records gives
  // the defaults.
  if (table->recordCount() < first + kHeaderRows) {
    result = LESVKSTANDARD();
  } else {
    // Blocks are found by record number, so records marked as deleted must stay reachable.
    table->setHideDeleted(false);
    result.resize(kHeaderRows);
    for (int row = 0; row < kHeaderRows; ++row) {
      // A record that cannot be reached keeps its row, with six cells without value, so the rows
      // after it do not move up.
      if (!table->goTo(first + static_cast<uint32_t>(row) + 1)) continue;
      for (std::size_t field = 0; field < 6; ++field) {
        std::string text;
        (void)table->getString(field, text);
        result[row][field] = rtrim(text);
      }
    }
  }
  CLOSE_SERVER(owner, table);
  table.reset();
  return result;
}

std::optional<HeaderTable> LESVK(Prompter& owner, Context& context, const ConverterState& state) {
  // Has to come before headerVariant, which returns nothing for these pages and would bring up the
  // box.
  if (headerWithoutValues(state)) return HeaderTable(kHeaderRows);
  const std::optional<int> variant = headerVariant(state);
  if (!variant) {
    owner.information("Speichern", "Der Vorlauf-Datensatz konnte nicht abgerufen werden.");
    return std::nullopt;
  }
  return readHeaderBlock(owner, context, *variant);
}

std::vector<std::string> headerEntries(const std::optional<HeaderTable>& table) {
  // The list has 16 texts in every case, so the entry numbers stay valid even for a table without
  // rows.
  std::vector<std::string> entries(kHeaderRows);
  if (!table) return entries;
  for (std::size_t row = 0; row < table->size() && row < entries.size(); ++row) {
    entries[row] = (*table)[row][5].value_or("");
  }
  return entries;
}

}  // namespace common::exports
