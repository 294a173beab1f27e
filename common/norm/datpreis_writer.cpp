/*
 * Composes the lines of the DATPREIS 4 price and goods-group files on top of the DATANORM 4
 * writer, which supplies the header, the joining of "S" fields and the number and text
 * conversions. Price lines are put together here, because their groups are mostly empty fields.
 * For goods groups the length of the trimmed code decides between a main group and a group below
 * it.
 */
#include "common/norm/datpreis_writer.h"

#include <algorithm>

#include "common/norm/datanorm_writer.h"
#include "common/norm/datpreis_format.h"
#include "common/strings/number_text.h"
#include "common/strings/text.h"

namespace common::norm::datpreis::v4 {
namespace {

namespace dn = common::norm::datanorm::v4;

constexpr long kTextLength = 40;

std::string mainGroup(std::string_view main, std::string_view text) {
  return dn::dataRecord({"S", "", std::string(main), groupText(text), "", ""});
}

// Number and text stand in fields 5 and 6; a main group has its text in field 4 instead.
std::string group(std::string_view main, std::string_view number, std::string_view text) {
  return dn::dataRecord({"S", "", std::string(main), "", std::string(number), groupText(text)});
}

}  // namespace

std::string priceFileTitle(bool listPrices) {
  return std::string(listPrices ? "Listen" : "Netto") + "-Preise der RIRE-Preisbuchwerkzeug";
}

std::string headerRecord(std::string_view date, std::string_view title, std::string_view notice) {
  return dn::headerRecord(date, title, notice);
}

std::string priceRecord(std::span<const PriceEntry> entries) {
  std::string record = "P;" + std::string(kArticles) + ";";
  // Entries past the third are dropped, so the caller has to split longer lists.
  for (const PriceEntry& e : entries.first(std::min(entries.size(), kEntriesPerRecord))) {
    // The three values bring their own ";", so six more close the nine fields.
    record += e.number + ";" + std::string(e.kind) + ";" + dn::wholeNumber(val(e.price)) + ";" +
              std::string(kGroupFields - 3, ';');
  }
  // The min keeps this unsigned subtraction from wrapping. One entry leaves two missing, which
  // adds 18 separators.
  const std::size_t missing = kEntriesPerRecord - std::min(entries.size(), kEntriesPerRecord);
  return record + std::string(missing * kGroupFields, ';') + "\r\n";
}

std::string groupText(std::string_view text) {
  const std::string trimmed = alltrim(text);
  // A long text is cut untrimmed, so its leading blanks count towards the 40.
  return dn::textField(len(trimmed) <= static_cast<std::size_t>(kTextLength) ? trimmed : left(text, kTextLength));
}

std::string articleGroupRecord(std::string_view code, std::string_view text) {
  const std::string c = alltrim(code);
  return len(c) == 1 ? mainGroup(c, text) : group(left(c, 1), left(c, 3), text);
}

std::string treeGroupRecord(std::string_view code, std::string_view text) {
  const std::string c = alltrim(code);
  // Character 3, the "." of "01.02", is skipped.
  return len(c) == 2 ? mainGroup(c, text) : group(left(c, 2), substr(c, 4, 2), text);
}

}  // namespace common::norm::datpreis::v4
