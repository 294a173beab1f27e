// The whole text of a catalogue position as the whole-text viewer shows it: number, short text, pre-text,
// position text and, on request, the evaluated bill of material and the hint texts of the pre-text family.
// Lines end in CR LF. Pure functions; any thread.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace common {

// One evaluated bill-of-material row (P_TEMP.DBF) as the whole text lists it.
struct WholeTextBillRow {
  double quantity = 0;        // M_MENGE
  std::string articleNumber;  // C_ART_NUM as stored (blank-padded)
  std::string name;           // EL_BEZ
  std::string type;           // EL_TYP
};

// What the text is built from: the fields as read, the texts after the pre-text and markup rules.
struct WholeTextParts {
  std::string number;        // LPOSNR
  std::string shortText;     // KNOTIZ
  std::string preText;       // VORTEXTSUCHE in hint mode
  std::string positionText;  // DELTAGS(PNOTIZ, hint flag)
  std::vector<WholeTextBillRow> bill;
  std::string hints;  // VORTEXTHINWEISSUCHE in hint mode; read only when showHints and the bill has rows
};

// The viewer's four check boxes.
struct WholeTextOptions {
  bool joinTexts = false;      // pre-text and position text separated by one space, not a line break
  bool hideShortText = false;  // number and pre-text on one line, without the short text
  bool showBill = false;       // the block "Stückliste bestehend aus:" when the bill has rows
  bool showHints = false;      // the block "Zusätzlicher Hinweistext:" when the bill has rows
};

// The caption of the viewer: " Leistung-Pos. > " and the number without trailing blanks.
std::string wholeTextCaption(std::string_view number);

// One line of the bill block: quantity in 8 characters with 2 decimals, the article number in 13 (cut or
// padded), name and type trimmed, each followed by one blank, then CR LF.
std::string wholeTextBillLine(const WholeTextBillRow& row);

// The whole text. Every text is taken without trailing blanks; the result ends in CR LF unless the hint
// block closes it with "<".
std::string wholeText(const WholeTextParts& parts, const WholeTextOptions& options);

}  // namespace common
