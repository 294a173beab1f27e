// Reads arbitrary bytes as the data service's answer to "/date" through the text rules that find its
// newest date. Any bytes give a text; nothing may crash or read out of bounds.
#include <cstdint>
#include <string_view>

#include "common/dataservice/update/date_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  common::newestServiceDate(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
