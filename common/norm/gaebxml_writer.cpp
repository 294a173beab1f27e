#include "common/norm/gaebxml_writer.h"

#include "common/norm/gaeb_text.h"
#include "common/norm/gaebxml_format.h"
#include "common/strings/text.h"
#include "platform/utf8.h"

namespace common::norm::gaebxml {

namespace {

// Element lines.
class Lines : public gaeb::IndentedLines<Lines> {
 public:
  using IndentedLines::IndentedLines;
  // An element with its text content, and what follows its end tag.
  Lines& element(int depth, std::string_view name, std::string_view content, std::string_view after = "") {
    return at(depth, "<" + std::string(name) + ">" + std::string(content) + "</" + std::string(name) + ">" +
                           std::string(after));
  }
};

std::string fitted(std::string_view text, std::size_t length) {
  return gaeb::xmlEscaped(left(text, static_cast<long>(length)));
}

void address(Lines& lines, std::string_view party, const std::string& name) {
  lines.at(2, "<" + std::string(party) + ">");
  lines.at(3, "<Address>");
  lines.element(4, "Name1", fitted(name, kAddressNameLength));
  lines.element(4, "Street", "k.A.", " ").element(4, "PCode", "k.A.").element(4, "City", "k.A.", " ");
  lines.at(3, "</Address>");
  lines.at(2, "</" + std::string(party) + ">").gap();
}

void breakdown(Lines& lines, int depth, std::string_view type, std::string_view label, const std::string& length) {
  lines.at(depth, "<BoQBkdn>");
  lines.element(depth + 1, "Type", type);
  if (!label.empty()) lines.element(depth + 1, "LblBoQBkdn", label);
  lines.element(depth + 1, "Length", length).element(depth + 1, "Num", "Yes");
  lines.at(depth, "</BoQBkdn>").gap();
}

int billDepth(const gaeb::GaebHeader& header) { return header.projectDescription.empty() ? 2 : 3; }

std::string isoDate(const std::string& ddmmyyyy) {
  return substr(ddmmyyyy, 7, 4) + "-" + substr(ddmmyyyy, 4, 2) + "-" + substr(ddmmyyyy, 1, 2);
}

}  // namespace

int bodyDepth(const gaeb::GaebHeader& header) { return billDepth(header) + (header.phase == 84 ? 3 : 2); }

std::string headerLines(const gaeb::GaebHeader& header) {
  const bool da84 = header.phase == 84;
  const std::string date = isoDate(header.date);
  Lines lines(header.suppressBlanks);
  lines.at(0, "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>");
  lines.at(0, "<GAEB xmlns=\"" + std::string(kNamespace) + "\">").gap();
  lines.at(1, "<GAEBInfo>");
  lines.element(2, "Version", "3.1").element(2, "VersDate", "2009-12");
  lines.element(2, "Date", date, " ").element(2, "Time", header.time, " ");
  lines.element(2, "ProgSystem", "QOR-Ravavezur").element(2, "ProgName", "GAEB-XML-Export");
  lines.at(1, "</GAEBInfo>").gap();

  lines.at(1, "<PrjInfo>");
  lines.element(2, "NamePrj", fitted(header.projectName, kProjectNameLength));
  lines.element(2, "LblPrj", fitted(header.information, kLabelLength));
  if (!da84) {
    lines.element(2, "Cur", gaeb::xmlEscaped(header.currency));
    lines.element(2, "CurLbl", gaeb::xmlEscaped(header.currencyLabel()), " ");
    lines.element(2, "UPFracDig", "2");
  }
  lines.at(1, "</PrjInfo>").gap();

  lines.at(1, "<Award>");
  lines.element(2, "DP", std::to_string(header.phase)).gap();
  lines.at(2, "<AwardInfo>");
  lines.element(3, "Cur", gaeb::xmlEscaped(header.currency));
  lines.element(3, "CurLbl", gaeb::xmlEscaped(header.currencyLabel()));
  lines.at(2, "</AwardInfo>").gap();
  if (!da84) address(lines, "OWN", header.originName);
  if (header.withContractor()) address(lines, "CTR", header.recipientName);
  if (!header.projectDescription.empty()) {
    lines.at(2, "<AddText>");
    lines.at(3, "<OutlineAddText><p><span>Projekt-Beschreibung:</span></p></OutlineAddText>");
    lines.at(2, "<DetailAddText>");
    lines.raw(gaeb::CRLF2LABELTXT(header.projectDescription, 3, header.suppressBlanks) + "\r\n");
    lines.at(3, "</DetailAddText>");
    lines.at(3, " </AddText>");
  }

  const int b = billDepth(header);
  lines.at(b, "<BoQ ID=\"id" + std::to_string(kBillId) + "\">").gap();
  lines.at(b + 1, "<BoQInfo>");
  lines.element(b + 2, "Name", "QOR-Daten");
  if (!da84) {
    lines.element(b + 2, "LblBoQ", fitted(header.information, kLabelLength));
    lines.element(b + 2, "Date", date);
    lines.element(b + 2, "OutlCompl", "AllTxt").gap();
  }
  breakdown(lines, b + 2, "BoQLevel", "Titel", header.outlineLength(1));
  breakdown(lines, b + 2, "BoQLevel", "Untertitel", header.outlineLength(2));
  breakdown(lines, b + 2, "Item", "", header.outlineLength(3));
  if (da84) {
    lines.at(b + 2, "<Totals>");
    lines.element(b + 3, "Total", gaeb::KOMMA2PUNKT(0.0));
    lines.element(b + 4, "VAT", gaeb::KOMMA2PUNKT(header.vat));
    lines.at(b + 3, "</Totals>").gap();
  }
  if (header.phase == 86) {
    lines.element(b + 2, "NoUPComps", "2");
    lines.element(b + 2, "LblUPComp1", "Material").element(b + 2, "LblUPComp2", "Lohn");
    lines.element(b + 2, "LblTime", "Minuten").gap();
  }
  const int body = bodyDepth(header);
  lines.at(body - 1, "</BoQInfo>").gap();
  lines.at(body, "<BoQBody>").gap();
  return lines.text();
}

std::string fileBytes(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    const char32_t cp = platform::decodeUtf8(text, pos);
    if (cp <= 0xFF) {
      bytes += static_cast<char>(cp);
    } else {
      bytes += "&#" + std::to_string(static_cast<std::uint32_t>(cp)) + ";";
    }
  }
  return bytes;
}

}  // namespace common::norm::gaebxml
