/*
 * Streams the articles of a pool into a LineOutput, row by row: rows are filtered, looked up, and
 * written as identity, description, optional texts, prices and raw material, in that order. A
 * refused line travels back as false through every level and ends the run, while a cancel ends it
 * with true. The record kinds met on the way are collected in articleKinds, which the header
 * record also takes, so a header naming "Z" can be built only after the articles.
 */
#include "common/norm/eldanorm2000_writer.h"

#include "common/domain/text_markup.h"
#include "common/norm/eldanorm2000_format.h"
#include "common/norm/norm2000_builder.h"
#include "common/norm/norm2000_text.h"
#include "common/norm/norm_file_writer.h"
#include "common/norm/zvehnorm2000_format.h"
#include "common/norm/zvehnorm2000_writer.h"
#include "common/strings/number_text.h"
#include "common/strings/string_utils.h"
#include "common/strings/text.h"

namespace common::norm::eldanorm2000 {

// Entry numbers are not field numbers: entry 6 is left out, so entry 7 lands in field 6, and entry
// 14 comes last, in field 15.
std::string headerRecord(const NormHeader& header, std::string_view version, std::string_view articleKinds) {
  return zvehnorm2000::joinedRecord({"V", left(version, 4) + "A", zvehnorm2000::yearFirstDate(header.creationDate),
                                     padr(alltrim(articleKinds), 10), header.entry(5), header.entry(7),
                                     header.entry(8), header.entry(9), header.entry(10), header.entry(11),
                                     header.entry(12), header.entry(13), header.entry(15), header.entry(16),
                                     header.entry(14)});
}

namespace {

// A text field of the description record, without trailing blanks.
std::string textField(std::string_view text) { return zvehnorm2000::fieldText(rtrim(text)); }

// Emptiness is tested after the trimming, so a text of blanks also becomes "-".
std::string orDash(std::string_view text) {
  const std::string field = textField(text);
  return field.empty() ? std::string(texts::kEmptyText) : field;
}

std::string wholeNumber(std::string_view text) { return numberText(val(text), 0); }

// A link or information text: without its closing CR LF and its blanks.
std::string withoutClosingBreak(std::string text) {
  // One break is removed, and only then the blanks that stood before it.
  if (text.ends_with(kLineEnd)) text = rtrim(text.substr(0, text.size() - kLineEnd.size()));
  return text;
}

// Prices are stored in hundredths, so 1234 is written as the amount 12.34. Only the flag "0" is
// replaced, by "4" for a net and "1" for a list price; other flags pass unchanged.
std::string priceLine(std::string_view flag, std::string_view unsetFlag, std::string_view price,
                      const std::string& currency, const Date& date, std::string_view unit) {
  return "P;" + std::string(flag == price::kUnsetFlag ? unsetFlag : flag) + ";" + numberText(val(price) / 100, 2) +
         ";" + currency + ";" + date.compact() + ";" + std::string(unit) + std::string(kLineEnd);
}

// The builder gets a way to flush out while it is working. An empty line from INPUT is skipped and
// is no failure; only a refused write ends the loop with false.
bool writeTexts(Context& owner, std::string_view text, const std::filesystem::path& log, LineOutput& out) {
  RIRE_ELDA_2000 builder(owner, [&out] { return out.flush(); });
  for (FieldList fields : TEXT2000(text, true, zvehnorm2000::text::kWrittenArticle, true, true)) {
    const std::string line = builder.INPUT(fields, log, kNormZvehnorm);
    if (!line.empty() && !out.write(line, true)) return false;
  }
  return true;
}

bool writeArticle(Context& owner, const Article& a, const zvehnorm2000::PoolRow& row, const ArticleOptions& options,
                  std::string& articleKinds, LineOutput& out) {
  // Only rows of a supplier other than the chosen one get the prefix: "4711" becomes "QOR4711".
  const std::string prefix = options.qorPrefix && row.supplier != options.supplier ? "QOR" : "";
  if (!out.write("I;S;" + rtrim(a.EAN) + ";" + rtrim(a.HSN) + ";" + prefix + rtrim(a.GHN) + std::string(kLineEnd), false)) {
    return false;
  }

  // Blanks go first, so that a code stored padded, such as "DXL ", still compares equal.
  const std::string supplier = CHARREM(" ", a.GH_KZ);
  const std::string tail = supplier == "RIRE" || supplier == "DXL" ? ";;;;" + left(a.GHN, 3) : "";
  // The run of empty fields after the unit puts the weight in field 13, where kWeight expects it.
  // A weight of 0 leaves that field empty.
  const std::string description = "H;" + textField(a.BZ1) + ";" + orDash(a.BZ2) + ";" + orDash(a.TYP) + ";" +
                                  textField(a.HNAME) + ";" + textField(a.HKUERZ) + ";" + wholeNumber(a.VMG) + ";" +
                                  textField(a.MGE) + ";" + ";;;;" + (val(a.GEW) != 0 ? wholeNumber(a.GEW) : "") +
                                  ";" + tail;
  // Separators left at the right end by empty fields come off before CR LF is added, which would
  // otherwise hide them.
  if (!out.write(CHARDELRIGHT(";", description) + std::string(kLineEnd), true)) return false;

  if (options.link) {
    std::string url = alltrim(a.URL);
    // HTML entities such as "&amp;" end in ";", so an address without one needs no conversion.
    if (url.find(';') != std::string::npos) url = HTML2ANSI(url);
    if (!url.empty() && !writeTexts(owner, withoutClosingBreak(url), options.log, out)) return false;
  }
  if (options.extraInfo) {
    std::string info = alltrim(a.INFOLANG);
    // A single "<", as in "< 5 A", is not taken for markup; a "</" has to be there too.
    if (info.find(';') != std::string::npos || info.find("&#") != std::string::npos ||
        (info.find('<') != std::string::npos && info.find("</") != std::string::npos)) {
      info = HTML2ANSI(info);
    }
    if (!info.empty() && !writeTexts(owner, withoutClosingBreak(info), options.log, out)) return false;
  }

  const std::string currency = alltrim(a.WAEHRUNG).empty() ? std::string(price::kDefaultCurrency) : a.WAEHRUNG;
  // Net and list price each have their own date and fall back to DAT when it is empty.
  const std::string net = priceLine(a.PKZ, price::kNetPrice, a.PRS, currency, a.PFLEGEEP.empty() ? a.DAT : a.PFLEGEEP, a.PEH);
  const std::string list =
      priceLine(a.LPKZ, price::kListPrice, a.LPRS, currency, a.PFLEGELP.empty() ? a.DAT : a.PFLEGELP, a.PEH);
  // bothPrices wins over listPrice, and the net price then comes first.
  if (options.bothPrices) {
    if (!out.write(net, false) || !out.write(list, false)) return false;
  } else if (!out.write(options.listPrice ? list : net, false)) {
    return false;
  }

  if (a.RKZ == "1" && a.raw) {
    for (const ArticleRawSlot& slot : *a.raw) {
      if (val(slot.kind) <= 0) continue;
      // Fields 5 and 6 stay empty, which brings the basis to field 7 and the weight to field 8.
      const std::string line = "Z;" + slot.kind + ";" + std::string(raw::kAmount) + ";" + std::string(raw::kOnBasis) +
                               ";;;" + wholeNumber(slot.basis) + ";" + wholeNumber(slot.weight) + std::string(kLineEnd);
      if (!out.write(line, false)) return false;
    }
    if (articleKinds.find(kRawMaterial) == std::string::npos) articleKinds += kRawMaterial;
  }
  return true;
}

}  // namespace

bool writeArticles(Context& owner, const std::vector<zvehnorm2000::PoolRow>& pool, const ArticleOptions& options,
                   const ArticleLookup& lookup, std::string& articleKinds, LineOutput& out) {
  owner.progress().setText("ELDANORM-Dateierzeugung läuft, bitte warten");
  owner.progress().setText(std::to_string(pool.size()));
  for (std::size_t i = 0; i < pool.size(); ++i) {
    const zvehnorm2000::PoolRow& row = pool[i];
    // A cancelled run returns true like a finished one, so a caller who needs the difference has
    // to look at owner.cancel.
    if (owner.cancel) return true;
    // With onlyChosen and onlyOthers both set, every row is left out.
    if (options.onlyChosen && row.supplier != options.supplier) continue;
    if (options.onlyOthers && row.supplier == options.supplier) continue;
    if (alltrim(row.linkNumber).empty()) continue;
    owner.progress().setText(std::to_string(i + 1) + "  " + rtrim(row.linkNumber));
    // Lines of earlier articles go out before the next lookup. No flush follows the last article,
    // so its lines may still be in out on return.
    if (!out.flush()) return false;
    const std::optional<Article> article = lookup(row);
    // An article that is not found is passed over, and the run goes on.
    if (article && !writeArticle(owner, *article, row, options, articleKinds, out)) return false;
  }
  return true;
}

}  // namespace common::norm::eldanorm2000
