/*
 * Turns what the user types or scans into catalogue lookups and into the texts shown about them.
 * singleNumber decides whether the text is ready, lookUpNumber adds the dots and seeks it, and
 * lookUpChapter seeks a chapter alone; both test the chapter list before they touch the catalogue.
 * runBound prepares the bounds that insideRun compares. The scheme and number length come from the
 * edition values, so nothing is kept between calls.
 */
#include "common/project/entry_lookup.h"

#include "common/position/position_entry.h"
#include "common/strings/text.h"
#include "common/tables/table_fields.h"

namespace common::project {
namespace {

// The sum of the three part lengths of the scheme ("222" gives 6).
long schemeLength(std::string_view scheme) {
  long sum = 0;
  for (char digit : scheme.substr(0, 3)) {
    if (digit >= '0' && digit <= '9') sum += digit - '0';
  }
  return sum;
}

}  // namespace

bool chapterListed(std::string_view chapters, std::string_view chapter) {
  if (len(chapter) != 2) return false;
  const std::string entry = std::string(chapter) + ",";
  // Steps of three keep the comparison on entry starts. In "01,02,05," the chapter "05" is met at
  // offset 6; the list must end with a comma, or its last chapter is not found.
  for (std::size_t i = 0; i + entry.size() <= chapters.size(); i += 3) {
    if (chapters.substr(i, entry.size()) == entry) return true;
  }
  return false;
}

std::string chapterMissingText(std::string_view chapter, std::string_view chapters) {
  return "Kapitel " + std::string(chapter) + " nicht gefunden.\r\nEs stehen folgende Kapitel zur Verfügung.\r\n" +
         std::string(chapters);
}

std::string numberMissingText(std::string_view next) {
  return "Leistungsposition nicht gefunden.\r\nNächste Position > " + std::string(next);
}

Lookup lookUpNumber(dbf::Table& catalogue, const EditionValues& edition, std::string_view typed) {
  const std::string dotted = insertPositionDots(alltrim(typed), edition.POSNR_SCHEMA);
  if (!chapterListed(edition.KAPITEL_LISTE, left(dotted, 2))) return {Lookup::Kind::NoChapter, ""};
  bool found = false;
  // The return value tells whether the seek worked, found whether the number is there; both are
  // needed for a hit.
  if (catalogue.seek(dotted, dbf::SeekMode::Soft, found) && found) return {Lookup::Kind::Found, ""};
  // At the end of the catalogue there is no next number to offer, so next stays empty.
  return {Lookup::Kind::NotFound, catalogue.eof() ? "" : alltrim(fieldText(catalogue, "LPOSNR"))};
}

Lookup lookUpChapter(dbf::Table& catalogue, const EditionValues& edition, std::string_view chapter) {
  const std::string key = alltrim(chapter);
  if (!chapterListed(edition.KAPITEL_LISTE, key)) return {Lookup::Kind::NoChapter, ""};
  // A hit leaves the catalogue on a position of the chapter, where runEntry can begin its walk.
  return {seekKey(&catalogue, key) ? Lookup::Kind::Found : Lookup::Kind::NotFound, ""};
}

SingleNumber singleNumber(std::string_view text, bool scanner, const EditionValues& edition) {
  SingleNumber result;
  result.number = alltrim(text);
  const long length = static_cast<long>(len(result.number));
  if (scanner) {
    // With POSNR_LAENGE 8, five characters from a scanner mean waiting, while the same five typed
    // under scheme "222" are too short, as 5 is less than 6.
    if (length < edition.POSNR_LAENGE) {
      result.step = SingleNumber::Step::Wait;
      return result;
    }
    if (const std::optional<std::string> digits = decodeScannedGtin(result.number, edition.POSNR_LAENGE)) {
      result.number = *digits;
      result.decoded = true;
    } else {
      result.undefinedGtin = true;
    }
  }
  // length is that of the trimmed input, also after a GTIN was decoded. An undefined GTIN can get
  // LookUp as well, so the caller has to look at undefinedGtin.
  result.step = length < schemeLength(edition.POSNR_SCHEMA) ? SingleNumber::Step::TooShort : SingleNumber::Step::LookUp;
  return result;
}

bool singleNumberLooksUp(std::string_view catalogueId) { return catalogueId == "01"; }

std::string runBound(std::string_view typed) {
  const std::string text = alltrim(typed);
  const long length = static_cast<long>(len(text));
  // The dot behind a bound matters to insideRun: "0101" becomes "01.01.", and 01.01.07 cut to six
  // characters equals it, so an upper bound takes in the whole group.
  if (length > 3) return left(text, 2) + "." + substr(text, 3, 2) + "." + substr(text, 5);
  if (length >= 2) return left(text, 2) + "." + substr(text, 3, 2);
  return text;
}

int numberFieldLimit(int standard, const EditionValues& edition) { return edition.POSNR_LAENGE > 8 ? 13 : standard; }

std::string numberFormatHint(const EditionValues& edition) {
  const int n = edition.POSNR_LAENGE;
  if (n <= 8) return "";
  // The sample holds 13 digits, which covers lengths up to 15; length 12 shows "0101010101" and
  // asks for 10 characters.
  return "Positionsnummer eingeben. Format : " + left("0101010101010", n - 2) + " genau " + std::to_string(n - 2) +
         " Zeichen";
}

}  // namespace common::project
