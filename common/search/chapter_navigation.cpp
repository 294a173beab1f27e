/*
 * Derives a chapter tree, a search key and a position list from the catalogue's numbering. The
 * scheme's first two digits give the lengths of chapter and group, and these lengths drive both
 * the cutting of a key from a node's text and the test whether that key is long enough to list
 * positions. The listing puts the point back into the key, seeks it in INPOS order and reads on
 * while the number keeps that prefix.
 */
#include "common/search/chapter_navigation.h"

#include "common/domain/pre_text_table.h"
#include "common/strings/number_text.h"
#include "common/strings/text.h"
#include "common/tables/table_fields.h"
#include "common/tables/table_objects.h"
#include "common/tables/table_orders.h"

namespace common::search {
namespace {

constexpr long kChapterWidth = 2;
constexpr long kLongPreText = 100;
constexpr long kLongPositionText = 50;

// A missing or non-digit character counts as 0, so "2x4" gives chapter 2 and group 0.
int digit(std::string_view scheme, std::size_t n) {
  return n < scheme.size() && scheme[n] >= '0' && scheme[n] <= '9' ? scheme[n] - '0' : 0;
}

std::string longTextOf(const Context& context, const dbf::Table& catalogue) {
  const TableObject& preTexts = context.tables.VT_Server;
  const std::string preText =
      VORTEXTSUCHE(catalogue, SERVER_OK(preTexts) ? preTexts.get() : nullptr, context.switches.preText);
  // Both parts are cut before line breaks are replaced, so a CR LF counts as two characters
  // towards the limits.
  const std::string text = left(preText, kLongPreText) + (preText.empty() ? "" : " / ") +
                           left(alltrim(fieldText(catalogue, "PNOTIZ")), kLongPositionText);
  return strtran(text, "\r\n", " ");
}

}  // namespace

std::vector<ChapterNode> chapterTree(dbf::Table& groups) {
  std::vector<ChapterNode> chapters;
  for (groups.goTop(); !groups.eof(); groups.skip(1)) {
    const std::string stored = fieldText(groups, "GR");
    const std::string chapter = left(stored, kChapterWidth);
    const std::string code = alltrim(stored);
    const std::string title = alltrim(fieldText(groups, "BEZ"));
    // Compared with the last chapter only: "01", "0101", "02" give two chapters, but a "01" after
    // "02" would open a new node. With no "01" record, "0101" both names the chapter and becomes
    // its first group.
    if (chapters.empty() || chapters.back().key != chapter + "A") {
      chapters.push_back({chapter + "A", chapter + ". " + title, {}});
    }
    if (len(code) > kChapterWidth) chapters.back().groups.push_back({code, code + " " + title, {}});
  }
  return chapters;
}

NumberScheme numberScheme(std::string_view posnrSchema) { return {digit(posnrSchema, 0), digit(posnrSchema, 1)}; }

std::string chapterKey(std::string_view nodeText, const NumberScheme& scheme) {
  // The extra character makes room for the point. With lengths 2 and 2, "01.02 Kabel" is cut to
  // "01.02", whose right part "02" reads as 2, giving "0102"; "01. Installation" is cut to "01.
  // I", whose " I" reads as 0, leaving "01".
  const std::string t = left(nodeText, scheme.chapter + scheme.group + 1);
  const std::string groupPart = right(t, scheme.group);
  if (scheme.group == 0 || val(groupPart) == 0) return left(t, scheme.chapter);
  return left(t, scheme.chapter) + groupPart;
}

bool listsPositions(std::string_view key, const NumberScheme& scheme) {
  // With lengths 2 and 2, "0102" lists positions and "01" does not. The sum must be above 0, or an
  // empty key would pass.
  const long wanted = scheme.chapter + scheme.group;
  return wanted > 0 && static_cast<long>(len(key)) >= wanted;
}


std::optional<std::vector<ChapterRow>> LISTKAPITEL(Prompter& owner, Context& context, std::string_view key,
                                                   const NumberScheme& scheme, bool longTexts) {
  TableObject& catalogue = context.tables.H_Server;
  const bool openedHere = !SERVER_OK(catalogue);
  if (openedHere) catalogue = OPEN_SERVER(owner, context, context.folders.data / "QOR.DBF");
  if (!SERVER_OK(catalogue)) return std::nullopt;
  dbf::Table& table = *catalogue;
  const std::uint32_t shown = table.recno();
  // Stays without a value when the order cannot be opened; a key that finds nothing gives an empty
  // list instead.
  std::optional<std::vector<ChapterRow>> rows;
  if (openOrders(owner, table, {"INPOS"})) {
    rows.emplace();
    std::string searched(key);
    if (static_cast<long>(len(searched)) > scheme.chapter) {
      searched = left(searched, scheme.chapter) + "." + substr(searched, scheme.chapter + 1);
    }
    const long width = static_cast<long>(len(searched));
    // An empty prefix would equal the start of each number and list the whole table, so it is
    // turned away here.
    if (!searched.empty() && seekKey(&table, searched)) {
      for (; !table.eof() && left(fieldText(table, "LPOSNR"), width) == searched; table.skip(1)) {
        rows->push_back({fieldText(table, "LPOSNR"), alltrim(strtran(fieldText(table, "KNOTIZ"), "\r\n", " ")),
                         table.recno(), longTexts ? longTextOf(context, table) : std::string()});
      }
    }
  }
  if (openedHere) {
    CLOSE_SERVER(owner, catalogue);
    catalogue.reset();
  } else {
    table.goTo(shown);
  }
  return rows;
}

}  // namespace common::search
