/*
 * Brings an object into its catalogue table in a fixed sequence: key, chapter test, look-up, then
 * delete, leave alone, or append and fill. CatalogueWriter::write holds the sequence and the
 * derived writers replace single steps of it. The steps work on the record the table stands on, so
 * an overridden look-up or append must leave the table there. The padded key serves the look-up,
 * the unpadded one the stored field and the steps after the fill.
 */
#include "common/dataservice/writers/catalogue_writers.h"

#include "common/domain/units.h"
#include "common/strings/text.h"

namespace common::dataservice {

CatalogueWriter::CatalogueWriter(WriterContext& context, dbf::Table* table, std::string_view tableName,
                                 std::string_view keyField, long keyWidth, bool chapter99Test)
    : RecordWriteCycle(context, table, tableName, keyField),
      m_keyField(keyField),
      m_keyWidth(keyWidth),
      m_chapter99Test(chapter99Test) {}

bool CatalogueWriter::write(const ObjectArray& object, const ObjectStatus& status) {
  if (!hasKeyRow()) return false;
  std::string key;
  if (!keyOf(object, key)) return true;
  // Tested before the look-up, so with box 109 unticked even a deleted object leaves an existing
  // chapter 99 record in place.
  if (m_chapter99Test && startsWith(key, "99") && !m_context.options.chapter99) return true;
  // The look-up is exact, so the blanks count: key "12" at width 6 is sought as "12" and four
  // blanks.
  const std::string padded = padr(key, m_keyWidth);
  if (lookUp(padded)) {
    if (status.deleted) {
      removeRecord(padded);
      return true;
    }
    if (isActive(object)) return true;
  } else {
    if (status.deleted) return true;
    if (!appendRecord(padded)) return true;
    // Runs outside a gathering, so these values are in the record before the fill.
    // PositionWriter::store relies on that: it finds the fields already holding a value and leaves
    // them.
    putOnAppend(key);
  }
  fill(object);
  completed(key);
  return true;
}

bool CatalogueWriter::appendRecord(const std::string&) { return append(); }

void CatalogueWriter::removeRecord(const std::string&) { remove(); }

void CatalogueWriter::putOnAppend(const std::string& key) { putText(m_keyField, key); }

PreTextWriter::PreTextWriter(WriterContext& context)
    : CatalogueWriter(context, context.tables.preTexts, "VORTEXT", "VT_ID", 14, true) {}

GroupWriter::GroupWriter(WriterContext& context)
    : CatalogueWriter(context, context.tables.groups, "GRUPPEN", "GR", 6, true) {}

ArticleGroupWriter::ArticleGroupWriter(WriterContext& context)
    : CatalogueWriter(context, context.tables.articleGroups, "ARTGRUP", "GR", 6, false) {}

bool ArticleGroupWriter::lookUp(const std::string& paddedKey) {
  if (!m_read) {
    m_read = true;
    const int field = m_table->fieldIndex("GR");
    for (uint32_t recno = 1; field >= 0 && recno <= m_table->recordCount(); ++recno) {
      std::string group;
      if (!m_table->goTo(recno) || m_table->deleted() || !m_table->getString(field, group)) continue;
      // emplace keeps the first entry, so of two records with the same group the one with the
      // lower record number is used.
      m_records.emplace(group, recno);
    }
  }
  const auto found = m_records.find(paddedKey);
  // goTo puts the table on the record, as a seek would; the delete or fill that follows depends on
  // it.
  return found != m_records.end() && m_table->goTo(found->second);
}

bool ArticleGroupWriter::appendRecord(const std::string& paddedKey) {
  if (!append()) return false;
  // Without this entry a second object of the same group in the run would append the group again.
  m_records[paddedKey] = m_table->recno();
  return true;
}

void ArticleGroupWriter::removeRecord(const std::string& paddedKey) {
  remove();
  // Forgets the group, so a later object with this key is appended as new.
  m_records.erase(paddedKey);
}

PositionWriter::PositionWriter(WriterContext& context)
    : CatalogueWriter(context, context.tables.positions, "QOR", "LPOSNR", 14, true) {}

void PositionWriter::putOnAppend(const std::string& key) {
  putText("LPOSNR", key);
  putText("ILN", kProducerIln);
  putText("LFDNR", "000");
  putText("KATALOG", "01");
  putText("JAHR", left(m_context.options.edition, 2));
}

void PositionWriter::store(FieldValue& value, const ObjectRow& member, std::size_t) {
  const std::string& name = m_table->structure()[value.field].name;
  if (name.find("_DAT") != std::string::npos) {
    // Taken from the raw member value, so "2023-07-15" becomes "20230715" whatever type the field
    // has.
    value.take(left(strtran(alltrim(member.value), "-", ""), 8));
  } else if (name == "MEH") {
    value.take(EXMENGENEINHEIT(value.text, true));
  }
  // isEmpty first writes what is gathered, so when two members map to one field, the first
  // non-empty value stays.
  if (isEmpty(value.field)) put(value);
}

void PositionWriter::completed(const std::string& key) {
  const std::string noteDate = get("PNOTIZ_DAT");
  // putText does not pass through store, so both dates are overwritten even in a position that
  // already had them.
  putText("INFO_DAT", noteDate);
  putText("KNOTIZ_DAT", noteDate);
  takePreText();
  if (get("LOHNGR").empty()) {
    const auto row = HOLELOHNMONTGRP(m_context.options.wageRows, key);
    // "10" is the wage group when no range yields a row for the position.
    putText("LOHNGR", row ? row->lohngr : std::string("10"));
  }
}

void PositionWriter::takePreText() {
  dbf::Table* preTexts = m_context.tables.preTexts;
  if (!preTexts) return;
  bool found = false;
  // The seek moves only the pre-text table; the position stays current. When nothing is found,
  // NOTIZ and NOTIZ_DAT keep what they hold.
  if (!preTexts->seek(padr(get("METAVTNR"), 14), dbf::SeekMode::Exact, found) || !found) return;
  std::string text;
  std::string date;
  preTexts->getMemo("VT_BEZ", text);
  preTexts->getDate("DATUM", date);
  putText("NOTIZ", text);
  putText("NOTIZ_DAT", date);
}

}  // namespace common::dataservice
