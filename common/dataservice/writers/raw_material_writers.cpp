/*
 * Spreads the nested surcharge list of an object over numbered slot fields. Both writers walk the
 * list once: a surcharge_type member moves on to the next slot, and the members after it fill that
 * slot. The position writer also keeps a list of kinds whose order matches the record numbers of
 * ROHSTOFF, while the article writer works on two tables, appending in Z_DATEN and then linking
 * the article it found in ELDANORM.
 */
#include "common/dataservice/writers/raw_material_writers.h"

#include <algorithm>

#include "common/domain/units.h"
#include "common/strings/string_utils.h"
#include "common/strings/text.h"

namespace common::dataservice {
namespace {

constexpr std::string_view kPublisherCreator = "VUZE";

// The slot number as the field names' ending; "" beyond the tables' slots (nothing is written there).
std::string slotField(std::string_view field, std::size_t slot) {
  // "ROHART" with slot 2 gives "ROHART2". Slot 0, a member ahead of the first surcharge_type,
  // gives "" as well.
  return slot >= 1 && slot <= kRawMaterialSlots ? std::string(field) + std::to_string(slot) : std::string();
}

}  // namespace

const ObjectArray* surchargeList(const ObjectArray& object) {
  const ObjectRow* row = memberRow(object, "\"surcharge\"");
  // Points into the object, so it is valid only as long as the object is.
  return row ? &row->rows : nullptr;
}

PositionRawMaterialWriter::PositionRawMaterialWriter(WriterContext& context)
    : RecordWriteCycle(context, context.tables.positions, "QOR", "LPOSNR") {}

bool PositionRawMaterialWriter::write(const ObjectArray& object, const ObjectStatus& status) {
  if (!hasKeyRow()) return false;
  std::string number;
  if (!keyOf(object, number)) return true;
  if (left(number, 2) == "99" && !m_context.options.chapter99) return true;
  if (status.deleted || !find(padr(number, 14))) return true;
  const ObjectArray* list = surchargeList(object);
  if (!list || list->size() < 4) return true;
  std::size_t slot = 0;
  std::size_t kindIndex = 0;
  std::string kind;
  for (std::size_t row = 0; row < list->size(); ++row) {
    const ObjectRow& member = (*list)[row];
    if (member.key == "\"surcharge_type\"") {
      // A fifth kind ends the whole walk, so it is neither stored nor added to the list of kinds.
      if (++slot > kRawMaterialSlots) break;
      kind = ROH_TXT(member.value);
      const auto known = std::find(m_kinds.begin(), m_kinds.end(), kind);
      // Counts from 1 like a record number: with two kinds known, a new one gets 3. Worked out
      // before push_back, which may invalidate the iterator.
      kindIndex = static_cast<std::size_t>(known - m_kinds.begin()) + 1;
      if (known == m_kinds.end()) m_kinds.push_back(kind);
      putText(slotField("ROHART", slot), kind);
    } else if (member.key == "\"service_item_basis\"") {
      putText(slotField("ROHBASIS", slot), member.value);
    } else if (member.key == "\"service_item_basis_weight\"") {
      putText(slotField("ROHGEW", slot), member.value);
    } else if (member.key == "\"service_item_correction\"") {
      putText(slotField("ROHKORR", slot), member.value);
    }
    // Called on each row once a kind is known, but recordKind appends only while the kind has no
    // record, so the row that takes effect is the kind's own and row + 1 is the one behind it.
    if (kindIndex > 0) recordKind(kindIndex, kind, *list, row + 1);
  }
  return true;
}

void PositionRawMaterialWriter::recordKind(std::size_t kindIndex, const std::string& kind, const ObjectArray& list,
                                           std::size_t next) {
  dbf::Table* kinds = m_context.tables.rawMaterials;
  // With two records present kind 3 is appended and becomes record 3; on later calls the count
  // covers it. This holds only while the list and the table grow together from empty.
  if (!kinds || kindIndex <= kinds->recordCount()) return;
  if (!kinds->appendBlank()) {
    m_context.cancel = true;
    return;
  }
  kinds->putString("ROHART", kind);
  kinds->putString("ROHBASIS", R_NULL(next < list.size() ? list[next].value : std::string()));
}

ArticleRawMaterialWriter::ArticleLookUp::ArticleLookUp(WriterContext& context)
    : RecordWriteCycle(context, context.tables.articles, "ELDANORM", "GHN") {}

ArticleRawMaterialWriter::ArticleRawMaterialWriter(WriterContext& context)
    : RecordWriteCycle(context, context.tables.rawMaterialData, "Z_DATEN", "KP_NR"), m_articles(context) {}

bool ArticleRawMaterialWriter::write(const ObjectArray& object, const ObjectStatus& status) {
  // Cleared first so that no early return leaves the flag of the previous article standing.
  m_context.rawMaterialArticle = false;
  std::string number;
  if (!m_articles.hasKeyRow()) return false;
  if (!m_articles.keyOf(object, number)) return true;
  const std::string& code = m_context.options.supplierCode;
  // Leaves ELDANORM on the article; the link at the end is written to that record, so nothing in
  // between may move the table.
  if (!m_articles.find(code + padr(number, 15))) return true;
  if (!hasKeyRow()) return false;
  std::string creatorNumber;
  if (!keyOf(object, creatorNumber)) return true;
  // The key parts have fixed widths: "VUZE" is followed by nine blanks to make 13.
  if (find(code + padr(kPublisherCreator, 13) + padr(creatorNumber, 15))) {
    if (status.deleted) remove();
    return true;
  }
  const ObjectArray* list = surchargeList(object);
  // append stands last in the condition, so a blank record is made only when the other tests have
  // passed.
  if (status.deleted || !list || list->size() < 3 || !append()) return true;
  putText("GH_KZ", code);
  putText("KP_Z", kPublisherCreator);
  putText("KP_NR", creatorNumber);
  m_context.rawMaterialArticle = true;
  std::size_t slot = 0;
  for (const ObjectRow& member : *list) {
    if (member.key == "\"surcharge_type\"") {
      ++slot;
      putText(slotField("RA", slot), TXT_ROH(member.value));
    } else if (member.key == "\"material_basis\"") {
      putText(slotField("RB", slot), member.value);
    } else if (member.key == "\"material_basis_weight\"") {
      putText(slotField("RG", slot), member.value);
    }
  }
  // From here the puts go to the article record, not to the new Z_DATEN record.
  m_articles.putText("RKZ", "1");
  m_articles.putText("KP_Z", kPublisherCreator);
  m_articles.putText("KP_NR", creatorNumber);
  return true;
}

}  // namespace common::dataservice
