// The texts of the current catalogue position that the text editor edits (Infotext, Kurztext, Vortext,
// Positionstext): loading, the preset of the range end, saving with its time stamp, and the range step
// that carries a Vortext, or the form of the Positionstexts, over the following positions.
// GUI thread; works on the context's H_Server (order INPOS, the current record is the position) and
// VT_Server (order INVOR); both are shared with other programs and written under their file locks.
#pragma once

#include <ctime>
#include <string>

#include "common/context.h"
#include "common/prompter.h"
#include "common/texts/text_form.h"

namespace common::texts {

enum class TextKind { Info, Short, PreText, Position };  // "I", "K", "V", "P"

// The kind of a letter ("I", "K", "V", "P"); Position for any other.
TextKind textKindOf(char letter);
// " Infotext", " Kurztext", " Vortext", " Positionstext".
const char* captionPart(TextKind kind);
// The characters a user may type: 20, 240, 8000.
int typingLimit(TextKind kind);
// INFO, KNOTIZ, NOTIZ, PNOTIZ.
const char* textField(TextKind kind);
// INFO_DAT, KNOTIZ_DAT, NOTIZ_DAT, PNOTIZ_DAT.
const char* stampField(TextKind kind);
// Writes text into the current record's field of the kind: the Infotext cut to its width, the others as
// memo text. The caller holds the lock.
void putText(dbf::Table& table, TextKind kind, const std::string& text);

// The text as the editor loads it from the current position: INFO, KNOTIZ, PNOTIZ without trailing blanks;
// the Vortext as the pre-text lookup gives it raw.
std::string loadText(Context& context, TextKind kind);

// The preset of the range end without dots: for the Vortext the last position of the run, from the current
// one on, whose pre-text equals the loaded one; for the Positionstext the current position. The current
// record stays current.
std::string rangeEndPreset(Context& context, TextKind kind);

// The end position number from the typed digits: dots inserted by the numbering scheme (first c digits,
// next g digits, the rest); an empty scheme is read as 222.
std::string composeRangeEnd(const std::string& digits, const std::string& scheme);

// The time stamp yyyymmddhhmmss.
std::string timeStamp(const std::tm& time);
// The machine's local time now, the clock of the stamps.
std::tm localNow();

// Writes text (already normalised) into the current position under the position table's file lock, with
// its time stamp: the Infotext and the Kurztext cut to 20 / 240 characters with their notices; the Vortext
// also into the pre-text record it comes from (under that table's file lock, retried and asked), and a
// changed VUZE number (vuze, maintainer) into METAVTNR with its notice. False, with nothing written, when
// the user gave up the lock.
bool saveCurrent(Prompter& owner, Context& context, TextKind kind, const std::string& text, const std::string& vuze,
                 const std::tm& now);

// The range step for the Vortext and the Positionstext up to the end number composed from rangeDigits:
// the Vortext (text, vuze as after the save) into NOTIZ of each position of the range, the Positionstexts
// re-formatted with options. The current record stays current. Stopped for the early ends ("Start-Nummer
// ist größer als die End-Nummer !", "Kann die eingegebene End-Positionsnummer nicht finden !"), after their
// boxes; None when the end is the current position.
enum class RangeStep { None, Done, Stopped };
RangeStep saveRange(Prompter& owner, Context& context, TextKind kind, const std::string& text, std::string vuze,
               const std::string& rangeDigits, const TextFormOptions& options, const std::tm& now);

}  // namespace common::texts
