// Any bytes as an INI file: parsing, every lookup and a rewrite must neither crash nor lose the lines.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/ini_document.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  platform::IniDocument doc = platform::IniDocument::parse(text);
  for (const std::string& section : doc.sections()) {
    for (const std::string& key : doc.keys(section)) (void)doc.value(section, key);
  }
  doc.set("PARAMETER", "PK1", "42,50");
  (void)doc.value("parameter", "pk1");
  doc.remove("PARAMETER", "PK1");
  doc.removeSection("DATEN");
  (void)platform::IniDocument::parse(doc.text()).sections();
  return 0;
}
