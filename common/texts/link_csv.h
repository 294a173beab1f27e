// "Stckl. als CSV ausgeben" of the link editor: the rows the list shows as a semicolon file for spreadsheets,
// temp folder + "Leistungsposition_" + position number + ".CSV", written in the ANSI code page and opened on
// the desktop. The format is described in common/texts/link_csv_format.md. GUI thread only.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/context.h"
#include "common/files/open_file_check.h"
#include "common/prompter.h"

namespace common::texts {

// The 18 list columns the file holds, as {heading in the file, field of the bound table}, in order.
struct LinkCsvColumn {
  const char* heading;
  const char* field;
};
extern const LinkCsvColumn kLinkCsvColumns[18];

// The file of the position number: its trailing blanks dropped and every "/" and "\" made "_", so that the
// file stays in the temp folder.
std::filesystem::path linkCsvPath(const std::filesystem::path& tempFolder, std::string_view positionNumber);

// The file's text (UTF-8): the heading line, then one line per row with the 18 texts the list shows in the
// columns of kLinkCsvColumns, then an empty line; lines end in CR LF. "" for no rows.
std::string linkCsvText(const std::vector<std::vector<std::string>>& rows);

enum class LinkCsvResult {
  Held,     // another program shows the file (DATEI_OFFEN told the user): nothing done
  Failed,   // not created or not written (told)
  Written,  // written and handed to the desktop
};

// Writes text (UTF-8, written in the ANSI code page) into file, replacing it, with one write and hands it
// to the desktop (CALLEXPLORER). A file that cannot be created or written is told ("CSV-Datei konnte nicht
// erzeugt werden !", "CSV-Datei konnte nicht geschrieben werden !") and not handed on; false then.
bool writeCsvFile(Prompter& owner, Context& context, const std::filesystem::path& file, const std::string& text);

// DATEI_OFFEN for the file ("Stückliste"), then writeCsvFile.
LinkCsvResult writeLinkCsv(Prompter& owner, Context& context, OpenFileProbe& probe, const std::filesystem::path& file,
                           const std::string& text);

}  // namespace common::texts
