/*
 * Chooses a position's pre-text from the table or its NOTIZ and gathers the hint texts of related
 * records. Both search functions finish with the same steps: DELTAGS unless raw, then the trimming
 * of the end.
 */
#include "common/domain/pre_text.h"

#include <algorithm>

#include "common/domain/text_markup.h"
#include "common/strings/text.h"

namespace common {
namespace {

// Copies the result, because trimPreTextEnd returns a view into its argument.
std::string finalTrim(std::string_view text) { return std::string(trimPreTextEnd(text)); }

}  // namespace

bool isPreTextNumber(std::string_view metavtnr) { return std::count(metavtnr.begin(), metavtnr.end(), '.') == 2; }

std::string_view trimPreTextEnd(std::string_view text) {
  if (text.ends_with("\r\n")) text.remove_suffix(2);
  if (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.remove_suffix(1);
  return alltrimView(text);
}

std::optional<std::string> tablePreText(std::string_view metavtnr, bool preTextOn, PreTextIndex* index) {
  if (preTextOn && index != nullptr && isPreTextNumber(metavtnr)) {
    std::vector<PreTextRecord> found = index->withPrefix(alltrim(metavtnr));
    // A longer id can match: "1.2.3" finds "1.2.30" if no earlier record fits.
    if (!found.empty()) return std::move(found.front().text);
  }
  return std::nullopt;
}

std::string preTextRules(std::string text, bool hint, bool raw, HintPrefix prefix) {
  if (!raw) text = DELTAGS(text, hint, prefix);
  return finalTrim(text);
}

std::string VORTEXTSUCHE(const PreTextPosition& position, bool preTextOn, PreTextIndex* index, bool hint,
                         bool raw, HintPrefix prefix) {
  // A record that is found wins over NOTIZ even when its text is empty.
  return preTextRules(tablePreText(position.metavtnr, preTextOn, index).value_or(position.notiz), hint, raw, prefix);
}

std::string VORTEXTHINWEISSUCHE(const PreTextPosition& position, bool preTextOn, PreTextIndex* index, bool hint,
                                bool raw) {
  const std::string number = alltrim(position.metavtnr);
  // "1.2.34" gives the family key "1.2.3".
  const std::string familyKey = left(number, static_cast<long>(len(number)) - 1);
  std::vector<PreTextRecord> family;
  if (preTextOn && index != nullptr && isPreTextNumber(position.metavtnr)) family = index->withPrefix(familyKey);
  if (family.empty()) return finalTrim(familyKey);

  std::string text;
  for (const PreTextRecord& record : family) {
    // If the family holds only the position's own record, the result is empty, not the family key.
    if (alltrim(record.id) == number) continue;
    text += record.text;
    text += "\r\n";
  }
  if (!raw) text = DELTAGS(text, hint);
  return finalTrim(text);
}

}  // namespace common
