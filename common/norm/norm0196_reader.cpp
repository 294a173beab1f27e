#include "common/norm/norm0196_reader.h"

#include "common/strings/number_text.h"
#include "common/strings/text.h"
#include "platform/codepage.h"

namespace common::norm {

std::string Block0196::text(std::size_t first, std::size_t length) const {
  std::string bytes = first - 1 < m_bytes.size() ? m_bytes.substr(first - 1, length) : std::string();
  bytes.resize(length, ' ');
  return platform::toUtf8(bytes, platform::CodePage::Windows1252);
}

std::string Block0196::text() const { return text(1, norm0196::kColumns); }

double Block0196::number(std::size_t first, const norm0196::Column& column) const {
  const double value = val(text(first, column.length));
  return column.type == '2' ? value / 100 : value;
}

std::string withoutOwnPrefix(const std::string& number) {
  if (!startsWith(number, norm0196::reference::kOwnPrefix)) return number;
  return padr(substr(number, 4), static_cast<long>(len(number)));
}

}  // namespace common::norm
