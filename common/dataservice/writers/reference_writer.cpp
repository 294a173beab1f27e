/*
 * Writes one object into the reference table, choosing by the supplier code between two cycles
 * that share the table and differ in mapping page, key field and treatment of NUMMER. The cycle
 * takes the key, looks up code plus check-digit number, then deletes, leaves alone or appends, and
 * fills what remains. The supplier code in the shared options has to be padded before it is
 * compared or put into the look-up value, so the outer write comes first.
 */
#include "common/dataservice/writers/reference_writer.h"

#include "common/dataservice/writers/bill_writers.h"
#include "common/files/record_io.h"
#include "common/import/wholesaler/supplier_master.h"
#include "common/strings/text.h"
#include "platform/codepage.h"

namespace common::dataservice {
namespace {

constexpr long kNumberWidth = 14;

}  // namespace

// The field indices are resolved once here. A field the table lacks gives -1, which the put calls
// ignore.
ReferenceWriter::PageCycle::PageCycle(WriterContext& context, std::string_view page, std::string_view keyField,
                                      bool numberLast)
    : RecordWriteCycle(context, context.tables.references, "REFERENZ", keyField, page),
      m_numberLast(numberLast),
      m_number(fieldIndex("NUMMER")), m_code1(fieldIndex("GH_KZ1")), m_code(fieldIndex("GH_KZ")),
      m_switch(fieldIndex("SCHALTER")), m_catalogue(fieldIndex("KATALOG")) {}

ReferenceWriter::ReferenceWriter(WriterContext& context)
    : m_context(context),
      m_publisher(context, "article", "ART_NUM", false),
      m_supplier(context, "supplier_shortcut", "NUMMER", true) {}

bool ReferenceWriter::write(const ObjectArray& object, const ObjectStatus& status) {
  std::string& code = m_context.options.supplierCode;
  padSupplierCode(code);
  return (code == import::kPublisherCode ? m_publisher : m_supplier).write(object, status);
}

bool ReferenceWriter::PageCycle::write(const ObjectArray& object, const ObjectStatus& status) {
  if (!hasKeyRow()) return false;
  std::string key;
  if (!keyOf(object, key)) return true;
  const std::string& code = m_context.options.supplierCode;
  const bool publisher = code == import::kPublisherCode;
  if (publisher && !inBillOfMaterial(m_context, alltrim(key))) return true;
  // Four characters of code and 14 of number make an 18-character value. It is kept in a member
  // because number views it until the gathering has closed.
  m_lookUpValue.assign(code);
  appendPadded(m_lookUpValue, checkDigitNumber(key), kNumberWidth);
  const std::string_view number = std::string_view(m_lookUpValue).substr(code.size());
  bool appended = false;
  if (find(m_lookUpValue)) {
    if (m_context.options.metaStamm) logDuplicate(number, status.deleted);
    if (status.deleted) {
      remove();
      return true;
    }
    if (isActive(object)) return true;
  } else {
    // A deleted object without a record needs nothing, and the short circuit keeps it from
    // appending a blank one.
    if (status.deleted || !append()) return true;
    WriterCounters& counters = m_context.counters;
    ++counters.references;
    if (counters.show) counters.show(141, std::to_string(counters.references));
    appended = true;
  }
  Gathering gathering(*this);
  if (appended) {
    // A publisher's number goes in before the fill, so a mapped NUMMER may replace it; for a
    // supplier, -1 skips it here.
    putTexts({{m_numberLast ? -1 : m_number, number},
              {m_code1, "RIRE"},
              {m_code, code},
              {m_switch, "3"},
              {m_catalogue, "01"}});
  }
  fill(object);
  if (m_numberLast) putText(m_number, number);
  return true;
}

void ReferenceWriter::PageCycle::store(FieldValue& value, const ObjectRow&, std::size_t) {
  if (!m_numberLast || static_cast<int>(value.field) != m_number) put(value);
}

// Has to agree with store: a true for NUMMER would let the fill store the text itself, past the
// exclusion.
bool ReferenceWriter::PageCycle::storesAsConverted(std::size_t field) const {
  return !m_numberLast || static_cast<int>(field) != m_number;
}

void ReferenceWriter::PageCycle::logDuplicate(std::string_view number, bool deleted) {
  // For "81234560" the substr from position 2 gives "123456", the number without its leading 8 and
  // check digit.
  const std::string line = m_context.options.supplierCode + " " + std::string(number) + " " + substr(number, 2, 6) +
                           " ist bereits vorhanden. " + (deleted ? "deleted" : "-") + "\r\n";
  WRITE_STREAM(m_context.owner, platform::fromUtf8(line, platform::CodePage::Windows1252),
               m_context.downloadFolder / "DoppelGHVerkn.txt", false, false);
}

}  // namespace common::dataservice
