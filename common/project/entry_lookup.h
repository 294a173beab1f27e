// The lookups of the entry windows while the user types: a position number typed without dots (or read
// by a bar-code scanner) found in the catalogue, a chapter found, the bounds of a range run, and the texts
// the windows show about them. The catalogue is QOR.DBF with its order INPOS controlling; the numbering
// scheme, number length and chapter list are the edition values of the start-up. GUI thread; the
// catalogue belongs to the caller and its record pointer moves.
#pragma once

#include <string>
#include <string_view>

#include "common/edition/edition_values.h"
#include "dbf/table.h"

namespace common::project {

// True when the two characters are a chapter of the list ("01,02,05,").
bool chapterListed(std::string_view chapters, std::string_view chapter);

// "Kapitel " + cc + " nicht gefunden.\r\nEs stehen folgende Kapitel zur Verfügung.\r\n" + the list.
std::string chapterMissingText(std::string_view chapter, std::string_view chapters);

// "Leistungsposition nicht gefunden.\r\nNächste Position > " + the next dotted number.
std::string numberMissingText(std::string_view next);

struct Lookup {
  enum class Kind { Found, NotFound, NoChapter };
  Kind kind = Kind::NotFound;
  std::string next;  // NotFound: the trimmed dotted number where the seek stopped ("" behind the last)
};

// The typed number with the dots of the scheme, its chapter tested against the list and then sought with
// soft seek: Found leaves the position current; NotFound leaves the next greater one current (or the end).
Lookup lookUpNumber(dbf::Table& catalogue, const EditionValues& edition, std::string_view typed);

// The chapter (two digits) sought as a leading key. NoChapter when the list lacks it.
Lookup lookUpChapter(dbf::Table& catalogue, const EditionValues& edition, std::string_view chapter);

// What the single-number field does with its text (trimmed) before a lookup.
struct SingleNumber {
  enum class Step {
    Wait,      // a scanner is still sending: nothing yet
    TooShort,  // shorter than all three parts of the scheme: no position yet
    LookUp,    // look number up (unless the catalogue identifier is not "01")
  };
  Step step = Step::TooShort;
  std::string number;     // the digits to look up
  bool decoded = false;   // a scanned GTIN gave them
  bool undefinedGtin = false;  // a scan that is no position GTIN: number is the scan itself
};
SingleNumber singleNumber(std::string_view text, bool scanner, const EditionValues& edition);

// True when the single-number field looks positions up for this catalogue identifier (only "01").
bool singleNumberLooksUp(std::string_view catalogueId);

// The bound of a range run: the first two characters, ".", the next two and, beyond four characters,
// "." and the rest ("01" → "01.", "010" → "01.0", "0101" → "01.01.", "010102" → "01.01.02"); shorter
// texts as they are.
std::string runBound(std::string_view typed);

// The text limit of the number fields: standard, or 13 for position numbers longer than 8.
int numberFieldLimit(int standard, const EditionValues& edition);

// The format hint of the single-number field for position numbers longer than 8 ("Positionsnummer
// eingeben. Format : 01010101 genau 8 Zeichen" for length 10); empty for shorter ones (the form's text).
std::string numberFormatHint(const EditionValues& edition);

}  // namespace common::project
