// Any bytes as a Word template: reading, the page set-up and serialising must neither crash nor hang.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/office/docx_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string error;
  std::optional<common::DocxDocument> document = common::DocxReader::readBytes(bytes, error);
  if (!document) return 0;
  document->setDefaultFont("ARIAL", 10);
  document->setPageMargins(42.5, 42.5, 56.7, 42.5);
  document->setDefaultTabStop(113.4);
  document->addParagraph("Pos.\t1\r\n");
  (void)document->parts();
  return 0;
}
