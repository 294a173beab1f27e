/*
 * Writes MATERIAL lines and BAUZEIT records from parsed objects, using the look-up, append and
 * fill steps of RecordWriteCycle. Each write first checks its key rows and reads the numbers, then
 * applies the box filters, and touches its table only after that, so a filtered object leaves no
 * blank record. Inside a Gathering the puts are collected in call order: the fixed values come
 * first, then the mapped members, then the article number.
 */
#include "common/dataservice/writers/bill_writers.h"

#include "common/strings/rounding.h"
#include "common/strings/text.h"

namespace common::dataservice {

// The partial seek matches on the leading characters alone: article "123456" is sought as
// "8123456", whatever follows it in the line's key. Without a bill-of-material table the filter
// lets no article through.
bool inBillOfMaterial(const WriterContext& context, const std::string& articleNumber) {
  if (context.options.metaStamm || !context.options.billOfMaterialOnly) return true;
  bool found = false;
  dbf::Table* lines = context.tables.billOfMaterial;
  return lines && lines->seek("8" + articleNumber, dbf::SeekMode::Partial, found) && found;
}

BillOfMaterialWriter::BillOfMaterialWriter(WriterContext& context)
    : RecordWriteCycle(context, context.tables.billOfMaterial, "MATERIAL", "LPOSNR"),
      m_numberRow(keyRowOf("NUMMER")) {}

bool BillOfMaterialWriter::write(const ObjectArray& object, const ObjectStatus& status) {
  if (!hasKeyRow() || !m_numberRow) return false;
  std::string key;
  std::string number;
  if (!keyOf(object, key) || !valueAt(object, m_numberRow, number)) return true;
  // Kept in a member because store names the position in its message; it must be set before the
  // fill.
  m_position = padr(alltrim(key), 14);
  // A number whose trimmed length is neither 6 nor 11 characters has no check-digit form, and
  // NUMMER then gets 14 blanks.
  const std::string articleNumber = padr(checkDigitNumber(number), 14);
  if (startsWith(m_position, "99") && !m_context.options.chapter99) return true;
  // The status is tested before append, so a deleted object adds no blank line. A failed append
  // still returns true; the run learns of it through the context's cancel flag.
  if (status.deleted || !append()) return true;
  Gathering gathering(*this);
  putText("LPOSNR", m_position);
  putText("ILN", kProducerIln);
  putText("LFDNR", "000");
  putText("SCHALTER", "2");
  putText("KATALOG", "01");
  fill(object);
  // Put behind the fill so that it follows whatever the mapping gathered for NUMMER.
  putText("NUMMER", articleNumber);
  return true;
}

void BillOfMaterialWriter::store(FieldValue& value, const ObjectRow& member, std::size_t row) {
  // Characters are compared, not bytes: a field of 14 takes 14 characters and refuses 15.
  if (static_cast<std::size_t>(m_table->structure()[value.field].length) < len(member.value)) {
    m_context.owner.information("Connect_wnd-DBSchreibMaterial 126", "Fehler in Länge DATA zu FeldLänge, Objekt " +
                                                                         m_position + " Zeile " +
                                                                         std::to_string(row));
    return;
  }
  put(value);
}

ConstructionTimeWriter::ConstructionTimeWriter(WriterContext& context)
    : RecordWriteCycle(context, context.tables.constructionTimes, "BAUZEIT", "NUMMER"),
      m_switch(fieldIndex("SCHALTER")), m_catalogue(fieldIndex("KATALOG")), m_number(fieldIndex("NUMMER")),
      m_ae60(fieldIndex("AE60")), m_ae100(fieldIndex("AE100")) {}

bool ConstructionTimeWriter::write(const ObjectArray& object, const ObjectStatus& status) {
  if (!hasKeyRow()) return false;
  std::string articleNumber;
  if (!keyOf(object, articleNumber)) return true;
  if (!inBillOfMaterial(m_context, articleNumber)) return true;
  // The reference points into the context's one-entry cache and holds only until another number is
  // asked for; nothing below does so.
  const std::string& stored = m_context.checkDigitNumberOf(articleNumber);
  // The article-master run's tag INT_B has KATALOG behind NUMMER; its times are all of catalogue "01".
  bool appended = false;
  m_lookUpValue.clear();
  appendPadded(m_lookUpValue, stored, 14);
  if (m_context.options.metaStamm) m_lookUpValue += "01";
  if (find(m_lookUpValue)) {
    if (status.deleted) {
      remove();
      return true;
    }
  } else {
    if (status.deleted || !append()) return true;
    appended = true;
  }
  {
    // The block closes the gathering before AE60 is read back. Without it getNumber would still
    // see the value from before the fill.
    Gathering gathering(*this);
    if (appended) putTexts({{m_switch, "2"}, {m_catalogue, "01"}});
    fill(object);
    putText(m_number, stored);
  }
  double ae60 = 0;
  if (m_ae60 >= 0) m_table->getNumber(static_cast<std::size_t>(m_ae60), ae60);
  if (m_ae100 < 0) return true;
  // putNumber rounds to the field's decimals by the rule of round: to three of them, the value goes as it is.
  const auto ae100 = static_cast<std::size_t>(m_ae100);
  // An AE60 of 30 gives 50, one of 20 gives 33.333. When the table has no AE60, the result is 0.
  const double value = ae60 / 0.6;
  m_table->putNumber(ae100, m_table->structure()[ae100].decimals == 3 ? value : round(value, 3));
  return true;
}

void ConstructionTimeWriter::store(FieldValue& value, const ObjectRow&, std::size_t) {
  if (static_cast<int>(value.field) != m_number) put(value);
}

// Must stay in step with store: a field answered with true here can bypass store in the fill, and
// the mapped text would then reach NUMMER.
bool ConstructionTimeWriter::storesAsConverted(std::size_t field) const {
  return static_cast<int>(field) != m_number;
}

}  // namespace common::dataservice
