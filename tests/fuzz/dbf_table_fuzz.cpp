// Opens the input as a .DBF table (with the bytes after the first "MEMO" marker as its memo file) and reads
// every field of every record, moving forwards and backwards.
#include <cstdint>
#include <string>
#include <string_view>

#include "dbf/table.h"
#include "tests/fuzz/fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t marker = input.find("MEMO");
  const std::string_view table = input.substr(0, marker);
  const std::string_view memo = marker == std::string_view::npos ? std::string_view() : input.substr(marker + 4);
  const auto& folder = fuzz::workFolder();
  fuzz::writeFile(folder / "F.DBF", table.data(), table.size());
  fuzz::writeFile(folder / "F.FPT", memo.data(), memo.size());
  fuzz::writeFile(folder / "F.DBT", memo.data(), memo.size());

  dbf::TableOptions options;
  options.readOnly = true;
  options.hideDeleted = (size & 1) != 0;
  std::unique_ptr<dbf::Table> t;
  if (!dbf::Table::open(folder / "F.DBF", options, t)) return 0;
  std::string text;
  double number = 0;
  bool logical = false;
  int steps = 0;
  for (t->goTop(); !t->eof() && steps < 1000; t->skip(), ++steps) {
    for (std::size_t f = 0; f < t->structure().size(); ++f) {
      t->getString(f, text);
      t->getNumber(f, number);
      t->getDate(f, text);
      t->getLogical(f, logical);
      t->getMemo(f, text);
    }
  }
  t->goBottom();
  t->skip(-3);
  t->goTo(t->recordCount() / 2);
  return 0;
}
