// Reads arbitrary bytes as a download's answer: the bytes up to the first zero byte as the response header,
// the rest as the body, through the checks of the header and the page. Every outcome is a value and
// perhaps a message; nothing may crash or read out of bounds.
#include <cstdint>
#include <string_view>

#include "common/dataservice/update/download_request.h"
#include "tests/fuzz/import_fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = input.find('\0');
  const std::string_view header = input.substr(0, split);
  const std::string_view body = split == std::string_view::npos ? std::string_view() : input.substr(split + 1);
  fuzz::GoOnPrompter prompter;
  common::RESPONSETEST(prompter, header, body, "x.txt");
  common::PAGETEST(prompter, body, "x.txt");
  return 0;
}
