// The chapter and group navigator's logic without the window (KAP_WND): the tree of chapters and groups
// read from GRUPPEN.DBF, the key a chosen node hands to the opener by the position-number scheme, and the
// positions of a group read from QOR.DBF. GUI thread only; the tables are shared, nothing is written.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/context.h"
#include "common/prompter.h"
#include "dbf/table.h"

namespace common::search {

inline constexpr const char* kRootKey = "_ROOT";
inline constexpr const char* kRootText = "Kapitelstruktur";

struct ChapterNode {
  std::string key;   // chapter: its two characters + "A"; group: the trimmed code
  std::string text;  // chapter: "01. " + title; group: code + " " + title
  std::vector<ChapterNode> groups;
};

// FILLTREEVIEW: the chapters in the table's order (INGRUPPE), each with its groups. A record starts a new
// chapter when its first two characters differ from the last chapter's; that record's title names it.
// Codes of two characters or less add no group. Reads groups from its first record; the pointer ends at
// the end of the table.
std::vector<ChapterNode> chapterTree(dbf::Table& groups);

// The chapter and group lengths c and g: the first two digits of the scheme ("224": 2 and 2); 0 for a
// digit that is missing.
struct NumberScheme {
  int chapter = 0;
  int group = 0;
};
NumberScheme numberScheme(std::string_view posnrSchema);

// The key of a node text: t = the first c + g + 1 characters; the first c characters of t, followed by
// its last g characters unless they read as the number 0 ("01.02 Kabel" gives "0102", "01. Installation"
// "01", "Kapitelstruktur" "Ka").
std::string chapterKey(std::string_view nodeText, const NumberScheme& scheme);

// True when a key names a group, so that its positions are listed (c + g characters or more, and a
// scheme at all).
bool listsPositions(std::string_view key, const NumberScheme& scheme);

struct ChapterRow {
  std::string number;  // LPOSNR as stored
  std::string text;    // KNOTIZ trimmed, CR LF as one blank
  std::uint32_t recno = 0;
  // With long texts only: the first 100 characters of the pre-text (VORTEXTSUCHE, hint blocks removed),
  // " / " when there is one, the first 50 of the trimmed PNOTIZ as stored; CR LF as one blank.
  std::string longText{};
};

// LISTKAPITEL: the positions whose number begins with the key, the point put back after the chapter part
// ("0102" searches "01.02"), in INPOS order. Uses H_Server: opened from the data folder and closed again
// when it was not open, else left on its record (with the order INPOS set). Nothing when QOR.DBF cannot
// be opened (OPEN_SERVER told the user) or its index file INPOS is missing or damaged (told too). The
// basic edition's list asks for the long texts (pre-texts from VT_Server while the pre-text switch is on).
std::optional<std::vector<ChapterRow>> LISTKAPITEL(Prompter& owner, Context& context, std::string_view key,
                                                   const NumberScheme& scheme, bool longTexts = false);

}  // namespace common::search
