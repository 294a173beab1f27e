/*
 * Builds the viewer's text front to back in one growing string. wholeText trims each part, joins
 * the two long texts behind the number, then appends the bill through wholeTextBillLine and last
 * the hints. Each optional block opens with its own CR LF, which shows as an empty line because
 * the text before it is already closed by one.
 */
#include "common/domain/whole_text.h"

#include "common/strings/number_text.h"
#include "common/strings/text.h"

namespace common {
namespace {

constexpr std::string_view kCrLf = "\r\n";

bool endsWithCrLf(std::string_view text) { return text.size() >= 2 && text.substr(text.size() - 2) == kCrLf; }

}  // namespace

std::string wholeTextCaption(std::string_view number) { return " Leistung-Pos. > " + rtrim(number); }

std::string wholeTextBillLine(const WholeTextBillRow& row) {
  return str(row.quantity, 8, 2) + " " + padr(row.articleNumber, 13) + " " + alltrim(row.name) + " " +
         alltrim(row.type) + " " + std::string(kCrLf);
}

std::string wholeText(const WholeTextParts& parts, const WholeTextOptions& options) {
  const std::string preText = rtrim(parts.preText);
  const std::string positionText = rtrim(parts.positionText);

  std::string text = rtrim(parts.number);
  if (options.hideShortText) {
    text += " ";
  } else {
    text += " [ " + rtrim(parts.shortText) + " ]" + std::string(kCrLf);
  }
  text += preText;
  // Both texts must be there, so a position without pre-text gets no stray blank or line break.
  if (!preText.empty() && !positionText.empty()) text += options.joinTexts ? " " : kCrLf;
  text += positionText;
  // With both texts empty the short-text line has already ended in CR LF; a second would leave an
  // empty line.
  if (!endsWithCrLf(text)) text += kCrLf;

  if (parts.bill.empty()) return text;
  if (options.showBill) {
    text += kCrLf;
    text += "Stückliste bestehend aus:";
    text += kCrLf;
    text += "   Menge Art.Nummer    Bezeichnung";
    text += kCrLf;
    for (const WholeTextBillRow& row : parts.bill) text += wholeTextBillLine(row);
  }
  if (options.showHints) {
    const std::string hints = rtrim(parts.hints);
    if (!hints.empty()) {
      text += kCrLf;
      text += "Zusätzlicher Hinweistext:";
      text += kCrLf;
      text += ">" + hints + "<";
    }
  }
  return text;
}

}  // namespace common
