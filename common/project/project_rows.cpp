/*
 * Tells head rows from position rows by the mark at the start of LPOSNR, builds head row numbers
 * and lists the record numbers of both kinds.
 */
#include "common/project/project_rows.h"

#include <cstdio>

namespace common::project {

// A text shorter than the mark, even an empty one, is simply no head row.
bool isHeadRow(std::string_view lposnr) { return lposnr.substr(0, kHeadRowMark.size()) == kHeadRowMark; }

std::string headRowNumber(std::size_t element) {
  char digits[24];
  // At least two digits: element 3 gives 03, element 100 gives 100.
  std::snprintf(digits, sizeof digits, "%02zu", element);
  return std::string(kHeadRowMark) + digits;
}

bool hasLineMarkers(const dbf::Table& table) {
  return table.fieldIndex("PLOHN") >= 0 && table.fieldIndex("PPROZ") >= 0;
}

RowNumbers projectRowNumbers(const dbf::Table& table) {
  RowNumbers rows;
  const int field = table.fieldIndex("LPOSNR");
  const std::uint32_t count = table.recordCount();
  std::string images;
  // The count test also protects the division below.
  if (field < 0 || count == 0 || !table.readRecords(1, count, images).isOk()) return rows;
  const std::size_t length = images.size() / count;
  const std::size_t offset = table.fieldOffset(static_cast<std::size_t>(field));
  for (std::uint32_t recno = 1; recno <= count; ++recno) {
    const std::string_view image(images.data() + (recno - 1) * length, length);
    if (image[0] == '*') continue;  // marked deleted
    (isHeadRow(image.substr(offset)) ? rows.head : rows.positions).push_back(recno);
  }
  return rows;
}

}  // namespace common::project
