// The writers of the bill-of-material lines (MATERIAL.DBF) and of the construction times (BAUZEIT.DBF).
// Both store the article number as its check-digit number. write gives false only when the mapping rows hold
// no key row (for the lines also none for NUMMER); nothing is written then. GUI thread only.
#pragma once

#include <string>

#include "common/dataservice/writers/record_write_cycle.h"

namespace common::dataservice {

// True when the article may be written under box 112 "nur Stücklisten-Artikel": always in the
// article-master run or with the box unticked, else only when a bill-of-material line's key on the
// controlling order (NUMMER) begins with "8" + the article number.
bool inBillOfMaterial(const WriterContext& context, const std::string& articleNumber);

// _DBSCHREIBMATERIAL: appends one line per object that is not deleted (no look-up), chapter 99 only with
// box 109. A member value longer than its field is not stored: the information box
// "Connect_wnd-DBSchreibMaterial 126" names the position and the object row, and the line is still written.
class BillOfMaterialWriter final : public RecordWriteCycle {
 public:
  explicit BillOfMaterialWriter(WriterContext& context);
  bool write(const ObjectArray& object, const ObjectStatus& status);

 private:
  void store(FieldValue& value, const ObjectRow& member, std::size_t row) override;
  bool storesAsConverted(std::size_t) const override { return false; }

  const MappingRow* m_numberRow = nullptr;
  std::string m_position;
};

// _DBSCHREIBBAUZEIT: the construction time looked up by its stored NUMMER (the check-digit number) on
// INT_BAU (in the article-master run with KATALOG "01" on INT_B); a deleted object deletes it, any other fills it (appended with SCHALTER "2" and KATALOG "01"
// when missing). NUMMER and AE100 (AE60 / 0.6, 3 decimals) follow the fill.
class ConstructionTimeWriter final : public RecordWriteCycle {
 public:
  explicit ConstructionTimeWriter(WriterContext& context);
  bool write(const ObjectArray& object, const ObjectStatus& status);

 private:
  // What the mapping puts into NUMMER is left out: the stored number goes there after the fill.
  void store(FieldValue& value, const ObjectRow& member, std::size_t row) override;
  bool storesAsConverted(std::size_t field) const override;

  int m_switch, m_catalogue, m_number, m_ae60, m_ae100;
  std::string m_lookUpValue;
};

}  // namespace common::dataservice
