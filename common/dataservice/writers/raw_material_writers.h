// The raw-material writers: the position raw-material page fills the four raw-material slots of positions
// that exist and records every raw-material kind the run meets first in ROHSTOFF.DBF; the article
// raw-material page gives an article that exists its raw-material record in Z_DATEN.DBF and links it. Both
// read only the key members and the nested "surcharge" list, no field fill: each surcharge_type member
// begins a slot; the tables have four, and slots beyond the fourth are ignored. write gives false only when
// a key row is missing; nothing is written then. GUI thread only.
#pragma once

#include <string>
#include <vector>

#include "common/dataservice/writers/record_write_cycle.h"

namespace common::dataservice {

// The tables' raw-material slots.
inline constexpr std::size_t kRawMaterialSlots = 4;

// The rows of the first object row whose key is "\"surcharge\""; nullptr when there is none.
const ObjectArray* surchargeList(const ObjectArray& object);

// _DBSCHREIBQORZDATEN: for a position that exists (LPOSNR padded to 14 on INT_POS; chapter 99 only with box
// 109) and a list of at least 4 rows, ROHARTn := ROH_TXT of the kind, ROHBASISn, ROHGEWn and ROHKORRn := the
// values of service_item_basis, service_item_basis_weight and service_item_correction; the slots the list
// does not reach keep their values. A deleted object changes nothing. A kind met for the first time in the
// run (kinds()) is appended to ROHSTOFF.DBF with the R_NULL form of the row after its kind row. The writer
// lives for one run, which starts with an empty ROHSTOFF.DBF.
class PositionRawMaterialWriter final : public RecordWriteCycle {
 public:
  explicit PositionRawMaterialWriter(WriterContext& context);
  bool write(const ObjectArray& object, const ObjectStatus& status);

  // _AROH: the kinds (symbols) met so far, in order of first appearance.
  const std::vector<std::string>& kinds() const { return m_kinds; }

 private:
  void recordKind(std::size_t kindIndex, const std::string& kind, const ObjectArray& list, std::size_t next);

  std::vector<std::string> m_kinds;
};

// _DBSCHREIBZDATEN: the article _CGHKZ + GHN padded to 15 (INT_GHNR) must exist; its raw-material record
// _CGHKZ + "VUZE" padded to 13 + KP_NR padded to 15 (INT_Z) is deleted by a deleted object and otherwise
// left as it is when found. When missing and the list has at least 3 rows it is appended (GH_KZ, KP_Z
// "VUZE", KP_NR; RAn := TXT_ROH of the kind, RBn, RGn := material_basis, material_basis_weight) and the
// article linked (RKZ "1", KP_Z "VUZE", KP_NR), and _LROHKZ set.
class ArticleRawMaterialWriter final : public RecordWriteCycle {
 public:
  explicit ArticleRawMaterialWriter(WriterContext& context);
  bool write(const ObjectArray& object, const ObjectStatus& status);

 private:
  // The article look-up on ELDANORM.DBF by its key row for GHN.
  class ArticleLookUp final : public RecordWriteCycle {
   public:
    explicit ArticleLookUp(WriterContext& context);
    using RecordWriteCycle::find;
    using RecordWriteCycle::hasKeyRow;
    using RecordWriteCycle::keyOf;
    using RecordWriteCycle::putText;
  };

  ArticleLookUp m_articles;
};

}  // namespace common::dataservice
