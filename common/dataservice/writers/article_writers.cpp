/*
 * Writes the data service's article objects into the article table. ArticleCycle holds the steps
 * both writers share: lookUp() builds the key and searches the record, takeTexts() picks the long
 * text and the web address out of nested rows. ArticleWriter adds, changes or removes records,
 * while ArticleCompletionWriter only fills records that already exist. In both, lookUp() has to
 * come first, then fill() and takeTexts() run within one Gathering, and store() recodes a field's
 * value before it goes to put().
 */
#include "common/dataservice/writers/article_writers.h"

#include "common/dataservice/writers/bill_writers.h"
#include "common/domain/units.h"
#include "common/files/record_io.h"
#include "common/strings/number_text.h"
#include "common/strings/rounding.h"
#include "common/strings/text.h"
#include "platform/codepage.h"

namespace common::dataservice {

namespace {

// The cents of a price text read as the number reader reads it (blanks, a sign, digits with one "." or ",",
// up to the first other character), rounded half away from zero, straight from its digits; false for more
// than 15 digits, which the reader takes through a double.
bool centsFromDigits(std::string_view text, long long& cents) {
  std::size_t i = text.find_first_not_of(std::string_view(" \0", 2));
  if (i == std::string_view::npos) i = text.size();
  const bool negative = i < text.size() && text[i] == '-';
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  long long digits = 0;
  int count = 0, decimals = 0;
  bool separator = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      // Leading zeros count too. With at most 15 digits, the two zeros appended below still fit
      // into a long long.
      if (++count > 15) return false;
      digits = digits * 10 + (c - '0');
      decimals += separator ? 1 : 0;
    } else if ((c == '.' || c == ',') && !separator) {
      separator = true;
    } else {
      break;
    }
  }
  // Brings the number to at least two decimals: "12,5" gives digits 125 with one decimal and
  // becomes 1250.
  for (; decimals < 2; ++decimals) digits *= 10;
  long long unit = 1;
  for (int dropped = decimals - 2; dropped > 0; --dropped) unit *= 10;
  // Rounds on the digits without their sign, so halves go away from zero on both sides. "12.345"
  // has unit 10: 12345 / 10 is 1234, the rest 5 doubled reaches 10, giving 1235. With unit 1 the
  // rest is 0 and nothing is added.
  cents = digits / unit + (digits % unit * 2 >= unit ? 1 : 0);
  if (negative) cents = -cents;
  return true;
}

// PEH: the code of a price unit, "1" for none.
std::string priceUnitCode(std::string_view text) {
  // Zero, a negative number or text without a number ends up as "1".
  const double unit = val(text);
  return unit > 0 ? std::to_string(PREISEINHEIT(unit, true)) : "1";
}

}  // namespace

std::string priceInCents(std::string_view price) {
  long long cents = 0;
  if (centsFromDigits(price, cents)) return std::to_string(cents);
  // Reached only with more than 15 digits. The second round removes the fraction that multiplying
  // a double by 100 can leave.
  return numberText(round(round(val(price), 2) * 100, 0), 0);
}

ArticleCycle::ArticleCycle(WriterContext& context)
    : RecordWriteCycle(context, context.tables.articles, "ELDANORM", "GHN") {}

// Returns false when the object has no key or its number fails the bill of material test; found is
// then left as it was. The key is the padded supplier code followed by the number padded to 15,
// and it stays in m_lookUpValue, where logDuplicate() reads it.
bool ArticleCycle::lookUp(const ObjectArray& object, std::string& number, bool& found) {
  if (!keyOf(object, number)) return false;
  // A reference: the padding changes the code in the shared options, which ArticleWriter::write()
  // later stores in the new record.
  std::string& code = m_context.options.supplierCode;
  padSupplierCode(code);
  m_lookUpValue.assign(code);
  appendPadded(m_lookUpValue, number, 15);
  if (!inBillOfMaterial(m_context, number)) return false;
  found = find(m_lookUpValue);
  return true;
}

void ArticleCycle::takeTexts(const ObjectArray& object) {
  // The first row of each, found in one pass.
  constexpr std::string_view kText = "\"description_long\"", kMedia = "\"mime_info\"";
  const ObjectRow* text = nullptr;
  const ObjectRow* media = nullptr;
  for (const ObjectRow& row : object) {
    if (!text && row.key == kText) {
      text = &row;
    } else if (!media && row.key == kMedia) {
      media = &row;
    }
  }
  if (text) putText("INFOLANG", text->value);
  if (!media || !media->nested || media->rows.size() < 3) return;
  // Holds the latest "mime_type" seen, so a source counts only when a type row with "url" precedes
  // it.
  std::string type;
  for (const ObjectRow& row : media->rows) {
    if (row.key == "\"mime_type\"") {
      type = row.value;
    } else if (type == "url" && row.key == "\"mime_source\"") {
      putText("URL", row.value);
    }
  }
}

ArticleWriter::ArticleWriter(WriterContext& context)
    : ArticleCycle(context), m_code(fieldIndex("GH_KZ")), m_catalogue(fieldIndex("KATALOG")), m_vmg(fieldIndex("VMG")),
      m_pkz(fieldIndex("PKZ")), m_lpkz(fieldIndex("LPKZ")), m_currency(fieldIndex("WAEHRUNG")),
      m_metaReference(fieldIndex("METAREFNR")) {
  // Without a table m_coding stays empty. Otherwise it gets one entry per field in structure
  // order, because store() indexes it by field number.
  if (!m_table) return;
  for (const dbf::FieldDescriptor& field : m_table->structure()) {
    const std::string& name = field.name;
    m_coding.push_back(name == "EAN"                     ? Coding::Ean
                       : name == "MGE"                   ? Coding::QuantityUnit
                       : name == "PEH"                   ? Coding::PriceUnit
                       : name == "PRS" || name == "LPRS" ? Coding::Price
                                                         : Coding::None);
  }
}

bool ArticleWriter::write(const ObjectArray& object, const ObjectStatus& status) {
  // Reset before any return, so the flag of an earlier object cannot carry over.
  m_context.rawMaterialArticle = false;
  if (!hasKeyRow()) return false;
  std::string number;
  bool found = false;
  // A skipped object still returns true; false is kept for a missing key row.
  if (!lookUp(object, number, found)) return true;
  if (found) {
    if (m_context.options.metaStamm) logDuplicate(status.deleted);
    if (status.deleted) {
      remove();
      return true;
    }
  } else {
    // A deletion for an unknown article must not create a record, and the counter rises only after
    // a successful append.
    if (status.deleted || !append()) return true;
    WriterCounters& counters = m_context.counters;
    ++counters.articles;
    if (counters.show) counters.show(142, std::to_string(counters.articles));
  }
  Gathering gathering(*this);
  // Only a new record gets these starting values; an update must not reset them in an existing
  // one.
  if (!found) {
    putTexts({{m_code, m_context.options.supplierCode},
              {m_catalogue, "01"},
              {m_vmg, "1"},
              {m_pkz, "4"},
              {m_lpkz, "1"},
              {m_currency, "EUR"},
              {m_metaReference, m_context.checkDigitNumberOf(number)}});
  }
  fill(object);
  takeTexts(object);
  return true;
}

void ArticleWriter::store(FieldValue& value, const ObjectRow&, std::size_t) {
  const Coding coding = m_coding[value.field];
  switch (coding) {
    case Coding::Ean:
      // Text that yields no positive number, such as "0000000000000", is stored as empty.
      if (val(value.text) <= 0) value.text = {};
      break;
    case Coding::QuantityUnit:
    case Coding::PriceUnit: {
      // The objects of a page mostly repeat their units: the code made last is kept.
      UnitCode& unit = m_unitCodes[coding == Coding::PriceUnit];
      // Slot 0 serves quantity units and slot 1 price units. The made flag tells an unused slot
      // from one whose text is really empty.
      if (!unit.made || unit.text != value.text) {
        unit.text = value.text;
        unit.code = coding == Coding::QuantityUnit ? EXMENGENEINHEIT(value.text, true) : priceUnitCode(value.text);
        unit.made = true;
      }
      value.take(unit.code);
      break;
    }
    case Coding::Price:
      value.take(priceInCents(value.text));
      break;
    case Coding::None:
      break;
  }
  put(value);
}

// Has to agree with store(): a field given a coding there is no longer stored unchanged.
bool ArticleWriter::storesAsConverted(std::size_t field) const { return m_coding[field] == Coding::None; }

void ArticleWriter::logDuplicate(bool deleted) {
  const std::string line = m_lookUpValue + " ist bereits vorhanden. " + (deleted ? "deleted" : "-") + "\r\n";
  WRITE_STREAM(m_context.owner, platform::fromUtf8(line, platform::CodePage::Windows1252),
               m_context.downloadFolder / "DoppelArtikel.txt", false, false);
}

ArticleCompletionWriter::ArticleCompletionWriter(WriterContext& context) : ArticleCycle(context) {}

// The status is ignored and an unknown article is passed over, so nothing is added or removed
// here.
bool ArticleCompletionWriter::write(const ObjectArray& object, const ObjectStatus&) {
  m_context.rawMaterialArticle = false;
  if (!hasKeyRow()) return false;
  std::string number;
  bool found = false;
  if (!lookUp(object, number, found) || !found) return true;
  Gathering gathering(*this);
  fill(object);
  takeTexts(object);
  return true;
}

void ArticleCompletionWriter::store(FieldValue& value, const ObjectRow&, std::size_t) {
  if (m_table->structure()[value.field].name == "DAT") {
    std::string stored;
    record().getDate(value.field, stored);
    // Keeps the later date: a stored "20240501" wins over an incoming "20240315". Comparing as
    // text gives date order only while both are written year first.
    if (stored > value.text) value.take(std::move(stored));
  }
  put(value);
}

}  // namespace common::dataservice
