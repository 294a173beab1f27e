// _DBSCHREIBREFERENZ: the references of REFERENZ.DBF, which link a catalogue article number (its check-digit
// number) to a supplier's article. The publisher's data ("DXL ") are read through the mapping rows of the
// page "article" and keyed on ART_NUM, a supplier's through those of the page "supplier_shortcut" and keyed
// on NUMMER; rows of other pages are never used. The look-up is _CGHKZ (made exactly 4 characters and kept
// so) + the check-digit number padded to 14 on INT_REF. GUI thread only.
#pragma once

#include <string_view>

#include "common/dataservice/writers/record_write_cycle.h"

namespace common::dataservice {

// A deleted object deletes its reference; an active one leaves a found reference alone; any other fills
// every mapped field, appended when missing with NUMMER, GH_KZ1 "RIRE", GH_KZ, SCHALTER "3", KATALOG "01"
// (counted in _I, shown in text field 141). A supplier's NUMMER is the check-digit number whatever the fill
// put there. With box 112 a publisher's reference in no bill-of-material line is skipped (not in the
// article-master run). In the article-master run a reference found again appends its line to
// "DoppelGHVerkn.txt" of the download folder. write gives false only when the page's mapping rows hold no
// key row; nothing is written then.
class ReferenceWriter final {
 public:
  explicit ReferenceWriter(WriterContext& context);
  bool write(const ObjectArray& object, const ObjectStatus& status);

 private:
  // The cycle on the mapping rows of one page.
  class PageCycle final : public RecordWriteCycle {
   public:
    // numberLast: NUMMER is the check-digit number whatever the mapping puts there (a supplier's page).
    PageCycle(WriterContext& context, std::string_view page, std::string_view keyField, bool numberLast);
    bool write(const ObjectArray& object, const ObjectStatus& status);

   private:
    // With numberLast, what the mapping puts into NUMMER is left out: the number goes there last.
    void store(FieldValue& value, const ObjectRow& member, std::size_t row) override;
    bool storesAsConverted(std::size_t field) const override;
    void logDuplicate(std::string_view number, bool deleted);

    bool m_numberLast;
    int m_number, m_code1, m_code, m_switch, m_catalogue;
    std::string m_lookUpValue;  // the supplier code and the check-digit number
  };

  WriterContext& m_context;
  PageCycle m_publisher;
  PageCycle m_supplier;
};

}  // namespace common::dataservice
