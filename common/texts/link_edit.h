// The changes the bill-of-material link editor makes to the catalogue: saving a new line into MATERIAL.DBF
// (reusing a freed record before appending one), saving a changed quantity and changed construction
// times, freeing a line, the conversion between the two construction times and the take-over of an
// article chosen in the article window.
//
// Works on the global tables of the position window: H_Server (QOR.DBF, the current record is the shown
// position), M_Server (MATERIAL.DBF, order INMAT) and E_Server (BAUZEIT.DBF, order INBAU). They are shared
// with other programs: every write takes the record lock through LOCK and releases it at once; a refused
// lock writes nothing to that record. The user is asked and told through owner. GUI thread only.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/context.h"
#include "common/prompter.h"

namespace common::texts {

// Which of the two construction times the user typed last; the other field shows its conversion.
enum class TypedTime { None, Real, Industrial };

// The texts of the editor's fields 110 (number), 111 (quantity), 112 (real minutes) and 113 (industrial
// minutes). A text that is no number counts as 0.
struct LinkFields {
  std::string number;
  std::string quantity;
  std::string realMinutes;
  std::string industrialMinutes;
  TypedTime typed = TypedTime::None;
};

// The construction times a save stores (AE60, AE100): the typed one as it stands and the other derived from
// it, not from the two decimals its field shows (AE60 1,667 gives AE100 2,778 at the table's three places);
// both as their fields stand when none was typed or the typed one is 0.
std::pair<double, double> storedTimes(const LinkFields& fields);

// Leaving field 112: its value divided by 0.6 with two decimals ("1,20" -> "2,00"); nothing for 0, an empty
// or a non-numeric text.
std::optional<std::string> industrialFromReal(std::string_view realMinutes);
// Leaving field 113: its value times 0.6 with two decimals ("2,50" -> "1,50"); nothing for 0.
std::optional<std::string> realFromIndustrial(std::string_view industrialMinutes);

// "Neu": the question "wichtiger Hinweis" whether a new link is to be made. True for Yes.
bool confirmNewLink(Prompter& owner);

// Saves a new line of the shown position: the first freed record ("@") in INMAT order when there is one
// ("leeren Satz gefunden" with its record number), else an appended one ("neuen Satz anhängen"). The "@" is
// tested again under the record lock; a record another workstation took meanwhile sends the save on to
// the next freed record or to an append. The line gets the position key, SCHALTER "1" with directGtin,
// else "2", NUMMER and MENGE; a reused record's other fields are cleared as in an appended one. The
// position's STCKL becomes TRUE. A failed append or a refused lock writes no line.
void saveNewLink(Prompter& owner, Context& context, const LinkFields& fields, bool directGtin);

// Saves the changes of a shown line after the question "wichtiger Hinweis" naming what changed. With
// quantityChanged the first line of the position (INMAT order) with the number whose lock is granted gets
// the quantity, and the position's STCKL becomes TRUE; with timesChanged the BAUZEIT.DBF record of the
// number and the position's catalogue gets both times and STCKL TRUE ("E-Satz nicht gefunden" when there
// is none). False when the user answered No: nothing is written.
bool saveChangedLink(Prompter& owner, Context& context, const LinkFields& fields, bool quantityChanged,
                     bool timesChanged);

// Frees the first line of the position with the number whose lock is granted (LPOSNR "@", MENGE 0) after
// the question "wichtiger Hinweis". False when the user answered No. No line with the number: nothing.
bool deleteLink(Prompter& owner, Context& context, std::string_view number);

// What the editor shows of an article the article window hands over ({EAN, HSN, GHN, BZ1, TYP}, missing
// elements empty): field 114 the GTIN (radio 107) or, without one, the wholesaler number (radio 109);
// field 110 "8" + the wholesaler number + its check digit, empty unless the number has 6 or 11 characters.
struct TakenOverArticle {
  std::string materialNumber;  // field 114
  bool byGtin = false;         // radio 107, else 109
  std::string text;            // label 128
  std::string type;            // label 129
  std::string number;          // field 110
};
TakenOverArticle takeOverArticle(const std::vector<std::string>& article);

}  // namespace common::texts
