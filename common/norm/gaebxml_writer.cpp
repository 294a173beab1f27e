/*
 * Builds a GAEB XML file in pieces, as indented lines of text. headerLines comes first and leaves
 * the bill's body open, itemBytes then runs once for each item in file order, and closingBytes
 * ends what is still open. The header comes back as UTF-8 and still has to go through fileBytes,
 * while the other two return finished bytes. Nesting carries the depth, the last ID and the
 * running totals from item to item, and starts at the depth bodyDepth gives. In DA84 the header's
 * total is a placeholder, located with billTotalOffset and overwritten at equal width with
 * billTotalText.
 */
#include "common/norm/gaebxml_writer.h"

#include <cmath>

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
    // The content goes in as it stands, so a caller must escape free text first.
    return at(depth, "<" + std::string(name) + ">" + std::string(content) + "</" + std::string(name) + ">" +
                           std::string(after));
  }
};

// Cuts before escaping: the limit then counts the characters of the text itself, and an entity
// such as the one for "&" is not split at the cut.
std::string fitted(std::string_view text, std::size_t length) {
  return gaeb::xmlEscaped(left(text, static_cast<long>(length)));
}

// Only the name comes from the data; street, postcode and city are written with a fixed text.
void address(Lines& lines, std::string_view party, const std::string& name) {
  lines.at(2, "<" + std::string(party) + ">");
  lines.at(3, "<Address>");
  lines.element(4, "Name1", fitted(name, kAddressNameLength));
  lines.element(4, "Street", "k.A.", " ").element(4, "PCode", "k.A.").element(4, "City", "k.A.", " ");
  lines.at(3, "</Address>");
  lines.at(2, "</" + std::string(party) + ">").gap();
}

// One level of the outline numbering. An empty label leaves its element out, as for the item
// level.
void breakdown(Lines& lines, int depth, std::string_view type, std::string_view label, const std::string& length) {
  lines.at(depth, "<BoQBkdn>");
  lines.element(depth + 1, "Type", type);
  if (!label.empty()) lines.element(depth + 1, "LblBoQBkdn", label);
  lines.element(depth + 1, "Length", length).element(depth + 1, "Num", "Yes");
  lines.at(depth, "</BoQBkdn>").gap();
}

// headerLines and bodyDepth both start from this depth, which keeps the items' indentation in step
// with the header.
int billDepth(const gaeb::GaebHeader& header) { return header.projectDescription.empty() ? 2 : 3; }

// The date has a separator between its parts, and substr counts from 1: "24.12.2025" gives
// "2025-12-24". The separators themselves are not checked.
std::string isoDate(const std::string& ddmmyyyy) {
  return substr(ddmmyyyy, 7, 4) + "-" + substr(ddmmyyyy, 4, 2) + "-" + substr(ddmmyyyy, 1, 2);
}

// Writes the depth behind the tag as an XML comment, which does not change the element's content.
std::string commented(std::string_view tag, int depth) { return std::string(tag) + "<!--" + std::to_string(depth) + "-->"; }

// The caller supplies an ID not used before; itemBytes counts them up through Nesting.
std::string startTag(std::string_view name, std::uint32_t id, std::string_view part) {
  return "<" + std::string(name) + " ID=\"id" + std::to_string(id) + "\" RNoPart=\"" + gaeb::xmlEscaped(part) + "\">";
}

std::string totals(double total) { return "<Totals><Total>" + gaeb::KOMMA2PUNKT(total) + "</Total></Totals>"; }

// Closes a category whose body is open at depth + 1: its body, in DA84 its totals, the category.
void closeCategory(Lines& lines, int& depth, int phase, double total) {
  // depth is the caller's own counter and drops by two, one for the body and one for the category:
  // 8 on entry is 6 afterwards. A second call can therefore close the chapter right after its
  // group.
  lines.at(--depth, "</BoQBody>").gap();
  if (phase == 84) lines.at(depth, totals(total));
  lines.at(--depth, "</BoQCtgy>").gap();
}

// The category's label and its totals exclude each other: DA84 gets no label here and its totals
// in closeCategory.
void openCategory(Lines& lines, int depth, int phase, std::uint32_t id, std::string_view part, std::string_view name) {
  lines.at(depth, startTag("BoQCtgy", id, part));
  if (phase != 84) lines.at(depth, "<LblTx><p><span>" + gaeb::xmlEscaped(name) + "</span></p></LblTx>").gap();
}

// The text markup of text at depth, closed by CR LF.
void markup(Lines& lines, std::string_view text, int depth, bool suppressBlanks) {
  lines.raw(gaeb::CRLF2LABELTXT(text, depth, suppressBlanks) + "\r\n");
}

// Prices, their parts and the time appear only in DA84 and DA86; other phases carry quantity and
// unit alone. Of the texts written here only the unit is escaped, so the number fields must arrive
// ready for XML.
void values(Lines& lines, const Item& item, int depth) {
  if (item.phase == 86) lines.element(depth, "UPBkdn", "Yes");
  if (item.phase == 84) lines.gap();
  lines.element(depth, "Qty", item.quantity).element(depth, "QU", gaeb::xmlEscaped(item.unit));
  if (item.phase == 84 || item.phase == 86) {
    lines.element(depth, "UP", item.unitPrice).element(depth, "UPComp1", item.materialPart);
    lines.element(depth, "UPComp2", item.wagePart).element(depth, "IT", item.total);
    lines.element(depth, "TimeQu", item.time);
  }
  lines.gap();
}

void texts(Lines& lines, const Item& item, int depth, bool suppressBlanks) {
  lines.at(depth, "<DetailTxt>");
  // DA84 carries the long text as the bidder's complement and ends there, without an outline text.
  if (item.phase == 84) {
    lines.at(depth + 1, "<TextComplement Kind=\"Bidder\" MarkLbl=\"0\">").at(depth + 2, "<ComplBody>");
    markup(lines, item.longText, depth + 3, suppressBlanks);
    lines.at(depth + 2, "</ComplBody>").at(depth + 1, "</TextComplement>");
    lines.at(depth, "</DetailTxt>").gap();
    return;
  }
  lines.at(depth + 1, "<Text>");
  markup(lines, item.longText, depth + 2, suppressBlanks);
  lines.at(depth + 1, "</Text>").at(depth, "</DetailTxt>").gap();
  lines.at(depth, "<OutlineText>").at(depth + 1, "<OutlTxt>").at(depth + 2, "<TextOutlTxt>");
  markup(lines, item.shortText, depth + 3, suppressBlanks);
  lines.at(depth + 2, "</TextOutlTxt>").at(depth + 1, "</OutlTxt>").at(depth, "</OutlineText>").gap();
}

}  // namespace

// Without a project description the bill stands at 2, its information element at 3 and the body at
// 4, or at 5 in DA84. The first item's Nesting must start with this value.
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
  // DA84 leaves the currency out of the project information; the award information below names it
  // in every phase.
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
  // DA84's award has no additional text.
  if (!da84 && !header.projectDescription.empty()) {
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
    // Placeholder for the sum, which is not known yet. It has the full fixed width, so the later
    // overwrite moves no byte behind it.
    lines.element(b + 3, "Total", *billTotalText(0.0));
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

// Takes text that is already escaped: the "&" of a character reference written here must not be
// escaped again. It must run once only, since its result is no longer UTF-8.
std::string fileBytes(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    std::size_t ascii = pos;
    while (ascii < text.size() && static_cast<unsigned char>(text[ascii]) < 0x80) ++ascii;
    // Runs of ASCII are copied in one piece; only the other characters are decoded singly.
    bytes.append(text, pos, ascii - pos);
    if (ascii == text.size()) break;
    pos = ascii;
    // decodeUtf8 moves pos past the character, which is what carries the loop forward.
    const char32_t cp = platform::decodeUtf8(text, pos);
    // Code points up to 0xFF equal their ISO-8859-1 byte: "ü" (U+00FC) becomes the byte FC, while
    // "€" (U+20AC) becomes "&#8364;".
    if (cp <= 0xFF) {
      bytes += static_cast<char>(cp);
    } else {
      bytes += "&#" + std::to_string(static_cast<std::uint32_t>(cp)) + ";";
    }
  }
  return bytes;
}

std::optional<std::string> billTotalText(double total) {
  // The sign is kept apart from the digits so that the zeros can go between them: -385.88 becomes
  // "-00000000385.88".
  const std::string digits = gaeb::KOMMA2PUNKT(std::abs(total));
  // A negative amount whose digits come out like those of zero gets no minus sign, so a tiny
  // remainder does not read as a negative total.
  const std::string sign = total < 0 && digits != gaeb::KOMMA2PUNKT(0.0) ? "-" : "";
  if (sign.size() + digits.size() > kBillTotalWidth) return std::nullopt;
  return sign + std::string(kBillTotalWidth - sign.size() - digits.size(), '0') + digits;
}

// Needs the header after fileBytes: an umlaut takes two bytes in UTF-8 but one in the file, so an
// offset found in the UTF-8 text could be too large.
std::optional<std::size_t> billTotalOffset(std::string_view headerBytes) {
  constexpr std::string_view kTag = "<Total>";
  // The closing bracket in the tag keeps the search from stopping at the enclosing Totals element.
  const std::size_t at = headerBytes.find(kTag);
  if (at == std::string_view::npos) return std::nullopt;
  return at + kTag.size();
}

std::string itemBytes(const Item& item, Nesting& nesting, bool suppressBlanks) {
  Lines lines(suppressBlanks);
  // Example for a body at 4: the first item opens the chapter at 5, its body at 6, the group at 7,
  // its body at 8 and the list at 9, and stands at 10 itself. The IDs run chapter 2, group 3, item
  // 4.
  int d = nesting.depth;
  std::uint32_t n = nesting.lastId;
  const bool newArea = item.newChapter || item.newGroup;
  // The old areas are closed before new ones open, and the group before its chapter. From a list
  // at 9 a new group brings d down to 6 and a new chapter to 4, so the next category opens at 7 or
  // 5 again.
  if (item.previous && newArea) {
    --d;
    lines.at(d, commented("</Itemlist>", d)).gap();
    closeCategory(lines, d, item.phase, nesting.groupTotal);
    // Reset only after closeCategory has written the sum; this item's value is added at the end
    // and counts for the new group.
    nesting.groupTotal = 0;
    if (item.newChapter) {
      closeCategory(lines, d, item.phase, nesting.chapterTotal);
      nesting.chapterTotal = 0;
    }
  }
  if (item.newChapter) openCategory(lines, ++d, item.phase, ++n, item.chapterPart, item.chapterName);
  if (item.newGroup) {
    // A group in a new chapter first needs the chapter's body opened; otherwise that body is still
    // open from the previous group.
    if (item.newChapter) {
      ++d;
      lines.at(d, commented("<BoQBody>", d));
    } else {
      lines.gap();
      lines.gap();
    }
    openCategory(lines, ++d, item.phase, ++n, item.groupPart, item.groupName);
  }
  if (newArea) {
    ++d;
    lines.at(d, commented("<BoQBody>", d)).gap();
    ++d;
    lines.at(d, commented("<Itemlist>", d)).gap();
  }

  const int i = ++d;
  lines.at(i, startTag("Item", ++n, item.itemPart));
  values(lines, item, i + 1);
  lines.at(i + 1, "<Description>").gap();
  if (!item.standardNumber.empty()) lines.element(i + 2, "StLNo", item.standardNumber);
  lines.at(i + 2, "<CompleteText>").gap();
  texts(lines, item, i + 3, suppressBlanks);
  lines.at(i + 2, "</CompleteText>").gap();
  lines.at(i + 1, "</Description>").gap();
  lines.at(i, "</Item>").gap();

  // Back to the depth of the open list, so the next item in the same group gets the same
  // indentation.
  nesting.depth = i - 1;
  nesting.lastId = n;
  // Summed in every phase, though only DA84 writes the totals.
  nesting.groupTotal += item.totalValue;
  nesting.chapterTotal += item.totalValue;
  return fileBytes(lines.text());
}

std::string closingBytes(int phase, const Nesting& nesting, bool itemsWritten, bool suppressBlanks) {
  Lines lines(suppressBlanks);
  if (itemsWritten) {
    lines.at(4, "</Itemlist>").gap();
    // Innermost first: the group's total, then the chapter's. nesting must be the state left by
    // the last item, as these two categories were not closed by itemBytes.
    for (double total : {nesting.groupTotal, nesting.chapterTotal}) {
      lines.at(3, "</BoQBody>").gap();
      if (phase == 84) lines.at(3, totals(total));
      lines.at(3, "</BoQCtgy>").gap();
    }
  }
  lines.at(3, "</BoQBody>").gap();
  lines.at(2, "</BoQ>").gap();
  lines.at(1, "</Award>").gap();
  lines.at(0, "</GAEB>");
  return fileBytes(lines.text());
}

}  // namespace common::norm::gaebxml
