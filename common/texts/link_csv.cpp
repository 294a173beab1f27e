/*
 * Turns the rows of the link list into a spreadsheet file and opens it. linkCsvPath and
 * linkCsvText prepare name and content; writeLinkCsv first checks that no other program holds the
 * file, then writeCsvFile creates it, converts the text and writes it. Row values pass through
 * cell, which quotes them, while the headings are written bare.
 */
#include "common/texts/link_csv.h"

#include <algorithm>

#include "common/files/record_io.h"
#include "common/programs/outside_programs.h"
#include "common/strings/number_text.h"
#include "common/strings/text.h"
#include "platform/codepage.h"
#include "platform/file_lookup.h"

namespace common::texts {
namespace {

constexpr const char* kCrLf = "\r\n";
constexpr std::size_t kLongNumber = 11;

// A value a spreadsheet would take for a number or a date is marked as text by a "_" in front: two or more
// dots, or a positive number of 11 characters or more (a GTIN).
bool markedAsText(const std::string& value) {
  const std::size_t dots = static_cast<std::size_t>(std::count(value.begin(), value.end(), '.'));
  // "1.2.3" is marked for its two dots and a 13-digit number for its length; "12.50" and a
  // ten-digit number stay as they are.
  return dots >= 2 || (val(value) > 0 && len(alltrim(value)) >= kLongNumber);
}

std::string cell(const std::string& value) {
  // The semicolon closes the cell, so a row also ends in one. The value 5" becomes "5"""; with its
  // inner quote doubled.
  return "\"" + std::string(markedAsText(value) ? "_" : "") + strtran(value, "\"", "\"\"") + "\";";
}

}  // namespace

const LinkCsvColumn kLinkCsvColumns[18] = {
    {"Referenz", "M_NUMMER"},
    {"Rek.LPosNr", "M_LPREK"},
    {"C", "C_SCHALTER"},
    {"GH", "C_GH"},
    {"ArtikelNr", "C_ART_NUM"},
    {"alt.Art.Nr/GTIN/EAN", "C_ALT_NUM"},
    {"Bezeichnung", "EL_BEZ"},
    {"Type", "EL_TYP"},
    {"MeEinh", "EL_MGE"},
    {"VPMg", "EL_VMG"},
    {"Preis", "EL_PREIS_A"},
    {"PrsEH", "EL_PEH"},
    {"Prs/PrsEH", "EL_PREIS_M"},
    {"Menge", "M_MENGE"},
    {"Preis/PrsEH*Menge", "EL_PREIS"},
    {"AE100/1", "E_AE100"},
    {"AE60/1", "E_AE60"},
    {"AE60/PrsEH*Menge", "E_AE60S"},
};

std::filesystem::path linkCsvPath(const std::filesystem::path& tempFolder, std::string_view positionNumber) {
  // "01/02\3 " becomes "01_02_3". An unreplaced separator would make the name point into a
  // subfolder.
  const std::string number = strtran(strtran(rtrim(positionNumber), "/", "_"), "\\", "_");
  return tempFolder / ("Leistungsposition_" + number + ".CSV");
}

std::string linkCsvText(const std::vector<std::vector<std::string>>& rows) {
  if (rows.empty()) return {};
  std::string text;
  for (const LinkCsvColumn& column : kLinkCsvColumns) {
    // The text is empty only before the first heading, so semicolons stand between the headings
    // and none follows the last.
    if (!text.empty()) text += ";";
    text += column.heading;
  }
  text += kCrLf;
  for (const std::vector<std::string>& row : rows) {
    // The number of values is not checked: a row must bring one text per column, in the order of
    // kLinkCsvColumns, or its cells slip under the wrong headings.
    for (const std::string& value : row) text += cell(value);
    text += kCrLf;
  }
  return text + kCrLf;
}

bool writeCsvFile(Prompter& owner, Context& context, const std::filesystem::path& file, const std::string& text) {
  int error = 0;
  FileHandle handle = platform::RecordFile::create(file, error);
  if (!handle) {
    owner.error("Fehler", "CSV-Datei konnte nicht erzeugt werden !");
    return false;
  }
  if (!BIN_W(owner, context, *handle, platform::fromUtf8(text, platform::CodePage::Windows1252))) {
    owner.error("Fehler",
                "CSV-Datei konnte nicht geschrieben werden !\r\n"
                "Möglicherweise ist die Datei durch eien andere Anwendung geöffnet.");
    return false;
  }
  // Closes the file before it is handed over, so that the program opening it does not meet our
  // handle.
  handle.reset();
  if (platform::fileExists(file)) CALLEXPLORER(owner, context, file.string());
  return true;
}

LinkCsvResult writeLinkCsv(Prompter& owner, Context& context, OpenFileProbe& probe, const std::filesystem::path& file,
                           const std::string& text) {
  // Must come before writeCsvFile, which replaces the file as soon as it creates it.
  if (DATEI_OFFEN(owner, probe, file, "Stückliste")) return LinkCsvResult::Held;
  return writeCsvFile(owner, context, file, text) ? LinkCsvResult::Written : LinkCsvResult::Failed;
}

}  // namespace common::texts
