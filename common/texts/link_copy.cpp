/*
 * Builds a working copy of the bill of material and folds its repeated articles together. The
 * steps build on each other: makeLinkCopy opens the copy exclusively, mergeLinkCopy sums the
 * repeats and only marks them deleted, and packLinkCopy removes the marked records and reopens the
 * file shared. The caller's TableObject carries the copy from step to step until dropLinkCopy
 * closes and erases it.
 */
#include "common/texts/link_copy.h"

#include <algorithm>
#include <iterator>

#include "common/strings/number_text.h"
#include "common/strings/string_list.h"
#include "common/strings/text.h"
#include "common/tables/table_fields.h"
#include "common/tables/table_objects.h"
#include "common/tables/table_sort.h"
#include "platform/file_copy.h"
#include "platform/file_lookup.h"

namespace common::texts {
namespace {

constexpr std::size_t kGtinLength = 13;
// The order counts: mergeLinkCopy reports the first entry as the quantity of a merged line.
constexpr const char* kSummedFields[] = {"M_MENGE", "EL_PREIS", "E_AE60S"};

}  // namespace

bool DOPPELARTIKEL(const std::vector<std::string>& articleNumbers) {
  bool found = false;
  std::vector<std::string> collected;
  for (const std::string& row : articleNumbers) {
    const std::string number = alltrim(row);
    // Ends the test at once, even when a repeat was found in an earlier row.
    if (len(number) == kGtinLength) return false;
    if (collected.size() >= 2 && std::find(collected.begin(), collected.end(), number) != collected.end()) {
      found = true;
    }
    collected.push_back(number);
  }
  return found;
}

bool makeLinkCopy(Prompter& owner, Context& context, LinkOrder order, TableObject& copy) {
  // An earlier copy may still hold the file that is about to be replaced.
  if (SERVER_OK(copy)) CLOSE_SERVER(owner, copy);
  const std::filesystem::path target = platform::findPath(context.folders.temp / kLinkCopyFile);
  dbf::Table* bill = SERVER_OK(context.tables.P_Server) ? context.tables.P_Server.get() : nullptr;
  bool made = false;
  if (order == LinkOrder::Evaluation) {
    // The copy below reads the file and not the table object, so pending changes must be written
    // first.
    if (bill) bill->commit();
    const std::filesystem::path source =
        bill ? bill->path() : platform::findPath(context.folders.temp / "P_TEMP.DBF");
    std::error_code error;
    made = platform::copyFileReplacing(source, target, error);
  } else if (bill) {
    // Sorting needs P_Server open; only the evaluation order can fall back to the file on disk.
    made = sortIntoFile(*bill, order == LinkOrder::CalledPosition ? "M_LPREK" : "C_ART_NUM", false, target);
  }
  if (!made) return false;
  copy = OPEN_SERVER(owner, context, target, false, false);
  return SERVER_OK(copy);
}

std::vector<MergedLine> mergeLinkCopy(dbf::Table& copy) {
  struct Line {
    std::string number;
    bool deleted = false;
  };
  std::vector<Line> lines;
  // Takes the numbers and deletion marks into memory once, so the comparison below needs no table
  // access. Index i stands for record i + 1.
  for (std::uint32_t recno = 1; recno <= copy.recordCount(); ++recno) {
    if (!copy.goTo(recno).isOk()) break;
    lines.push_back({alltrim(fieldText(copy, "C_ART_NUM")), copy.deleted()});
  }
  std::vector<MergedLine> merged;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].deleted) continue;
    for (std::size_t j = i + 1; j < lines.size(); ++j) {
      // Merged lines come out grouped by their first record: for the numbers A, B, B, A record 4
      // is added to record 1 before record 3 is added to record 2.
      if (lines[j].deleted || lines[j].number != lines[i].number) continue;
      const auto first = static_cast<std::uint32_t>(i + 1);
      const auto later = static_cast<std::uint32_t>(j + 1);
      copy.goTo(later);
      // The values are read before going back to the first record, because both records are
      // reached through the table's one record pointer.
      double values[std::size(kSummedFields)];
      for (std::size_t f = 0; f < std::size(kSummedFields); ++f) values[f] = fieldNumber(copy, kSummedFields[f]);
      merged.push_back({lines[j].number, values[0], later});
      copy.deleteRecord();
      lines[j].deleted = true;
      copy.goTo(first);
      for (std::size_t f = 0; f < std::size(kSummedFields); ++f) {
        copy.putNumber(kSummedFields[f], fieldNumber(copy, kSummedFields[f]) + values[f]);
      }
    }
  }
  return merged;
}

bool packLinkCopy(Prompter& owner, Context& context, TableObject& copy) {
  if (!SERVER_OK(copy)) return false;
  if (!copy->pack().isOk()) owner.information("Fehler", "Stückliste konnte nicht gepackt werden.");
  // Kept before the object is closed and replaced. A failed pack is only told, and the copy is
  // reopened all the same.
  const std::filesystem::path file = copy->path();
  CLOSE_SERVER(owner, copy);
  copy = OPEN_SERVER(owner, context, file);
  return SERVER_OK(copy);
}

void reportMergedLines(Prompter& owner, const std::vector<MergedLine>& merged) {
  if (merged.empty()) return;
  StringTable entries;
  for (const MergedLine& line : merged) {
    entries.push_back({"Art.Nr. > " + line.number, "Menge >" + str(line.quantity, 6, 2),
                       "Record > " + str(line.recno, 4, 0)});
  }
  owner.information("kumulierte Artikel", std::to_string(merged.size()) + " doppelte Artikel zusammengeführt.\r\n\r\n" +
                                              ARRAY2STRINGX(entries, "\r\n", " "));
}

void dropLinkCopy(Prompter& owner, Context& context, TableObject& copy) {
  CLOSE_SERVER(owner, copy);
  copy.reset();
  std::error_code error;
  platform::eraseFile(context.folders.temp / kLinkCopyFile, error);
}

}  // namespace common::texts
