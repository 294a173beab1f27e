// The ELDANORM 2000 and 01/96 branches of the wholesaler import.
#include <cmath>

#include "common/import/run/import_run.h"
#include "common/import/wholesaler/wholesaler_run.h"
#include "common/norm/eldanorm2000_format.h"
#include "common/norm/norm0196_reader.h"
#include "common/strings/number_text.h"
#include "common/strings/rounding.h"
#include "common/strings/string_utils.h"
#include "common/strings/text.h"
#include "platform/codepage.h"

namespace common::import {

namespace {

namespace af = article_field;
namespace rf = raw_field;
namespace e2000 = norm::eldanorm2000;
namespace e0196 = norm::norm0196::eldanorm;

std::string compact(const Date& date) { return date.empty() ? "" : date.compact(); }

// The article's raw-material key, set with its first slot.
void rawKey(WholesalerRun& w) {
  // RKZ is left alone here: raw2000 sets it itself, and in the 01/96 format it comes from the B
  // record. KP_Z and KP_NR must already be in the article when this runs.
  w.article.raw(rf::kGhKz) = w.supplier;
  w.article.raw(rf::kKpZ) = w.article.article(af::kKpZ);
  w.article.raw(rf::kKpNr) = w.article.article(af::kKpNr);
}

// The base-article lookup of an ELDANORM article and its duplicate test; true when the article is taken.
bool taken(WholesalerRun& w, const std::string& gtin, const std::string& label, const std::string& number) {
  w.checkGtin(gtin, label);
  // One lookup is made, without a second try. The GTIN with the base supplier is used when it is
  // valid and box 111 is off; otherwise the article number with the VUZE code is used, also when
  // the box is off and the GTIN is invalid.
  const bool byGtin = w.gtinValid && !w.byVuzeCode;
  const std::string key = byGtin ? w.link.baseSupplier + padr(gtin, 14) : w.vuzeCode + padr(number, 15);
  // The order of the two calls matters: lookup selects the index order in which notDuplicate then
  // seeks. A failed table operation in either one leaves the article not taken.
  return w.lookup(byGtin ? "INEAN" : "INGHN", key) && w.notDuplicate(key);
}

// Returns a reference to one of its arguments, so a result that is kept must be copied while they
// live; the callers here assign it to a string at once.
const std::string& firstNonEmpty(const std::string& a, const std::string& b, const std::string& c) {
  return !a.empty() ? a : !b.empty() ? b : c;
}

// --- ELDANORM 2000 ----------------------------------------------------------------------------------------

void identity2000(WholesalerRun& w) {
  namespace f = e2000::identity;
  const StringList& fields = w.fields;
  w.lastKind = 'I';
  w.gtinValid = true;
  // Writes the previous article before the arrays are replaced. True also lets the host process
  // its events once per article.
  if (!w.startArticle(true)) return;
  const std::string number = alltrim(field(fields, f::kSupplierNumber));
  // When the article is refused, GH_KZ stays empty. The records that follow still fill the arrays,
  // but the article is not pending, so the next start discards them unwritten.
  if (!taken(w, alltrim(field(fields, f::kGtin)), number, number)) return;
  const std::size_t count = fields.size();
  PendingArticle& a = w.article;
  a.article(af::kGhKz) = w.supplier;
  a.article(af::kEan) = field(fields, f::kGtin);
  // Field numbers start at 1, so a record with count fields holds field n when count >= n. A
  // shorter record leaves the element unset, and the writer skips it.
  if (count >= f::kManufacturerNumber) a.article(af::kHsn) = field(fields, f::kManufacturerNumber);
  if (count >= f::kSupplierNumber) a.article(af::kGhn) = field(fields, f::kSupplierNumber);
  a.article(af::kKpZ) = w.supplier;
  a.article(af::kKpNr) = firstNonEmpty(field(fields, f::kSupplierNumber), field(fields, f::kGtin),
                                        field(fields, f::kManufacturerNumber));
  if (field(fields, f::kAction) == f::kDeleted) a.article(af::kLoeFlag) = "T";
  a.article(af::kHit) = "1";
}

void texts2000(WholesalerRun& w) {
  namespace f = e2000::texts;
  const StringList& fields = w.fields;
  const std::size_t count = fields.size();
  PendingArticle& a = w.article;
  w.lastKind = 'H';
  // Each threshold opens the next group of fields. A record with 13 fields fills the texts, the
  // unit figures and the weight, but neither RGR nor WGR; one with 7 fields fills none of them.
  if (count >= 8) {
    a.article(af::kBz1) = field(fields, f::kText1);
    a.article(af::kBz2) = field(fields, f::kText2);
    a.article(af::kTyp) = field(fields, f::kType);
    a.article(af::kHname) = field(fields, f::kManufacturer);
    a.article(af::kHkuerz) = field(fields, f::kManufacturerShort);
    a.article(af::kVmg) = numberTextKeepZero(field(fields, f::kPackaging));
    a.article(af::kMge) = field(fields, f::kUnit);
  }
  if (count >= 12) {
    a.article(af::kSMge) = numberText(field(fields, f::kUnitKind));
    a.article(af::kZMge) = numberText(field(fields, f::kUnitCount));
    a.article(af::kDMge) = numberText(field(fields, f::kUnitDimension));
  }
  if (count >= 13) a.article(af::kGew) = numberText(field(fields, f::kWeight));
  if (count >= 14) a.article(af::kRgr) = field(fields, f::kDiscountGroup);
  if (count >= 17) a.article(af::kWgr) = field(fields, f::kProductGroup);
  // Unlike the steps above this asks for exactly 18 fields; a longer record leaves VPA unset.
  if (count == 18) a.article(af::kVpa) = numberText(field(fields, f::kPackagingKind));
  a.article(af::kKatalog).clear();
  a.article(af::kPgr).clear();
  a.article(af::kErbs).clear();
}

void price2000(WholesalerRun& w) {
  namespace f = e2000::price;
  const StringList& fields = w.fields;
  PendingArticle& a = w.article;
  if (fields.size() >= f::kMandatory) {
    const std::string& kind = field(fields, f::kKind);
    // The price is stored in hundredths: 12.34 becomes "1234". The qualification is needed because
    // the one-argument numberText of this namespace hides the two-argument one in common.
    const std::string amount = common::numberText(val(field(fields, f::kPrice)) * 100, 0);
    if (kind == f::kNetPrice) {
      a.article(af::kPkz) = numberText(kind);
      a.article(af::kPrs) = numberText(amount);
    } else {
      a.article(af::kLpkz) = numberText(kind);
      a.article(af::kLprs) = numberText(amount);
    }
    // A list price that arrives first gets a net price of "0" beside it, which a later net price
    // record overwrites. When the net price came first, PKZ is filled and its amount is kept.
    if (a.article(af::kPkz).empty()) {
      a.article(af::kPkz) = "4";
      a.article(af::kPrs) = "0";
    }
    a.article(af::kWaehrung) = field(fields, f::kCurrency);
    const std::string& date = field(fields, f::kDate);
    // A record without a date counts as priced on the day of the run.
    a.article(af::kDat) = compact(date.empty() ? w.today : Date::fromCompact(date));
    a.article(af::kPeh) = field(fields, f::kUnit);
  }
  // The discount is read from a record of exactly 7 fields and stored times 100, so 0.25 is passed
  // on as 25; a zero discount is kept as a value.
  if (fields.size() == 7) a.article(af::kRbs) = V_NULL_EX(val(field(fields, f::kDiscount)) * 100, true);
}

void raw2000(WholesalerRun& w) {
  namespace f = e2000::raw;
  const StringList& fields = w.fields;
  PendingArticle& a = w.article;
  // The first slot without a kind is the free one, so the metals fill the slots in the order of
  // their records.
  std::size_t slot = 1;
  while (slot <= rf::kSlots && !a.raw(rf::slot(slot, rf::kKind)).empty()) ++slot;
  if (slot > rf::kSlots) return;  // a fifth metal is ignored
  if (slot == 1) {
    // The first metal switches the raw-material record on. The key is copied from KP_Z and KP_NR,
    // which identity2000 has set if the article was taken.
    a.article(af::kRkz) = "1";
    rawKey(w);
  }
  const std::size_t count = fields.size();
  if (count >= f::kKind) a.raw(rf::slot(slot, rf::kKind)) = field(fields, f::kKind);
  if (count >= f::kBasis) a.raw(rf::slot(slot, rf::kBasis)) = numberTextKeepZero(field(fields, f::kBasis));
  if (count >= f::kWeight) a.raw(rf::slot(slot, rf::kWeight)) = numberText(field(fields, f::kWeight));
}

// --- ELDANORM 01/96 ---------------------------------------------------------------------------------------

void header0196(WholesalerRun& w) {
  ImportRun& run = w.run;
  // The control record is the block right after the V record. It is consumed here, so the main
  // loop does not see it, and it is therefore counted here as well.
  const std::string control = run.readBlockBytes();
  if (control.empty()) return run.end(EndReason::FileError);  // no control record: the file is damaged
  const std::string controlText = norm::Block0196(control).text();
  run.counted(controlText);
  w.host.PRUEFEVK96(w.text, controlText);
}

void article0196(WholesalerRun& w, const norm::Block0196& block) {
  namespace f = e0196::article;
  w.lastKind = 'A';
  w.gtinValid = true;
  if (!w.startArticle(false)) return;
  const std::string number = block.text(f::kSupplierNumber);
  // The number goes into the key as the block holds it, and the trimmed form serves the log text.
  // A refused article stays without GH_KZ and is not written.
  if (!taken(w, alltrim(block.text(f::kGtin)), alltrim(number), number)) return;
  PendingArticle& a = w.article;
  a.article(af::kGhKz) = w.supplier;
  a.article(af::kEan) = block.text(f::kGtin);
  a.article(af::kHsn) = block.text(f::kManufacturerNumber);
  a.article(af::kGhn) = number;
  const long records = w.run.lineNumber();
  // The first pair spells out its type because the element type of the list is deduced from it;
  // the other two are converted to it.
  for (const auto& [n, column] : {std::pair{af::kBz1, f::kText1}, {af::kBz2, f::kText2}, {af::kTyp, f::kType}}) {
    a.article(n) = block.text(column);
    w.host.ZEICHENPRUEF(a.article(n), records);
  }
  a.article(af::kHname) = block.text(f::kManufacturer);
  a.article(af::kHkuerz).clear();
  if (block.text(f::kMark) == f::kDeleted) a.article(af::kLoeFlag) = "T";
  a.article(af::kHit) = "1";
}

// Completes the article begun by article0196: price, units and groups come from the block, the key
// KP_NR from the numbers already stored in the article.
void commercial0196(WholesalerRun& w, const norm::Block0196& block) {
  namespace f = e0196::commercial;
  PendingArticle& a = w.article;
  w.lastKind = 'B';
  a.article(af::kWgr) = block.text(f::kGroup);
  a.article(af::kKatalog) = block.text(f::kCatalogue);
  a.article(af::kGew) = numberText(block.text(f::kWeight));
  a.article(af::kVmg) = numberTextKeepZero(block.text(f::kQuantity));
  a.article(af::kVpa) = numberText(block.text(f::kPacking));
  a.article(af::kMge) = block.text(f::kUnit);
  a.article(af::kSMge) = numberText(block.text(f::kUnitKind));
  a.article(af::kZMge) = numberText(block.text(f::kUnitCount));
  a.article(af::kDMge) = numberText(block.text(f::kUnitDimension));
  const std::string kind = block.text(f::kPriceKind);
  if (kind == f::kNetPrice) {
    a.article(af::kPkz) = "4";
    a.article(af::kPrs) = numberText(block.text(f::kPrice));
  } else {
    a.article(af::kLpkz) = numberText(kind);
    a.article(af::kLprs) = numberText(block.text(f::kPrice));
  }
  // As PKZ was unset by start, it is empty here when the kind was not the net price; the article
  // then gets a net price of "0".
  if (a.article(af::kPkz).empty()) {
    a.article(af::kPkz) = "4";
    a.article(af::kPrs) = "0";
  }
  a.article(af::kPeh) = block.text(f::kPriceUnit);
  a.article(af::kEprs).clear();
  a.article(af::kWaehrung) = block.text(f::kCurrency);
  const std::string date = block.text(f::kDate);
  // A date field of blanks means the day of the run; otherwise compactBlockDate brings the block's
  // own form into the stored one.
  a.article(af::kDat) = alltrim(date).empty() ? compact(w.today) : norm::compactBlockDate(date);
  a.article(af::kPgr) = block.text(f::kPriceGroup);
  a.article(af::kRgr) = block.text(f::kDiscountGroup);
  a.article(af::kRbs) = numberTextKeepZero(block.text(f::kDiscount));
  a.article(af::kErbs).clear();
  // This flag decides about the raw material: raw0196 fills the slots whatever it says, but the
  // writer appends them only for "1".
  a.article(af::kRkz) = block.text(f::kRawFlag);
  a.article(af::kMatch) = block.text(f::kMatch);
  a.article(af::kKpZ) = w.supplier;
  // Reads the article's elements, not the block, so they must have been filled from the A record
  // before; eldanorm0196 ensures that order through lastKind.
  a.article(af::kKpNr) = firstNonEmpty(a.article(af::kGhn), a.article(af::kEan), a.article(af::kHsn));
}

void raw0196(WholesalerRun& w, const norm::Block0196& block) {
  namespace f = e0196::raw;
  PendingArticle& a = w.article;
  w.lastKind = 'Z';
  rawKey(w);
  for (std::size_t slot = 1; slot <= f::kSlots.count; ++slot) {
    // Slot 1 is copied even when its code is zero or blank; a later slot needs a code above zero.
    // Slots keep their numbers, so an empty slot 2 leaves a gap before slot 3.
    if (slot > 1 && block.number(f::kSlots, slot, f::kCode) <= 0) continue;
    const auto text = [&](const norm::norm0196::Column& column) { return block.text(f::kSlots, slot, column); };
    a.raw(rf::slot(slot, rf::kKind)) = text(f::kCode);
    a.raw(rf::slot(slot, rf::kWeight)) = numberText(text(f::kWeight));
    a.raw(rf::slot(slot, rf::kBasis)) = numberTextKeepZero(text(f::kBasis));
    // The order of this list is the slot layout: entry 0 goes to offset 3 and entry 4 to offset 7,
    // the last of the eight. Kind, weight and basis are set above.
    const norm::norm0196::Column* rest[] = {&f::kFlag, &f::kValue, &f::kSurcharge, &f::kSurchargeFlag, &f::kBasisFlag};
    for (std::size_t offset = 3; offset < rf::kSlotSize; ++offset) {
      a.raw(rf::slot(slot, offset)) = numberText(text(*rest[offset - 3]));
    }
  }
}

}  // namespace

// Two switches in a row: header and identity records are handled without an article, while the
// others need the arrays that startArticle creates and are dropped before the first identity
// record.
void WholesalerRun::eldanorm2000() {
  switch (recordKind()) {
    case e2000::kHeader:
      // An ANSI file needs no character conversion, so it is switched off before the host checks
      // the header and before further lines are read.
      if (upper(field(fields, e2000::header::kEncoding)) == e2000::kAnsiMark) {
        run.setConvert(false);
        host.setAnsiFile(true);
      }
      host.PRUEFEV2000(fields);
      return;
    case e2000::kIdentity:
      return identity2000(*this);
    default:
      break;
  }
  if (!article.started()) return;  // no article yet
  switch (recordKind()) {
    case e2000::kTexts:
      // texts2000 sets lastKind to 'H', so a second text record for the same article is passed
      // over. Price, discount, match code and raw records leave lastKind alone and may come in
      // between.
      if (lastKind == e2000::kIdentity) texts2000(*this);
      break;
    case e2000::kPrice:
      price2000(*this);
      break;
    case e2000::kDiscount:
      article.article(af::kRgr) = field(fields, e2000::discount::kGroup);
      // raw2000 also sets RKZ; of the two records the one that arrives later decides the value.
      article.article(af::kRkz) = field(fields, e2000::discount::kRawFlag);
      break;
    case e2000::kMatchCode:
      article.article(af::kMatch) = field(fields, e2000::match::kCode);
      break;
    case e2000::kRawMaterial:
      raw2000(*this);
      break;
    default:
      break;
  }
}

// Works on the raw bytes, not on the split text, because the values sit in fixed columns of a
// block. lastKind enforces the chain A, B, Z: a B without its A, or a second Z, is ignored.
void WholesalerRun::eldanorm0196() {
  const norm::Block0196 block(bytes);
  switch (block.kind()) {
    case 'V':
      return header0196(*this);
    case 'A':
      return article0196(*this, block);
    case 'B':
      if (lastKind == 'A' && article.started()) commercial0196(*this, block);
      return;
    case 'Z':
      if (lastKind == 'B' && article.started()) raw0196(*this, block);
      return;
    default:
      return;
  }
}

}  // namespace common::import
