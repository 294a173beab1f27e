/*
 * Builds the lines of the 01/96 files by placing values at fixed columns of a FixedRecord and
 * closing it with line(). Private helpers lay down the columns that several kinds share:
 * headerStart and parties for the header and customer records, keyed for "T" and "M", articleLink
 * for "B" and "Z". The public function then adds its own columns to the returned record. Kinds
 * with repeated slots number them from 1 and read the element at slot - 1; a slot without usable
 * data gets filler text, so the slots after it keep their columns.
 */
#include "common/norm/norm0196_writer.h"

#include <algorithm>

#include "common/norm/zvehnorm2000_writer.h"
#include "common/norm/norm0196_format.h"
#include "common/norm/norm_file_writer.h"
#include "common/strings/number_text.h"
#include "common/strings/rounding.h"
#include "common/strings/text.h"

namespace common::norm::norm0196 {

namespace {

namespace e = eldanorm;

// Kind, date, information text over both information columns and copyright text of both header records.
FixedRecord headerStart(const NormHeader& header, int infoEntry) {
  // Both information columns are written as one field of their combined length, so a long text
  // runs on from the first into the second without a break. The record is returned open, because
  // the callers still add their own flags.
  FixedRecord record;
  record.text(header::kKind.first, 1, "V")
      .text(header::kDate.first, header::kDate.length, header.creationDate)
      .text(header::kInfo1.first, header::kInfo1.length + header::kInfo2.length, header.entry(infoEntry))
      .text(header::kOriginator.first, header::kOriginator.length, header.entry(6))
      .text(header::kVersion.first, header::kVersion.length, "0196");
  return record;
}

// Columns 1 to 87 of both customer control records, as the readers take them: the data creator (sender)
// with the name as given, then the data recipient.
FixedRecord parties(const NormHeader& header, const std::string& creatorName) {
  FixedRecord record;
  record.text(control::kKind.first, 1, "K")
      .text(control::kIln.first, control::kIln.length, header.entry(10))
      .text(control::kName.first, control::kName.length, creatorName)
      .text(control::kIln2.first, control::kIln2.length, header.entry(12), "0")
      .text(control::kName2.first, control::kName2.length, header.entry(11));
  return record;
}

}  // namespace

std::string headerRecord(const NormHeader& header, int infoEntry, std::string_view order) {
  // The length comes from the text itself: "EUR111000" starts at the currency column and its nine
  // characters also cover the six order flags behind it. An order text of another length would
  // shift or miss those flags.
  return headerStart(header, infoEntry).text(header::kCurrency.first, order.size(), order).line();
}

std::string customerRecord(const NormHeader& header) {
  // The creator name goes in as stored here, while articleCustomerRecord trims it first; that is
  // why parties takes the name as a parameter instead of reading entry 9 itself.
  return parties(header, header.entry(9))
      .text(control::kCatalogueKind.first, control::kCatalogueKind.length, "01")
      .text(control::kYear.first, control::kYear.length, header.issueYearTwoDigits())
      .text(control::kCatalogueText.first, control::kCatalogueText.length, kCatalogueName)
      .line();
}

std::string quotationRecord(const NormHeader& header) {
  FixedRecord record;
  record.text(1, 1, "N");
  const Slots& slots = quotation::kSlots;
  for (std::size_t slot = 1; slot <= slots.count; ++slot) {
    // Slots count from 1 and the two vectors from 0. Either vector may be shorter than the slot
    // count; a missing element reads as "" and leads to the zero-filled slot below.
    const std::size_t i = slot - 1;
    const std::string text = i < header.quotations.size() ? alltrim(header.quotations[i]) : "";
    const std::string code =
        i < header.quotationKinds.size() ? zvehnorm2000::rawMaterialCode(alltrim(header.quotationKinds[i])) : "";
    const std::size_t first = slots.column(slot, quotation::kCode);
    // A slot needs both its value and a known code. If one is missing, the whole slot becomes
    // zeros, so a quotation never appears without the code that says what it belongs to.
    if (text.empty() || code.empty()) {
      record.text(first, slots.size, "", "0");
    } else {
      // The quotation stays text and is filled with zeros on the left up to the width of the basis
      // field; unlike the weights in positionRecord it is not converted to a number.
      record.text(first, quotation::kCode.length, code)
          .text(slots.column(slot, quotation::kBasis), quotation::kBasis.length,
                padl(text, static_cast<long>(quotation::kBasis.length), "0"));
    }
  }
  return record.line();
}

std::string articleHeaderRecord(const NormHeader& header) {
  return headerStart(header, 5).text(e::header::kFlags.first, e::header::kFlags.length, "11000001").line();
}

std::string articleCustomerRecord(const NormHeader& header) {
  // Column 88 follows directly on the 87 columns parties has filled, and twelve characters take
  // the customer number to column 99.
  constexpr std::size_t kCustomerNumberFirst = 88, kCustomerNumberLength = 12;
  return parties(header, alltrim(header.entry(9)))
      .text(kCustomerNumberFirst, kCustomerNumberLength, alltrim(header.entry(13)))
      .line();
}

namespace {

// The key columns of "T" and "M": position number, GLN and running number.
FixedRecord keyed(const char* kind, const PositionKey& key) {
  // The number is trimmed before it is placed, so leading blanks in the table do not move it
  // within its columns; GLN and running number are passed as stored.
  FixedRecord record;
  record.text(text::kKind.first, 1, kind)
      .text(text::kNumber.first, text::kNumber.length, alltrim(key.number))
      .text(text::kIln.first, text::kIln.length, key.iln)
      .text(text::kRunning.first, text::kRunning.length, key.running);
  return record;
}

// Fills each slot that has a row by put(slot, row) and every further slot with the empty slot's text.
template <typename Row, typename Put>
void fillSlots(FixedRecord& record, const Slots& slots, std::span<const Row> rows, std::string_view empty, Put put) {
  // With three rows and five slots, slots 1 to 3 go to put and slots 4 and 5 receive the empty
  // text, written from the column of the slot's first field over the full slot size. Rows beyond
  // the slot count are not written, so the caller must split longer lists into several records.
  for (std::size_t slot = 1; slot <= slots.count; ++slot) {
    if (slot <= rows.size()) {
      put(slot, rows[slot - 1]);
    } else {
      record.text(slots.column(slot, slots.fields.front()), slots.size, empty);
    }
  }
}

// Suppliers are compared at a width of four, so "AB" and "AB" with trailing blanks count as the
// same one. The prefix is given just to rows of a supplier other than the chosen one, and then
// only with prefixOthers set.
std::string prefix(const PoolRow& row, const LinkOptions& options) {
  return options.prefixOthers && padr(row.supplier, 4) != padr(options.supplier, 4) ? std::string(reference::kOwnPrefix)
                                                                                   : std::string();
}

// The link number with its prefix.
std::string link(const PoolRow& row, std::string_view wholesalerNumber, const LinkOptions& options) {
  // The prefix becomes part of the number and takes up room in the field the result is written to.
  return prefix(row, options) + linkNumber(row, wholesalerNumber, options.supplier);
}

// Columns 1 to 18 of "B" and "Z": the kind, then link kind and number.
FixedRecord articleLink(const char* kind, const PoolRow& row, const Article& article, const LinkOptions& options) {
  FixedRecord record;
  record.text(1, 2, kind);
  // With wholesaler links the number is derived from the article's ghn and marked "3"; otherwise
  // kind and number come unchanged, apart from trimming, from the pool row. Kind and number must
  // come from the same branch, since column 3 tells how columns 4 to 18 are to be read.
  if (options.wholesalerLinks) {
    record.text(3, 1, "3").text(4, 15, link(row, article.ghn, options));
  } else {
    record.text(3, 1, row.linkKind).text(4, 15, alltrim(row.linkNumber));
  }
  return record;
}

}  // namespace

std::string positionRecord(const CataloguePosition& position) {
  FixedRecord record;
  // CR LF pairs are taken out of the information text because a line break inside it would end the
  // record early. Time and material are passed with two decimals.
  record.text(1, 3, "H11")
      .text(head::kNumber.first, head::kNumber.length, alltrim(position.key.number))
      .text(head::kIln.first, head::kIln.length, position.key.iln)
      .text(head::kRunning.first, head::kRunning.length, position.key.running)
      .text(head::kInfo.first, head::kInfo.length, strtran(alltrim(position.info), "\r\n", ""))
      .zeroFilled(head::kTime.first, head::kTime.length, position.minutes, 2)
      .zeroFilled(head::kMaterial.first, head::kMaterial.length, position.material, 2);
  // rawMaterials is indexed without a size check, so it must hold an element for each slot of
  // head::kRaw, even if that element is empty.
  for (std::size_t slot = 1; slot <= head::kRaw.count; ++slot) {
    const PositionRawMaterial& raw = position.rawMaterials[slot - 1];
    const std::string code = zvehnorm2000::rawMaterialCode(alltrim(raw.kind));
    const std::size_t first = head::kRaw.column(slot, head::kRawCode);
    // Without a code the zeros cover the weight columns too, so a weight stored with an unknown
    // kind does not reach the record.
    if (code.empty()) {
      record.text(first, head::kRaw.size, "", "0");
    } else {
      record.text(first, head::kRawCode.length, code)
          .zeroFilled(head::kRaw.column(slot, head::kRawWeight), head::kRawWeight.length, val(raw.weight));
    }
  }
  return record.line();
}

std::string textRecord(const PositionKey& key, const TextLine& first, const TextLine* second) {
  FixedRecord record = keyed("T", key);
  record.text(text::kKind1.first, 1, std::string(1, first.kind))
      .zeroFilled(text::kLine1.first, text::kLine1.length, first.number)
      .text(text::kText1.first, text::kText1.length, first.text);
  // The four zeros start at the second kind column and fill it together with the three-digit line
  // number; the text columns behind them are not written.
  if (second == nullptr) return record.text(text::kKind2.first, 4, "0000").line();
  return record.text(text::kKind2.first, 1, std::string(1, second->kind))
      .zeroFilled(text::kLine2.first, text::kLine2.length, second->number)
      .text(text::kText2.first, text::kText2.length, second->text)
      .line();
}

std::string billRecord(const PositionKey& key, std::span<const BillLine> lines) {
  FixedRecord record = keyed("M", key);
  const Slots& slots = bill::kSlots;
  // The empty text mirrors a filled slot: "0" as link kind, blanks for the article and zeros for
  // the quantity. It has to be adapted when the widths in bill::kSlots change.
  fillSlots(record, slots, lines, "0              000000", [&](std::size_t slot, const BillLine& line) {
    record.text(slots.column(slot, bill::kLineKind), 1, "2")
        .text(slots.column(slot, bill::kArticle), bill::kArticle.length, rtrim(line.article))
        .zeroFilled(slots.column(slot, bill::kQuantity), bill::kQuantity.length, line.quantity, 2);
  });
  return record.line();
}

std::string timeRecord(std::span<const PoolRow> rows, const LinkOptions& options) {
  FixedRecord record;
  record.text(1, 1, "E");
  const Slots& slots = times::kSlots;
  // Both options must be set. With wholesaler links alone, the times still refer to the article
  // number under switch "2", although referenceRecord then already writes wholesaler numbers.
  const bool wholesaler = options.wholesalerLinks && options.timesByWholesaler;
  // Minutes are divided by 0.6, which makes 60 minutes 100: 45 becomes 75 and 10 becomes 16.67
  // after rounding to two decimals. A negative time is raised to 0 before the division.
  fillSlots(record, slots, rows, "0              0000000", [&](std::size_t slot, const PoolRow& row) {
    record.text(slots.column(slot, times::kSwitch), 1, wholesaler ? "3" : "2")
        .text(slots.column(slot, times::kArticle), times::kArticle.length,
              wholesaler ? link(row, row.linkNumber, options) : rtrim(row.number))
        .zeroFilled(slots.column(slot, times::kTime), times::kTime.length,
                    common::round(std::max(row.minutes, 0.0) / 0.6, 2), 2);
  });
  return record.line();
}

std::string referenceRecord(std::span<const PoolRow> rows, const LinkOptions& options) {
  FixedRecord record;
  record.text(1, 2, "C1");
  const Slots& slots = reference::kSlots;
  // Here wholesalerLinks alone decides on switch and link number. No article is at hand, so the
  // link is built from the row's own linkNumber, and the row's number is written next to it in
  // either case.
  fillSlots(record, slots, rows, "0", [&](std::size_t slot, const PoolRow& row) {
    record.text(slots.column(slot, reference::kSwitch), 1, options.wholesalerLinks ? "3" : row.linkKind)
        .text(slots.column(slot, reference::kNumber), reference::kNumber.length, row.number)
        .text(slots.column(slot, reference::kWholesaler), reference::kWholesaler.length,
              options.wholesalerLinks ? link(row, row.linkNumber, options) : row.linkNumber);
  });
  return record.line();
}

std::string articleRecord(const PoolRow& row, const Article& article, const LinkOptions& options) {
  namespace a = eldanorm::article;
  FixedRecord record;
  // The pool row serves only to decide on the prefix of the supplier number; the other columns
  // come from the article.
  return record.text(1, 2, "A1")
      .text(a::kGtin.first, a::kGtin.length, alltrim(article.ean))
      .text(a::kManufacturerNumber.first, a::kManufacturerNumber.length, alltrim(article.hsn))
      .text(a::kSupplierNumber.first, a::kSupplierNumber.length, prefix(row, options) + alltrim(article.ghn))
      .text(a::kText1.first, a::kText1.length, alltrim(article.bz1))
      .text(a::kText2.first, a::kText2.length, alltrim(article.bz2))
      .text(a::kType.first, a::kType.length, alltrim(article.typ))
      .text(a::kManufacturer.first, a::kManufacturer.length, alltrim(article.hname))
      .line();
}

std::string priceRecord(const PoolRow& row, const Article& article, const LinkOptions& options, bool listPrices,
                        std::string_view today) {
  namespace b = eldanorm::commercial;
  FixedRecord record = articleLink("B ", row, article, options);
  // A stored YYYYMMDD is turned into DDMMYYYY by taking characters 7 to 8, 5 to 6 and 1 to 4.
  // today is used as it stands, so it must already be in the second form.
  const std::string date = article.date.empty()
                               ? std::string(today)
                               : substr(article.date, 7, 2) + substr(article.date, 5, 2) + left(article.date, 4);
  // The zeros are laid down before the group and weight, so that later text calls can write after
  // them; the order of these calls matters wherever their columns overlap.
  record.text(20, 13, "", "0");
  // The group is characters 2 to 4 of the row's number, right-aligned in four columns: "123456"
  // gives "234" behind one blank. The test looks at the row's supplier, not at the one chosen in
  // options.
  if (ownSupplier(padr(alltrim(row.supplier), 4))) {
    record.text(b::kGroup.first, b::kGroup.length, padl(substr(row.number, 2, 3), 4));
  }
  // listPrices picks the price kind and the amount in two separate places, which must stay in
  // step. A raw flag other than "1", an empty one included, is written as "0".
  return record.zeroFilled(b::kWeight.first, b::kWeight.length, val(article.weight))
      .zeroFilled(b::kQuantity.first, b::kQuantity.length, val(article.packing))
      .text(b::kPacking.first, b::kPacking.length, "00")
      .text(b::kUnit.first, b::kUnit.length, article.unit)
      .text(b::kUnitKind.first, 6, "", "0")
      .text(b::kPriceKind.first, 1, listPrices ? "1" : "3")
      .text(b::kPriceUnit.first, 1, article.priceUnit)
      .zeroFilled(b::kPrice.first, b::kPrice.length, val(listPrices ? article.listPrice : article.netPrice))
      .text(b::kCurrency.first, b::kCurrency.length, article.currency)
      .text(b::kDate.first, b::kDate.length, date)
      .text(b::kDiscount.first, 22, "", "0")
      .text(b::kRawFlag.first, 1, article.rawFlag == "1" ? "1" : "0")
      .line();
}

std::string rawMaterialRecord(const PoolRow& row, const Article& article,
                              const std::array<ArticleRawMaterial, 4>& slots, const LinkOptions& options) {
  namespace z = eldanorm::raw;
  FixedRecord record = articleLink("Z ", row, article, options);
  // The array has four elements, so z::kSlots.count must not exceed four.
  for (std::size_t slot = 1; slot <= z::kSlots.count; ++slot) {
    const ArticleRawMaterial& raw = slots[slot - 1];
    const std::size_t first = z::kSlots.column(slot, z::kCode);
    // Zeros are written first so that a slot skipped by the next line is already complete. A kind
    // without a positive number, such as an empty one, is skipped; a valid kind is written as
    // stored, without the code table positionRecord uses.
    record.text(first, z::kSlots.size, "", "0");
    if (val(raw.kind) <= 0) continue;
    record.text(first, z::kCode.length, raw.kind)
        .zeroFilled(z::kSlots.column(slot, z::kWeight), z::kWeight.length, val(raw.weight))
        .zeroFilled(z::kSlots.column(slot, z::kBasis), z::kBasis.length, val(raw.base));
  }
  return record.line();
}

}  // namespace common::norm::norm0196
