// The DATANORM 4 and 5 branches of the wholesaler import.
#include <cmath>

#include "common/domain/units.h"
#include "common/import/run/header_checks.h"
#include "common/import/run/import_run.h"
#include "common/import/wholesaler/wholesaler_run.h"
#include "common/norm/datanorm_format.h"
#include "common/strings/number_text.h"
#include "common/strings/rounding.h"
#include "common/strings/string_utils.h"
#include "common/strings/text.h"
#include "platform/codepage.h"

namespace common::import {

namespace {

namespace af = article_field;
namespace rf = raw_field;
namespace dn = norm::datanorm;

std::string compact(const Date& date) { return date.empty() ? "" : date.compact(); }

// V_NULL_EX of value rounded to a whole number; below 10^15 written directly as the integer it is.
std::string wholeNumber(double value, bool keepZero = false) {
  const double whole = round(value, 0);
  // Written as a negated less-than so that a NaN also goes to V_NULL_EX; neither it nor a value
  // beyond the range of long long may reach the cast below.
  if (!(std::fabs(whole) < 1e15)) return V_NULL_EX(whole, keepZero);
  if (whole == 0) return keepZero ? "0" : "";
  return std::to_string(static_cast<long long>(whole));
}

// Copies KP_Z and KP_NR out of the article, so fillCommon must have filled them before. GH_KZ in
// the raw array and RKZ "1" are the two conditions under which SCHREIBNEUENACZSATZ appends the
// raw-material record.
void rawKey(WholesalerRun& w) {
  w.article.raw(rf::kGhKz) = w.supplier;
  w.article.raw(rf::kKpZ) = w.article.article(af::kKpZ);
  w.article.raw(rf::kKpNr) = w.article.article(af::kKpNr);
  w.article.article(af::kRkz) = "1";
}

// The three lookup steps (box 111: from step 1, else step 3 only; the GTIN steps only for a valid GTIN),
// then the duplicate test in the order of the step that found the article. True when the article is taken.
bool taken(WholesalerRun& w, const std::string& gtin, const std::string& number) {
  // With an invalid GTIN and box 111 off no step is left, and the article is not taken.
  for (int step = w.byVuzeCode ? 1 : 3; step <= 3; ++step) {
    if (step != 2 && !w.gtinValid) continue;
    const bool byGtin = step != 2;
    const std::string key = step == 1   ? w.vuzeCode + padr(gtin, 14)
                            : step == 2 ? w.vuzeCode + padr(number, 15)
                                        : w.link.baseSupplier + padr(gtin, 14);
    // The first hit decides: when notDuplicate refuses it, the later steps are not tried. The test
    // must follow directly, because it seeks in the order that lookup has just selected.
    if (w.lookup(byGtin ? "INEAN" : "INGHN", key)) return w.notDuplicate(key, "(lFound=True)");
    // lookup answers false for a failed table operation as well as for no hit; a run that has
    // ended must not go on to the next step.
    if (w.run.ended()) return false;
  }
  return false;
}

// Rows of the filling both versions share: identity, the price of kind and amount, the header's date and
// currency.
void fillCommon(WholesalerRun& w, const std::string& gtin, const std::string& manufacturerNumber,
                const std::string& number) {
  PendingArticle& a = w.article;
  // GH_KZ is what makes the article pending, so this may run only after taken has accepted it.
  a.article(af::kGhKz) = w.supplier;
  a.article(af::kEan) = gtin;
  a.article(af::kHsn) = manufacturerNumber;
  a.article(af::kGhn) = number;
  a.article(af::kPgr).clear();
  a.article(af::kErbs).clear();
  a.article(af::kHit) = "1";
  a.article(af::kKpZ) = w.supplier;
  // The test is for length zero, so a number of blanks counts as filled and is taken before the
  // next candidate.
  a.article(af::kKpNr) = !a.article(af::kGhn).empty()   ? a.article(af::kGhn)
                         : !a.article(af::kEan).empty() ? a.article(af::kEan)
                                                        : a.article(af::kHsn);
}

// A net price goes to PKZ and PRS, another kind to LPKZ and LPRS. A list price of "01250" gives
// LPRS "1250", and the fallback then adds PKZ "4" and PRS "0".
void fillPrice(WholesalerRun& w, const std::string& kind, const std::string& price, const std::string& discountGroup) {
  PendingArticle& a = w.article;
  if (kind == dn::kNetPrice) {
    a.article(af::kPkz) = "4";
    a.article(af::kPrs) = numberText(price);
  } else {
    a.article(af::kLpkz) = numberText(kind);
    a.article(af::kLprs) = numberText(price);
  }
  if (a.article(af::kPkz).empty()) {
    a.article(af::kPkz) = "4";
    a.article(af::kPrs) = "0";
  }
  a.article(af::kRgr) = alltrim(discountGroup);
  a.article(af::kWaehrung) = w.headerCurrency;
  a.article(af::kDat) = compact(Date::fromCompact(w.headerDate));
}

std::string packing(const std::string& value) {
  // A blank field comes back as "0" too, so blank, "0" and "000" all become a packing of "1",
  // while "0012" gives "12".
  const std::string quantity = numberTextKeepZero(value);
  return quantity == "0" ? "1" : quantity;
}

// A Z record of either version: the mandatory-count and weight-width lines, then, for the kind that is
// taken, copper or aluminium into the next slot (a repeated material does nothing). weight and basis give
// the slot's figures.
template <typename Figures>
void rawMaterial(WholesalerRun& w, std::string_view takenKind, Figures figures) {
  namespace f = dn::raw;
  const StringList& z = w.fields;
  // An article that was not taken still collects slots here, but its GH_KZ is empty, so it is not
  // pending and the next start drops them.
  if (!w.article.started()) return;  // before the first article
  const std::string& number = field(z, f::kNumber);
  const std::size_t mandatory = field(z, f::kKind) == "5" ? f::kMandatoryKind5 : f::kMandatory;
  // The count and width checks only log, and they stand before the kind test, so records of a kind
  // that is not imported are reported too.
  if (z.size() < mandatory) {
    w.host.SCHREIBPROT("Artikel:" + number + " * 10 Felder in Satzart Z sind Muss-Felder !es wurden aber nur " +
                       std::to_string(z.size()) + " Felder übergeben.");
  }
  const std::size_t width = len(field(z, f::kWeight));
  if (width > f::kWeightWidth) {
    w.host.SCHREIBPROT("Artikel:" + number + " * Feldlänge des Rohstoffgewichtes stimmt nicht !" +
                       "es wurden statt 6 in diesem Feld " + std::to_string(width) + " Zeichen übergeben.");
  }
  if (field(z, f::kKind) != takenKind) return;
  const std::string code = TXT_ROH(field(z, f::kMaterial));
  if ((code != "01" && code != "02") || code == w.lastRawCode) return;
  // Counted before the slot is tested: when the B record has already filled slot 1, the first Z
  // material is passed over and the next different one goes to slot 2.
  ++w.rawSlot;
  w.lastRawCode = code;
  PendingArticle& a = w.article;
  if (w.rawSlot > rf::kSlots || !a.raw(rf::slot(w.rawSlot, rf::kKind)).empty()) return;
  a.raw(rf::slot(w.rawSlot, rf::kKind)) = code;
  const auto [weight, basis] = figures(z);
  a.raw(rf::slot(w.rawSlot, rf::kWeight)) = weight;
  a.raw(rf::slot(w.rawSlot, rf::kBasis)) = basis;
  if (w.rawSlot == 1 && a.raw(rf::kGhKz).empty()) {
    ++w.rawFromZ;
    rawKey(w);
  }
}

// --- DATANORM 4 -------------------------------------------------------------------------------------------

void header4(WholesalerRun& w) {
  namespace f = dn::v4::header;
  StringList fields;
  for (const f::Columns& cut : f::kFields) {
    fields.push_back(substr(w.text, static_cast<long>(cut.first), static_cast<long>(cut.last - cut.first + 1)));
  }
  const std::string& date = fields[f::kDate - 1];
  // The file has day, month, year with two digits each; "150324" becomes "20240315", the form that
  // PRUEFDV4 and later Date::fromCompact receive.
  fields[f::kDate - 1] = "20" + substr(date, 5, 2) + substr(date, 3, 2) + substr(date, 1, 2);
  w.headerCurrency = fields[f::kCurrency - 1];
  if (!PRUEFDV4(w.host, w.run.prompter(), fields)) return w.run.end(EndReason::FileError);
  w.headerDate = fields[f::kDate - 1];
  w.host.SCHREIBPROT("DATANORM 4 erkannt - Daten werden geschrieben.\r\n");
}

// Joins the two halves of a DATANORM 4 article: b is the B record just read, aFields the A record
// before it. The lookup uses the number of the B record, while GHN is stored from the A record.
void supplement4(WholesalerRun& w, const StringList& b) {
  namespace fa = dn::v4::article;
  namespace fb = dn::v4::more;
  const StringList& a4 = w.aFields;
  w.gtinValid = true;
  // The slot counter and the last material belong to one article; left over from the previous one,
  // they would shift or suppress the Z records that follow.
  w.rawSlot = 0;
  w.lastRawCode.clear();
  const std::string gtin = alltrim(field(b, fb::kGtin));
  const std::string number = alltrim(field(b, fb::kNumber));
  w.checkGtin(gtin, number);
  if (!taken(w, gtin, number)) return;
  PendingArticle& a = w.article;
  fillCommon(w, field(b, fb::kGtin), field(b, fb::kManufacturerNumber), field(a4, fa::kNumber));
  a.article(af::kWgr) = field(b, fb::kGroup);
  a.article(af::kMatch) = field(b, fb::kMatchCode);
  a.article(af::kKatalog) = field(b, fb::kCatalogue);
  a.article(af::kVmg) = packing(field(b, fb::kPacking));
  a.article(af::kVpa).clear();
  const std::string priceUnit = dn::v4::priceUnitOfCode(val(field(a4, fa::kPriceUnit)));
  if (val(field(b, fb::kMetal)) > 0) {
    const double divisor = static_cast<double>(PREISEINHEIT(priceUnit));
    const double perUnit = field(b, fb::kMetal) == "1" ? 100 : 1000;
    a.raw(rf::slot(1, rf::kKind)) = "01";
    // With a divisor of 100, a weight of 50 gives 50 * 10 * 100 / 100 = 500 for metal "1" and 50 *
    // 10 * 100 / 1000 = 50 for another metal value.
    a.raw(rf::slot(1, rf::kWeight)) = wholeNumber(val(field(b, fb::kMetalWeight)) * 10 * divisor / perUnit);
    a.raw(rf::slot(1, rf::kBasis)) = numberTextKeepZero(field(b, fb::kMetalBasis));
    ++w.rawFromB;
    rawKey(w);
  }
  a.article(af::kGew).clear();
  if (field(a4, fa::kAction) == fa::kDeleted) a.article(af::kLoeFlag) = "T";
  a.article(af::kBz1) = field(a4, fa::kText1);
  // The second character of the text code decides: "01" leaves BZ2 unset, "10" fills it.
  if (substr(field(a4, fa::kTextCode), 2, 1) != "1") a.article(af::kBz2) = field(a4, fa::kText2);
  a.article(af::kTyp).clear();
  a.article(af::kHname).clear();
  a.article(af::kHkuerz).clear();
  a.article(af::kPeh) = priceUnit;
  a.article(af::kMge) = EXMENGENEINHEIT(alltrim(field(a4, fa::kUnit)), true);
  fillPrice(w, field(a4, fa::kPriceKind), field(a4, fa::kPrice), field(a4, fa::kDiscountGroup));
}

// An A record alone makes no article; the line after it is read here as well, and supplement4
// fills the article when that line is a B record. A line of another kind, except a further A
// record, is consumed without effect on the article.
void article4(WholesalerRun& w) {
  ImportRun& run = w.run;
  w.lastKind = dn::kArticle;
  if (!w.startArticle(false)) return;
  w.aFields = w.fields;
  std::optional<std::string> next = run.readDataLine(dn::kMaxLineLength);
  if (!next) return;
  const std::string text = platform::toUtf8(*next, platform::CodePage::Windows1252);
  // The next article has begun without a B record. Its line is handed back through bytes and text,
  // and reread = false makes readLoop process it instead of reading a new one, so it is not lost.
  if (!text.empty() && text[0] == dn::kArticle) {
    w.bytes = std::move(*next);
    w.text = text;
    w.reread = false;
    return;
  }
  const StringList b = STRING2ARRAY(text, w.separator);
  const std::string aNumber = alltrim(field(w.aFields, dn::v4::article::kNumber));
  const std::string bNumber = alltrim(field(b, dn::v4::more::kNumber));
  // Unequal numbers are only logged; the B record is still joined to this A record.
  if (aNumber != bNumber) {
    w.host.SCHREIBPROT("Die korrespondierende Artikelnummer im A- und B-Satz ist ungleich! " + aNumber + "/" + bNumber);
  }
  if (!text.empty() && text[0] == dn::kArticleMore) supplement4(w, b);
}

// --- DATANORM 5 -------------------------------------------------------------------------------------------

void header5(WholesalerRun& w) {
  namespace f = dn::v5::header;
  const StringList fields = STRING2ARRAY(w.text, dn::kSeparator);
  w.headerCurrency = field(fields, f::kCurrency);
  if (!PRUEFDV5(w.host, w.run.prompter(), fields)) return w.run.end(EndReason::FileError);
  // The date is taken as it stands, without the rearranging that header4 does.
  w.headerDate = field(fields, f::kDate);
  w.host.SCHREIBPROT("DATANORM 5 erkannt - Daten werden geschrieben. In dieser Version noch nicht.\r\n");
}

// One A record holds the whole article here, so lookup, filling and price happen in one pass,
// without reading ahead.
void article5(WholesalerRun& w) {
  namespace f = dn::v5::article;
  w.lastKind = dn::kArticle;
  w.gtinValid = true;
  w.rawSlot = 0;
  w.lastRawCode.clear();
  if (!w.startArticle(false)) return;
  w.aFields = w.fields;
  const StringList& a5 = w.aFields;
  const std::string gtin = alltrim(field(a5, f::kGtin));
  const std::string number = alltrim(field(a5, f::kNumber));
  w.checkGtin(gtin, number);
  if (!taken(w, gtin, number)) return;
  PendingArticle& a = w.article;
  fillCommon(w, field(a5, f::kGtin), field(a5, f::kManufacturerNumber), field(a5, f::kNumber));
  a.article(af::kWgr) = field(a5, f::kGroup);
  a.article(af::kMatch) = field(a5, f::kMatchCode);
  a.article(af::kKatalog) = field(a5, f::kCatalogue);
  a.article(af::kVmg) = packing(field(a5, f::kPacking));
  a.article(af::kBz1) = field(a5, f::kText1);
  // The whole text code is compared, not its second character as in DATANORM 4.
  if (field(a5, f::kTextCode) != "1") a.article(af::kBz2) = field(a5, f::kText2);
  a.article(af::kTyp).clear();
  a.article(af::kHname).clear();
  a.article(af::kHkuerz) = field(a5, f::kManufacturerShort);
  a.article(af::kPeh) = std::to_string(PREISEINHEIT(val(field(a5, f::kPriceUnit)), true));
  a.article(af::kMge) = EXMENGENEINHEIT(alltrim(field(a5, f::kUnit)), true);
  fillPrice(w, field(a5, f::kPriceKind), field(a5, f::kPrice), field(a5, f::kDiscountGroup));
}

}  // namespace

// B records have no case because article4 reads them itself; one that arrives here follows no A
// record directly and is ignored.
void WholesalerRun::datanorm4() {
  switch (recordKind()) {
    case dn::kHeader:
      return header4(*this);
    case dn::kArticle:
      return article4(*this);
    case dn::kRawMaterial:
      return rawMaterial(*this, "4", [](const StringList& z) {
        namespace f = dn::raw;
        // A weight of 1500 with factor 20 gives 1500 * 20 / 100 = 300.
        return std::pair{wholeNumber(val(field(z, f::kWeight)) * val(field(z, f::kFactor)) / 100),
                         numberTextKeepZero(field(z, f::kBasis))};
      });
    default:
      return;
  }
}

void WholesalerRun::datanorm5() {
  switch (recordKind()) {
    case dn::kHeader:
      return header5(*this);
    case dn::kArticle:
      return article5(*this);
    case dn::kArticleMore:
      // Starts the slot count again at the B record without touching the slots or lastRawCode. Z
      // records that come after it begin at slot 1, and a slot already filled is not overwritten.
      rawSlot = 0;
      return;
    case dn::kRawMaterial:
      return rawMaterial(*this, "3", [](const StringList& z) {
        namespace f = dn::raw;
        return std::pair{
            wholeNumber(val(field(z, f::kWeight5)) * val(field(z, f::kQuantity)) * val(field(z, f::kFactor5)) / 1000),
            wholeNumber(val(field(z, f::kWeight)) / 100, true)};
      });
    default:
      return;
  }
}

}  // namespace common::import
