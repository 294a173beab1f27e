/*
 * Turns positions and pool rows into semicolon-separated lines and hands them to a LineOutput,
 * giving up with false at the first refusal. Short records are put together here, while pre-text
 * and long text go through TEXT2000 and the record builder. PositionRun carries the last number
 * and pre-text from one position to the next and so decides on names and repeats; a run needs one
 * such object and its positions in file order.
 */
#include "common/norm/zvehnorm2000_writer.h"

#include "common/norm/catalogue_rows.h"
#include "common/norm/norm2000_builder.h"
#include "common/norm/norm2000_text.h"
#include "common/norm/norm_file_writer.h"
#include "common/norm/zvehnorm2000_format.h"
#include "common/strings/number_text.h"
#include "common/strings/string_utils.h"
#include "common/strings/text.h"

namespace common::norm::zvehnorm2000 {

std::string joinedRecord(const std::vector<std::string>& fields) {
  // Only the end of the line is stripped: the fields a, empty, b, empty give a;;b, so inner empty
  // fields keep later ones in their place.
  std::string line = rtrim(recordText(fields));
  while (!line.empty() && line.back() == ';') line.pop_back();
  return line + std::string(kLineEnd);
}

// Positions count from 1: 31122024 gives 2024, 12 and 31, joined as 20241231.
std::string yearFirstDate(std::string_view creationDate) {
  return substr(creationDate, 5, 4) + substr(creationDate, 3, 2) + substr(creationDate, 1, 2);
}

std::string headerRecord(const NormHeader& header, std::string_view version, std::string_view recordKinds) {
  return joinedRecord({"V", std::string(version), yearFirstDate(header.creationDate),
                       padr(alltrim(recordKinds), 10), "EUR", "RIRE-Preisbuchwerkzeug", "01",
                       std::to_string(header.issueYear()), header.entry(1), header.entry(7), header.entry(8),
                       header.entry(9), header.entry(10), header.entry(11), header.entry(12), header.entry(13),
                       header.entry(15), header.entry(16), header.entry(14)});
}

std::string fieldText(std::string_view text) { return strtran(text, ";", ","); }

std::string quotationRecord(int rawMaterial, std::string_view quotation) {
  return "N;" + padl(std::to_string(rawMaterial), 2, "0") + ";" + std::string(quotation) + "\r\n";
}

namespace {

struct RawCode {
  std::string_view symbol, code;
};
constexpr RawCode kRawCodes[] = {{"CU", "01"}, {"AL", "02"}, {"PB", "03"}, {"AG", "04"},
                                 {"MS", "05"}, {"XX", "05"}, {"AU", "06"}, {"PT", "07"}};

// The short number text of a field with two decimals, and of a text field.
std::string shortNumber(double value) { return R_NULL(numberText(value, 2)); }
std::string shortNumber(std::string_view text) { return R_NULL(alltrim(text)); }

void recordKind(PositionRun& run, char letter) {
  if (run.recordKinds.find(letter) == std::string::npos) run.recordKinds += letter;
}

// Copper and aluminium take quotation rows 1 and 2; the other kinds the row of their own kind.
std::string rawBasis(std::string_view code, const std::array<RawMaterialBasis, 4>& quotations) {
  if (code == "01") return quotations[0].basis;
  if (code == "02") return quotations[1].basis;
  // Kinds are compared as codes, so a slot MS also finds a quotation row XX, both being 05. The
  // first match wins; without one the basis is empty and the slot record is still written.
  for (const RawMaterialBasis& row : quotations) {
    if (rawMaterialCode(alltrim(row.kind)) == code) return row.basis;
  }
  return {};
}

std::string referenceLine(std::string_view reference, std::string_view rowSupplier, std::string_view linkKind,
                          std::string_view linkNumber, double minutes, double industrialMinutes,
                          const LinkOptions& options) {
  std::string link;
  // Supplier links ignore the stored link kind and use switch 3; QOR is added only when the row's
  // supplier differs from the chosen one. Otherwise stored kind 1 and number ABC give 1;ABC.
  if (options.supplierLinks) {
    const std::string prefix = options.qorPrefix && rowSupplier != options.supplier ? "QOR" : "";
    link = std::string(reference::kBySupplierNumber) + ";" + prefix +
           (ownSupplier(options.supplier) ? ownArticleNumber(reference, linkNumber) : rtrim(linkNumber));
  } else {
    link = std::string(linkKind) + ";" + rtrim(linkNumber);
  }
  // Switch and time follow the same flag and must change together, since the switch states the
  // unit of the time.
  const std::string_view timeSwitch = options.industrialMinutes ? reference::kMinutesOf100 : reference::kMinutesOf60;
  return "C;S;" + rtrim(reference) + ";" + link + ";" + std::string(timeSwitch) + ";" +
         shortNumber(options.industrialMinutes ? industrialMinutes : minutes) + std::string(kLineEnd);
}

bool writeTexts(RIRE_ELDA_2000& builder, const std::vector<FieldList>& records, const std::filesystem::path& log,
                LineOutput& out) {
  // A record for which the builder returns an empty line is left out and the next one follows.
  for (FieldList fields : records) {
    const std::string line = builder.INPUT(fields, log, kNormZvehnorm);
    if (!line.empty() && !out.write(line, true)) return false;
  }
  return true;
}

}  // namespace

std::string rawMaterialCode(std::string_view symbol) {
  for (const RawCode& raw : kRawCodes) {
    if (raw.symbol == symbol) return std::string(raw.code);
  }
  return {};
}

bool writePosition(Context& owner, const Position& position, const PositionOptions& options, PositionRun& run,
                   const GroupNames& names, LineOutput& out) {
  RIRE_ELDA_2000 builder(owner, [&out] { return out.flush(); });
  // Each width is one digit of the outline: 224 gives 2 for the chapter and 2 for the group. A
  // missing digit counts as 0; empty texts are then compared below and that name is not written.
  const long chapterWidth = options.outline.size() > 0 ? options.outline[0] - '0' : 0;
  const long groupWidth = options.outline.size() > 1 ? options.outline[1] - '0' : 0;
  const std::string number = alltrim(position.number);

  std::string line = "I;S;L;" + number + ";" + position.iln + ";" + position.running + ";" +
                     (alltrim(position.unit).empty() ? std::string("01") : position.unit);
  if (options.versionD) line += ";" + std::string(position::kWageGroupSwitch) + ";" + position.wageGroup;
  if (!out.write(line + std::string(kLineEnd), false)) return false;

  // The position has a single time, so the switch is fixed at 1; links.industrialMinutes affects
  // only the M and C records.
  line = "P;1;" + shortNumber(position.minutes) + ";" + numberText(position.material, 2) + ";" +
         shortNumber(position.base) + std::string(kLineEnd);
  if (!out.write(line, false)) return false;

  for (const RawSlot& slot : position.slots) {
    const std::string code = rawMaterialCode(alltrim(slot.kind));
    if (code.empty()) continue;
    line = "Z;" + code + ";" + (alltrim(slot.weight).empty() ? std::string("0") : shortNumber(slot.weight)) + ";" +
           rawBasis(code, options.quotations);
    if (options.versionC || options.versionD) line += ";" + shortNumber(slot.correction);
    if (!out.write(line + std::string(kLineEnd), true)) return false;
    recordKind(run, kRawMaterialSlot);
  }

  // A CR LF inside the text would end the record early; it goes without a blank in its place, so
  // lines ab and cd become abcd.
  const std::string info = strtran(alltrim(position.info), "\r\n", "");
  if (!info.empty()) {
    if (!out.write("S;" + fieldText(info) + std::string(kLineEnd), true)) return false;
    recordKind(run, kName);
  }
  if (left(number, chapterWidth) != left(run.lastNumber, chapterWidth)) {
    // The key is as long as a group's: for 01.02.0010 under outline 224 it is 01 and three blanks,
    // against 01.02 for the group.
    const auto name = names(left(number, chapterWidth) + std::string(static_cast<std::size_t>(groupWidth + 1), ' '));
    const std::string text = name ? alltrim(*name) : "Kapitel-Gruppe ohne Beschreibung";
    if (!out.write("S;" + fieldText(text) + ";" + std::string(name::kChapter) + std::string(kLineEnd), true)) return false;
    recordKind(run, kName);
  }
  // The group starts after the chapter and one separating character: with widths 2 and 2 it is
  // characters 4 and 5.
  if (substr(number, chapterWidth + 2, groupWidth) != substr(run.lastNumber, chapterWidth + 2, groupWidth)) {
    const auto name = names(left(number, chapterWidth + groupWidth + 1));
    const std::string text = name ? alltrim(*name) : "Kapitel-Untergruppe ohne Beschreibung";
    if (!out.write("S;" + fieldText(text) + ";" + std::string(name::kGroup) + std::string(kLineEnd), true)) return false;
    recordKind(run, kName);
  }
  // Set only after both comparisons, which need the previous position's number.
  run.lastNumber = number;

  std::string shortText = alltrim(position.shortText);
  if (!shortText.empty()) {
    // CR goes and LF becomes a blank, so a CR LF leaves one blank between words. The cut to the
    // text field's 245 comes last, when dropped CRs no longer count.
    shortText = left(fieldText(strtran(strtran(shortText, "\r", ""), "\n", " ")), 245);
    if (!out.write("T;0;" + shortText + ";0" + std::string(kLineEnd), true)) return false;
  }

  if (!position.preText.empty()) {
    // The repeat record carries no text and refers back to an earlier pre-text, so lastPreText
    // changes only after a full text was written successfully.
    if (options.noRepeats && position.preText == run.lastPreText) {
      if (!out.write("T;2;;0" + std::string(kLineEnd), true)) return false;
    } else {
      if (!writeTexts(builder,
                      TEXT2000(position.preText, !options.runningText, text::kWrittenPreText, true, options.hints),
                      options.log, out)) {
        return false;
      }
      run.lastPreText = position.preText;
    }
  }
  const std::string longText = alltrim(position.longText);
  if (!longText.empty() &&
      !writeTexts(builder, TEXT2000(longText, !options.runningText, text::kWrittenLong, true, options.hints),
                  options.log, out)) {
    return false;
  }

  if (!options.bill) return true;
  const LinkOptions& links = options.links;
  const std::string_view timeSwitch = links.industrialMinutes ? reference::kMinutesOf100 : reference::kMinutesOf60;
  for (const BillRow& row : position.bill) {
    line = "M;2;" + rtrim(row.reference) + ";" + numberText(row.quantity, 2) + ";" + std::string(timeSwitch) + ";" +
           shortNumber(links.industrialMinutes ? row.industrialMinutes : row.minutes) + std::string(kLineEnd);
    if (!out.write(line, true)) return false;
  }
  // A second pass puts the C records after all M records: two rows give M, M, C, C. Both kinds
  // carry the row's reference number, which ties them together.
  for (const BillRow& row : position.bill) {
    if (!out.write(referenceLine(row.reference, row.supplier, row.linkKind, row.linkNumber, row.minutes,
                                 row.industrialMinutes, links),
                   true)) {
      return false;
    }
  }
  return true;
}

// An empty pool writes nothing and succeeds; duplicate rows are written as they come.
bool writeReferences(const std::vector<PoolRow>& pool, const LinkOptions& options, LineOutput& out) {
  for (const PoolRow& row : pool) {
    if (!out.write(referenceLine(row.reference, row.supplier, row.linkKind, row.linkNumber, row.minutes,
                                 row.industrialMinutes, options),
                   true)) {
      return false;
    }
  }
  return true;
}

}  // namespace common::norm::zvehnorm2000
