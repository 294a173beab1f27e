/*
 * Turns catalogue positions and articles into lists of finished record lines, nearly all assembled
 * by dataRecord. A position passes through positionRecords, which takes its T lines from
 * longTextLines, its A texts from shortTexts and its Z lines from rawMaterialRecord. For articles,
 * articleNumber comes first, since its result supplies the number and group fields that
 * articleRecords writes. The dotless key from textKey ties a position's T records to its A record.
 * No state is kept between calls, so the caller carries number, minutes and raw material from one
 * function to the next.
 */
#include "common/norm/datanorm4_records.h"

#include "common/norm/catalogue_rows.h"
#include "common/domain/text_markup.h"
#include "common/domain/units.h"
#include "common/norm/datanorm_writer.h"
#include "common/norm/norm_text.h"
#include "common/strings/number_helpers.h"
#include "common/strings/number_text.h"
#include "common/strings/string_utils.h"
#include "common/strings/text.h"

namespace common::norm::datanorm::v4 {

namespace {

constexpr std::size_t kShortTextWidth = 40;
constexpr std::size_t kTextLineWidth = 40;
constexpr std::string_view kNew = "N";
constexpr std::string_view kChange = "A";
constexpr std::string_view kTimeLabel = "ARBEIT-1";
constexpr std::string_view kRawMaterialKind = "4";
constexpr std::string_view kRawMaterialQuantity = "10";
// First digits of the text code that write the long text.
constexpr std::string_view kLongTextCodes = "1346";

std::string unitText(std::string_view code) { return EXMENGENEINHEIT(code, false, UnitCodes::Converter); }

// The short text as the A record carries it: CR dropped, LF a blank, trimmed.
std::string shortTextOf(std::string_view memo) { return alltrim(strtran(strtran(memo, "\r", ""), "\n", " ")); }

struct ShortTexts {
  std::string indicator, first, second;
};

// The indicator is the first digit of the text code plus a digit for the form of the short text:
// the code's own second digit if it has two characters, else "1" for a text that fits one field
// and "0" for a longer one. The info text used as a substitute gets "1" whatever the code says.
ShortTexts shortTexts(const Position& position, const PositionOptions& options) {
  const std::string code = options.textCode.empty() ? "1" : options.textCode;
  const std::string d1 = left(code, 1);
  const std::string d2 = len(code) == 2 ? substr(code, 2, 1) : std::string();
  const std::string text = shortTextOf(position.shortText);
  if (options.infoAsShortText || text.empty()) return {d1 + "1", textField(alltrim(position.info)), {}};
  if (len(text) <= kShortTextWidth) return {d1 + (d2.empty() ? "1" : d2), textField(text), {}};
  const std::string cut = left(text, 2 * kShortTextWidth);
  // With word break the first part may be shorter than 40, and the second starts right behind it.
  // If the split falls at 35, the second field takes characters 36 to 75 and the last 5 of the 80
  // are dropped.
  const long split = static_cast<long>(options.wordBreak ? len(TRENNESTRING(cut, kShortTextWidth)) : kShortTextWidth);
  ShortTexts texts{d1 + (d2.empty() ? "0" : d2), textField(left(cut, split)), {}};
  if (right(code, 1) == "0") texts.second = textField(substr(cut, split + 1, kShortTextWidth));
  return texts;
}

// A slot counts as soon as its kind is not blank, the same test that decides on its Z record, so
// the B record and the Z records agree.
bool hasRawMaterial(const Position& position) {
  for (const PositionRawMaterial& slot : position.rawMaterials) {
    if (!alltrim(slot.kind).empty()) return true;
  }
  return false;
}

// The position's GTIN: the text key, with "9" before it for numbers of 8 characters, and its check digit.
std::string positionGtin(std::string_view key, std::size_t catalogueNumberLength) {
  return PRUEFZIFFER(catalogueNumberLength == 8 ? "9" + std::string(key) : std::string(key));
}

// The basis of a raw-material kind: copper quotation row 1, aluminium row 2, another kind the row of its
// own kind; "0" without one.
std::string quotationBasis(std::string_view kind, const std::array<RawMaterialBasis, 4>& quotations) {
  // Copper and aluminium go by the place of the row, whatever kind that row names, so the order of
  // the quotations matters. The other kinds are matched by name, and a blank kind must not match a
  // blank row.
  const std::string trimmed = alltrim(kind);
  std::string basis;
  if (trimmed == "CU") {
    basis = quotations[0].basis;
  } else if (trimmed == "AL") {
    basis = quotations[1].basis;
  } else {
    for (const RawMaterialBasis& row : quotations) {
      if (!trimmed.empty() && alltrim(row.kind) == trimmed) {
        basis = row.basis;
        break;
      }
    }
  }
  return wholeNumber(val(basis));
}

// DATANORM_CUGEW_FAKTOR splits the one stored weight into a value and a factor, which fill fields
// 9 and 10 together.
std::string rawMaterialRecord(std::string_view code, std::string_view number, std::size_t slot,
                              std::string_view symbol, std::string_view basis, std::string_view weight) {
  const CuWeight w = DATANORM_CUGEW_FAKTOR(weight);
  return dataRecord({"Z", std::string(code), std::string(number), std::to_string(slot), std::string(kRawMaterialKind),
                     std::string(symbol), std::string(basis), std::string(kRawMaterialQuantity), w.value, w.factor});
}

bool ownData(std::string_view supplier) {
  const std::string trimmed = alltrim(supplier);
  return trimmed == "RIRE" || trimmed == "DXL";
}

}  // namespace

// "01.02.10" becomes "010210".
std::string textKey(std::string_view positionNumber) { return strtran(alltrim(positionNumber), ".", ""); }

std::vector<std::string> longTextLines(std::string_view preText, std::string_view longText, bool hints) {
  const std::string body = alltrim(longText);
  std::string text(preText);
  // The blank line is put in before DELTAGS runs, so hint blocks are handled on the joined text.
  if (!text.empty() && !body.empty()) text += "\r\n\r\n";
  // A line break at the end (a hint block removed after it, say) would only add an empty line.
  text = CHARDELRIGHT("\r\n", DELTAGS(text + body, hints, HintPrefix::EveryBlock));
  if (text.empty()) return {};
  std::vector<std::string> lines = wrappedLines(text, kTextLineWidth, " ");
  // Masking after the wrapping keeps the line widths, as one character replaces one.
  for (std::string& line : lines) line = textField(line);
  return lines;
}

PositionRecords positionRecords(const Position& position, const PositionOptions& options) {
  PositionRecords out;
  const std::string number = alltrim(position.number);
  const std::string key = textKey(number);
  const std::string code = options.textCode.empty() ? "1" : options.textCode;
  // An empty text code has become "1" above, so code[0] exists.
  if (kLongTextCodes.find(code[0]) != std::string_view::npos) {
    const std::vector<std::string> lines = longTextLines(position.preText, position.longText, options.hints);
    // Each T record carries two consecutive lines with their numbers counted from 1. Three lines
    // give a record with 1 and 2 and a second with 3, whose other number and text stay empty.
    for (std::size_t i = 0; i < lines.size(); i += 2) {
      const bool pair = i + 1 < lines.size();
      out.texts.push_back(dataRecord({"T", std::string(kNew), key, "", std::to_string(i + 1), "", lines[i],
                                      pair ? std::to_string(i + 2) : "", "", pair ? lines[i + 1] : ""}));
    }
  }

  const ShortTexts texts = shortTexts(position, options);
  // The material is multiplied by 100 to reach hundredths, so 12.5 is written as 1250. The
  // price-unit code "0" means per 1.
  out.records.push_back(dataRecord({"A", std::string(kNew), number, texts.indicator, texts.first, texts.second,
                                    options.priceFromBill ? "1" : "2", "0", unitText(position.unit),
                                    wholeNumber(position.material, 100), "", "", key}));

  const bool raw = hasRawMaterial(position);
  // Fields 7 to 9 of the B record hold "0" without raw material and stay empty with it, because
  // the Z records then carry the metal data.
  const std::string noRaw = raw ? "" : "0";
  out.records.push_back(dataRecord({"B", std::string(kNew), number, "", "", "", noRaw, noRaw, noRaw,
                                    positionGtin(key, options.catalogueNumberLength), "", "",
                                    val(position.wageGroup) > 0 ? position.wageGroup : "", "", "", ""}));

  for (std::size_t i = 0; i < position.rawMaterials.size(); ++i) {
    const PositionRawMaterial& slot = position.rawMaterials[i];
    if (alltrim(slot.kind).empty()) continue;
    // The slot number is the place in the array, not a running count: kinds in slots 1 and 3 give
    // Z records numbered 1 and 3.
    out.records.push_back(rawMaterialRecord(kNew, number, i + 1, slot.kind, quotationBasis(slot.kind, options.quotations),
                                            slot.weight));
  }

  out.records.push_back(dataRecord({"C", std::string(kNew), std::string(kTimeLabel), number, "2", "2",
                                    wholeNumber(position.minutes, 10)}));
  return out;
}

// For own data the group digits are cut from the reference by position, so "1234" gives main group
// "2" and group "234". Any other supplier keeps the trimmed link number and has empty groups.
ArticleNumber articleNumber(std::string_view supplier, std::string_view reference, std::string_view linkNumber,
                            std::string_view chosenSupplier, bool qorPrefix) {
  const std::string prefix = qorPrefix && supplier != chosenSupplier ? "QOR" : "";
  if (!ownData(supplier)) return {prefix + alltrim(linkNumber), {}, {}};
  return {prefix + ownArticleNumber(reference, linkNumber), substr(reference, 2, 1), substr(reference, 2, 3)};
}

std::string setRecord(std::string_view positionNumber, std::string_view info, int line, std::string_view article,
                      double quantity) {
  const std::string text = line == 1 ? textField(alltrim(info)) : std::string();
  return dataRecord({"J", std::string(kNew), alltrim(positionNumber), std::to_string(line), "1", left(text, 15),
                     left(text, 28), "1", std::string(article), wholeNumber(quantity, 1000)});
}

std::string timeRecord(std::string_view article, double minutes60, double minutes100, bool hundredMinutes) {
  return dataRecord({"C", std::string(kNew), std::string(kTimeLabel), std::string(article), "2",
                     hundredMinutes ? "1" : "2", wholeNumber(hundredMinutes ? minutes100 : minutes60, 10)});
}

std::vector<std::string> articleRecords(const Article& article, const std::optional<std::array<ArticleRawMaterial, 4>>& raw,
                                        const ArticleNumber& number, const ArticleOptions& options, double minutes60,
                                        double minutes100) {
  const std::string code(options.change ? kChange : kNew);
  std::vector<std::string> records;
  // The stored price unit counts from 1 and the record's code from 0, so "3" (per 100) is written
  // as "2". The price goes out without a factor, unlike a position's material.
  records.push_back(dataRecord({"A", code, number.number, "00", textField(alltrim(article.bz1)),
                                textField(alltrim(article.typ)), options.listPrice ? "1" : "2",
                                wholeNumber(val(article.priceUnit) - 1),
                                unitText(article.unit),
                                wholeNumber(val(options.listPrice ? article.listPrice : article.netPrice)), "",
                                number.mainGroup, ""}));
  const std::string noRaw = article.rawFlag == "1" ? "" : "0";
  const std::string ean = alltrim(article.ean);
  const std::string meta = alltrim(article.metaReference);
  // A GTIN of more than 13 characters is left out rather than cut. "QOR" stands before the meta
  // reference and is missing along with it.
  records.push_back(dataRecord({"B", code, number.number, "", alltrim(article.hsn), "", noRaw, noRaw, noRaw,
                                len(ean) <= 13 ? ean : "", "", number.group, "", rtrim(article.packing),
                                meta.empty() ? "" : "QOR", meta}));
  // The time record keeps the code "N" even when the other records carry "A" for a change.
  if (options.withTime) records.push_back(timeRecord(number.number, minutes60, minutes100, options.hundredMinutes));
  // Both conditions count: with the flag set but no raw-material record found, the B record leaves
  // its metal fields empty and no Z record follows.
  if (article.rawFlag == "1" && raw) {
    for (std::size_t j = 0; j < raw->size(); ++j) {
      const ArticleRawMaterial& slot = (*raw)[j];
      const std::string symbol = ROH_TXT(slot.kind, RawMaterialCodes::Converter);
      if (symbol.empty()) continue;
      records.push_back(rawMaterialRecord(code, number.number, j + 1, symbol, wholeNumber(val(slot.base)), slot.weight));
    }
  }
  return records;
}

}  // namespace common::norm::datanorm::v4
