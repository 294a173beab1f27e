/*
 * Builds the data behind a navigator from two tables. One pass over ARTGRUP.DBF turns a flat run
 * of records into a two-level tree, so the result depends on record order. The first three
 * characters of a node's text then serve as the key for listing articles: a seek finds the first
 * match in ELDANORM.DBF, and the walk ends as soon as supplier or prefix changes. The listing
 * works on the shared A_Server, so it notes on entry whether the table was open and on which
 * record.
 */
#include "common/search/article_groups.h"

#include <array>

#include "common/search/stored_text.h"
#include "common/strings/text.h"
#include "common/tables/table_fields.h"
#include "common/tables/table_objects.h"
#include "common/tables/table_orders.h"
#include "platform/codepage.h"

namespace common::search {

std::optional<std::vector<ChapterNode>> articleGroupTree(Prompter& owner, Context& context) {
  TableObject groups = OPEN_SERVER(owner, context, context.folders.data / "ARTGRUP.DBF");
  if (!SERVER_OK(groups)) return std::nullopt;
  dbf::Table& table = *groups;
  table.goTop();
  if (table.eof()) {
    owner.information("Daten", "Es wurden bisher keine Artikel-Gruppen-Daten eingelesen.");
    CLOSE_SERVER(owner, groups);
    return std::nullopt;
  }
  std::vector<ChapterNode> nodes;
  ChapterNode* mainGroup = nullptr;
  for (; !table.eof(); table.skip(1)) {
    const std::string code = alltrim(fieldText(table, "GR"));
    const std::string title = alltrim(fieldText(table, "BEZ"));
    if (len(code) == 1) {
      // Code "1" with title "Kabel" gives key "1A" and text "1. Kabel". A push into nodes may move
      // its elements, so the pointer is taken anew here; the push in the last branch happens only
      // while mainGroup is still null.
      nodes.push_back({code + "A", code + ". " + title, {}});
      mainGroup = &nodes.back();
    } else if (mainGroup) {
      mainGroup->groups.push_back({code, code + " " + title, {}});
    } else {
      nodes.push_back({code, code + " " + title, {}});
    }
  }
  CLOSE_SERVER(owner, groups);
  return nodes;
}

std::string articleGroupKey(std::string_view nodeText) { return left(nodeText, 3); }

std::optional<std::vector<ChapterRow>> LISTARTIKEL(Prompter& owner, Context& context, std::string_view key) {
  if (len(key) != 3) return std::nullopt;
  TableObject& articles = context.tables.A_Server;
  const bool openedHere = !SERVER_OK(articles);
  if (openedHere) {
    articles = OPEN_SERVER(owner, context, context.folders.data / "ELDANORM.DBF");
    // Without the order INGHN, matching articles would not stand next to each other, so the table
    // is closed again.
    if (SERVER_OK(articles) && !openOrders(owner, *articles, {"INGHN"})) CLOSE_SERVER(owner, articles);
  }
  if (!SERVER_OK(articles)) {
    articles.reset();
    return std::nullopt;
  }
  dbf::Table& table = *articles;
  const std::uint32_t shown = table.recno();
  std::vector<ChapterRow> rows;
  // The blank in the supplier code counts: key "101" searches "DXL 101".
  const std::string searched = std::string(kPublisherCode) + std::string(key);
  {
    // One read scope for the whole listing: the walk does not lock the index per record.
    const dbf::Table::ReadScope scope(table);
    const int supplierField = table.fieldIndex("GH_KZ"), numberField = table.fieldIndex("GHN");
    const std::array<int, 3> textFields = {table.fieldIndex("BZ1"), table.fieldIndex("BZ2"), table.fieldIndex("TYP")};
    std::string number, bytes, scratch;
    for (bool more = seekKey(&table, searched); more && !table.eof(); more = table.skip(1).isOk()) {
      // Compared with the stored bytes untrimmed, since kPublisherCode carries its trailing blank.
      if (storedBytes(table, supplierField, scratch) != kPublisherCode) break;
      number = platform::toUtf8(storedBytes(table, numberField, scratch), table.codePage());
      if (left(number, 3) != key) break;
      // The row's text joined in the table's code page and decoded once.
      bytes.clear();
      for (std::size_t n = 0; n < textFields.size(); ++n) {
        if (n > 0) bytes += ' ';
        appendStored(bytes, table, textFields[n], true, scratch);
      }
      std::string text = platform::toUtf8(bytes, table.codePage());
      if (text.find('\r') != std::string::npos) text = strtran(text, "\r\n", " ");
      rows.push_back({std::move(number), std::move(text), table.recno()});
    }
  }
  if (openedHere) {
    CLOSE_SERVER(owner, articles);
    articles.reset();
  } else {
    table.goTo(shown);
  }
  return rows;
}

}  // namespace common::search
