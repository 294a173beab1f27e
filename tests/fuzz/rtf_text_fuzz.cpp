// Any bytes as a head or foot block: reading the plain text must neither crash nor hang.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/office/rtf_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  (void)common::rtfPlainText(std::string_view(reinterpret_cast<const char*>(data), size), error);
  return 0;
}
