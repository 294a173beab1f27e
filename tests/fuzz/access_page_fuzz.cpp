// Reads arbitrary bytes as the data service's access page. Every input gives a page or a refusal; nothing may
// crash or read out of bounds.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "common/dataservice/connect/access_page.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const auto page = common::dataservice::readAccessPage(input);
  if (page) {
    for (const auto& supplier : page->suppliers) {
      if (supplier.steuerKz.size() > size || supplier.name.size() > size) std::abort();
    }
  }
  return 0;
}
