// GAEB DA XML files: the prolog and header elements as text (UTF-8), up to the start tag of the bill's body
// ("GAEB", "Award", "BoQ" and "BoQBody" stay open); the lines of one item with the categories it closes and
// opens, and the closing tags after the last item, as the file's bytes. The element tree, depths and IDs are
// in common/norm/gaebxml_format.md. Pure functions; any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/norm/gaeb_header.h"
#include "common/norm/gaeb_item.h"
#include "common/norm/gaebxml_format.h"

namespace common::norm::gaebxml {

// The depth of the body's start tag, where the items begin: 2 for the bill of quantities, one more after a
// project description, then 2 more (3 for DA84) for its information element.
int bodyDepth(const gaeb::GaebHeader& header);

// The header. Entries and the project name are escaped and cut to what the schema allows; the description
// goes in as paragraph markup (CRLF2LABELTXT). The date is written YYYY-MM-DD.
std::string headerLines(const gaeb::GaebHeader& header);

// The file's bytes of a text: ISO-8859-1, a character outside it as its numeric character reference.
std::string fileBytes(std::string_view text);

// One project line as an item (common/norm/gaeb_item.h).
using Item = gaeb::GaebItem;

// What one item leaves for the next: the depth of the open item list (the body's depth after the header),
// the last ID number used, and in DA84 the totals of the open group and chapter.
struct Nesting {
  int depth = 0;
  std::uint32_t lastId = static_cast<std::uint32_t>(kBillId);
  double groupTotal = 0, chapterTotal = 0;
};

// DA84: the bill's total in the header is written at a fixed width, so that the run can write the sum of its
// items over it when it closes the file (the header is written before the first item).
inline constexpr std::size_t kBillTotalWidth = 15;
// The total with "." as decimal mark, zero-filled behind its sign to kBillTotalWidth ("000000000385.88", an
// xs:decimal all the same); nothing when it needs more characters.
std::optional<std::string> billTotalText(double total);
// The offset of the bill's total in the header's bytes; nothing when the header holds none (not DA84).
std::optional<std::size_t> billTotalOffset(std::string_view headerBytes);

// The item's lines as the file's bytes: the areas that end before it closed, those that begin with it opened,
// then the Item element. nesting is advanced past it. Category labels are written in every phase but DA84,
// whose categories carry their Totals instead.
std::string itemBytes(const Item& item, Nesting& nesting, bool suppressBlanks);

// The closing tags after the last item as the file's bytes, at fixed depths: the item list, group and
// chapter when itemsWritten, then the body, the bill, the award and the root element.
std::string closingBytes(int phase, const Nesting& nesting, bool itemsWritten, bool suppressBlanks);

}  // namespace common::norm::gaebxml
