// The article-group navigator's logic without the window (ARTGRUP_WND): the tree of main groups and groups
// read from ARTGRUP.DBF, and the catalogue publisher's articles of a group read from ELDANORM.DBF. GUI
// thread only; nothing is written.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/context.h"
#include "common/prompter.h"
#include "common/search/chapter_navigation.h"

namespace common::search {

// The supplier code of the catalogue publisher's own articles.
inline constexpr const char* kPublisherCode = "DXL ";

// FILLTREEVIEW: the nodes under the root, in record order. A code of one character (trimmed) is a main
// group (key code + "A", text code + ". " + title); any other code a group (key the trimmed code, text code
// + " " + title) of the main group read last before it. A group read before any main group stands under the
// root. Nothing when ARTGRUP.DBF of the data folder does not open (OPEN_SERVER told the user) or holds no
// record (told here: "Daten"). The table is open only while it is read.
std::optional<std::vector<ChapterNode>> articleGroupTree(Prompter& owner, Context& context);

// The key of a node text: its first three characters.
std::string articleGroupKey(std::string_view nodeText);

// LISTARTIKEL: the publisher's articles whose GHN begins with the key, in INGHN order; rows {GHN as stored,
// trimmed BZ1 BZ2 TYP with CR LF as one blank, record number}. Nothing for a key that is not three
// characters long, or when ELDANORM.DBF does not open. Uses A_Server in its order: opened from the data
// folder on INGHN and closed again when it was not open, else put back on its record.
std::optional<std::vector<ChapterRow>> LISTARTIKEL(Prompter& owner, Context& context, std::string_view key);

}  // namespace common::search
