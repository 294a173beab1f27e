// The pre-text of a catalogue position and the hint texts of its pre-text family. The pre-text table is
// reached through PreTextIndex so that the rules work on any source; the table-backed index lives beside
// the table objects. Not thread-safe when the index moves a shared table's record pointer.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/domain/text_markup.h"

namespace common {

struct PreTextRecord {
  std::string id;    // VT_ID as stored (blank-padded)
  std::string text;  // VT_BEZ
};

// The pre-text table in VT_ID order.
class PreTextIndex {
 public:
  virtual ~PreTextIndex() = default;
  // The records whose VT_ID begins with key, in VT_ID order, the way a seek on a shorter key and the skips
  // after it find them; empty when the seek finds nothing.
  virtual std::vector<PreTextRecord> withPrefix(std::string_view key) = 0;
};

// What the pre-text functions read of the current catalogue position.
struct PreTextPosition {
  std::string metavtnr;  // METAVTNR as stored
  std::string notiz;     // NOTIZ: the pre-text stored with the position
};

// Whether METAVTNR (as stored, in any single-byte code page) names a record of the pre-text table: it holds
// exactly two ".".
bool isPreTextNumber(std::string_view metavtnr);

// The VT_BEZ VORTEXTSUCHE takes as the position's pre-text: that of the first record whose VT_ID begins with
// the trimmed metavtnr, when preTextOn is set and metavtnr holds exactly two "."; nullopt when it takes NOTIZ.
std::optional<std::string> tablePreText(std::string_view metavtnr, bool preTextOn, PreTextIndex* index);

// What VORTEXTSUCHE does to the text it takes: DELTAGS(text, hint) unless raw, then one trailing CR LF (or
// lone CR or LF) and the surrounding blanks removed.
std::string preTextRules(std::string text, bool hint, bool raw = false, HintPrefix prefix = HintPrefix::Once);
// The last of those rules: one trailing CR LF (or lone CR or LF) and the surrounding blanks removed.
std::string_view trimPreTextEnd(std::string_view text);

// The position's pre-text: the VT_BEZ of the first record whose VT_ID begins with the trimmed METAVTNR
// when preTextOn is set (the QORVText setting) and METAVTNR holds exactly two "."; otherwise, or when no
// such record exists, NOTIZ. Unless raw, DELTAGS(text, hint) is applied. One trailing CR LF (or lone CR or
// LF) and the surrounding blanks are removed. index is not used when preTextOn is false; it may be null then.
// The converter's form marks hints with HintPrefix::EveryBlock.
std::string VORTEXTSUCHE(const PreTextPosition& position, bool preTextOn, PreTextIndex* index, bool hint = false,
                         bool raw = false, HintPrefix prefix = HintPrefix::Once);

// The hint texts of the position's pre-text family (the records whose VT_ID begins with the trimmed
// METAVTNR less its last character), the pre-text itself left out, each followed by CR LF, then DELTAGS
// unless raw, and trimmed as VORTEXTSUCHE. When the pre-text table is off, METAVTNR does not hold exactly
// two "." or no record is found, the result is the family key itself ("" for an empty METAVTNR).
std::string VORTEXTHINWEISSUCHE(const PreTextPosition& position, bool preTextOn, PreTextIndex* index,
                                bool hint = false, bool raw = false);

}  // namespace common
