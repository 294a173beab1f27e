// Reads the input as the memo file of a small table whose records point to the first blocks, in each of
// the memo formats (the first byte picks the version byte), and then writes a memo into it.
#include <cstdint>
#include <string>
#include <string_view>

#include "dbf/table.h"
#include "tests/fuzz/fuzz_files.h"

namespace {

// A table with one memo field and 16 records pointing to blocks 0..15 (two of them to absurd blocks).
std::string tableBytes(uint8_t version) {
  const bool binary = version == 0x30;
  const int width = binary ? 4 : 10;
  const int records = 16;
  const int headerLength = 32 + 32 + 1 + (binary ? 263 : 0);
  std::string bytes(32, '\0');
  bytes[0] = static_cast<char>(version);
  bytes[4] = records;
  bytes[8] = static_cast<char>(headerLength & 0xFF);
  bytes[9] = static_cast<char>(headerLength >> 8);
  bytes[10] = static_cast<char>(1 + width);
  std::string field(32, '\0');
  field.replace(0, 5, "NOTIZ");
  field[11] = 'M';
  field[16] = static_cast<char>(width);
  bytes += field;
  bytes += '\x0D';
  bytes.resize(static_cast<std::size_t>(headerLength), '\0');
  for (uint32_t r = 0; r < records; ++r) {
    const uint32_t block = r == 14 ? 0xFFFFFFFFu : r == 15 ? 0x7FFFFFFFu : r;
    bytes += ' ';
    if (binary) {
      for (int i = 0; i < 4; ++i) bytes += static_cast<char>((block >> (8 * i)) & 0xFF);
    } else {
      std::string digits = std::to_string(block);
      digits = digits.size() > 10 ? digits.substr(0, 10) : digits;
      bytes += std::string(10 - digits.size(), ' ') + digits;
    }
  }
  bytes += '\x1A';
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static const uint8_t kVersions[] = {0xF5, 0x83, 0x8B, 0x30};
  const uint8_t version = kVersions[data[0] % 4];
  const auto& folder = fuzz::workFolder();
  const std::string table = tableBytes(version);
  fuzz::writeFile(folder / "M.DBF", table.data(), table.size());
  const auto memoPath = folder / (version == 0xF5 || version == 0x30 ? "M.FPT" : "M.DBT");
  fuzz::writeFile(memoPath, reinterpret_cast<const char*>(data + 1), size - 1);

  std::unique_ptr<dbf::Table> t;
  dbf::TableOptions options;
  options.exclusive = true;
  if (!dbf::Table::open(folder / "M.DBF", options, t)) return 0;
  std::string text;
  for (t->goTop(); !t->eof(); t->skip()) t->getMemo(0, text);
  // Writing into a file whose header lies must neither overwrite memos nor leave holes.
  if (t->goTo(2)) t->putMemo(0, std::string(100 + data[0], 'x'));
  if (t->goTo(3)) t->putMemo(0, "kurz");
  t->close();
  return 0;
}
