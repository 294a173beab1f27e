// The tables of a data folder as the records of norm files. The catalogue as a ZVEHNORM 2000 file, for the demo norm files and
// the tests that read them back. Carried: the positions with their texts, book values, information text and
// raw-material slots, the bill lines (kind 1 and 2 with their quantity, kind 3 without), the chapter and
// group names, the references of one supplier with their construction times, and the raw-material
// quotations. Texts are cut into pieces of at most 60 characters. Deleted records are left out.
#pragma once

#include <string>
#include <vector>

#include "common/context.h"
#include "common/prompter.h"
#include "common/strings/string_list.h"

namespace common::demo {

struct CatalogueFileHeader {
  std::string date = "20260115";  // YYYYMMDD
  std::string catalogue = "01";
  std::string year = "2026";
  std::string currency = "EUR";
  std::string encoding;  // header field 18: "ANSI" for a Windows-1252 file
};

// The records, header first; without the end mark (the writer adds it). False after the box of a table
// that does not open or read.
bool zvehnorm2000Records(Prompter& owner, const Context& context, const std::string& supplier,
                         const CatalogueFileHeader& header, std::vector<StringList>& records);

// The supplier's articles of ELDANORM.DBF with their raw material (Z_DATEN.DBF) as the records of an
// ELDANORM 2000 file, header first: identity, texts, the net and the list price (the list price with the
// discount), match code and one "Z" record per raw-material slot. False after the box of a table that does
// not open or read.
bool eldanorm2000Records(Prompter& owner, const Context& context, const std::string& supplier,
                         const CatalogueFileHeader& header, std::vector<StringList>& records);

// The catalogue as the blocks of a ZVEHNORM 01/96 file (one record per block, for normFileBytes with
// blockLength 130): quotations, position heads, texts in lines of 40 columns, one bill line per "M" block,
// the construction times of the reference numbers and the supplier's references. False after the box of a
// table that does not open or read.
bool zvehnorm0196Records(Prompter& owner, const Context& context, const std::string& supplier,
                         std::vector<StringList>& records);

// The supplier's articles as the blocks of an ELDANORM 01/96 file: per article its "A", a "B" with the net
// price (or the list price when it has none) and, with raw material, a "Z" of its metals. False after the
// box of a table that does not open or read.
bool eldanorm0196Records(Prompter& owner, const Context& context, const std::string& supplier,
                         std::vector<StringList>& records);

}  // namespace common::demo
