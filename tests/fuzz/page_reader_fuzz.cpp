// Reads arbitrary bytes as a data-service page file, as an object text and as the version page of the
// header check. Every input must end without a crash, a hang or a read out of bounds.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "common/dataservice/pages/header_check.h"
#include "common/dataservice/pages/json_object.h"
#include "common/dataservice/pages/page_reader.h"
#include "tests/fuzz/fuzz_files.h"
#include "tests/fuzz/import_fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace common::dataservice;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  static fuzz::GoOnPrompter prompter;
  static common::NullProgress progress;
  common::Context context(prompter, progress);
  context.folders.data = fuzz::workFolder() / "data/";
  context.folders.download = fuzz::workFolder();
  const std::filesystem::path page = fuzz::workFolder() / "article_json.txt";
  fuzz::writeFile(page, input.data(), input.size());
  fuzz::writeFile(fuzz::workFolder() / "version_json.txt", input.data(), input.size());

  ConverterLists lists;
  PageReadOptions options;
  options.row = 6;
  options.metaStamm = true;  // no counters: their tables are not outside input
  options.headerOnly = size > 0 && (data[0] & 1) != 0;
  options.compareHeader = true;
  options.clipboard = [](const std::string&) {};
  std::size_t objects = 0;
  PageWriters writers;
  writers.DBSCHREIBELDANORM = [&](const ObjectArray& object, const ObjectStatus&) {
    ++objects;
    if (object.size() > size) std::abort();
  };
  const PageReadResult result = JSON2ARRAYS_3(prompter, context, lists, page, options, writers);
  if (objects > size) std::abort();
  if (result.read && result.total == 0) std::abort();

  paginationTotal(prompter, input);
  const ObjectArray object = JSON_HEADER(input);
  HEADERVIAVERSION(prompter, object, page, fuzz::workFolder() / "version_json.txt", options.clipboard);
  return 0;
}
