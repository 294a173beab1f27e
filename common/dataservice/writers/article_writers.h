// The writers of the article table ELDANORM.DBF: the article writer of the article page, and the completion
// writer of the article raw-material page, which only fills articles that exist. Both look an article up
// on INT_GHNR by the supplier code (padded to 4 and kept so) and the GH number padded to 15. write gives
// false only when the mapping rows hold no key row for GHN; nothing is written then. GUI thread only.
#pragma once

#include <string>
#include <vector>

#include "common/dataservice/writers/record_write_cycle.h"

namespace common::dataservice {

// The shared look-up and the long text and media link both writers take from nested members.
class ArticleCycle : public RecordWriteCycle {
 protected:
  explicit ArticleCycle(WriterContext& context);
  // The key, the bill-of-material filter and the look-up; false when the object is not to be written.
  // found tells whether the article exists (the table is on it then).
  bool lookUp(const ObjectArray& object, std::string& number, bool& found);
  // INFOLANG from "description_long", URL from the url sources of a "mime_info" list of at least 3 rows.
  void takeTexts(const ObjectArray& object);

  std::string m_lookUpValue;
};

// _DBSCHREIBELDANORM: a deleted object deletes its article; any other fills it, appended with its fixed
// values when missing (counted in _N, shown in text field 142). Quantity unit, price unit and prices are
// stored in their coded forms. In the article-master run an article found again is logged in
// "DoppelArtikel.txt" of the download folder.
class ArticleWriter final : public ArticleCycle {
 public:
  explicit ArticleWriter(WriterContext& context);
  bool write(const ObjectArray& object, const ObjectStatus& status);

 private:
  enum class Coding { None, Ean, QuantityUnit, PriceUnit, Price };

  void store(FieldValue& value, const ObjectRow& member, std::size_t row) override;
  bool storesAsConverted(std::size_t field) const override;
  void logDuplicate(bool deleted);

  struct UnitCode {
    bool made = false;
    std::string text, code;
  };

  std::vector<Coding> m_coding;  // per field of the table
  UnitCode m_unitCodes[2];       // the quantity unit and the price unit made last
  // The fields a new article gets its fixed values in.
  int m_code, m_catalogue, m_vmg, m_pkz, m_lpkz, m_currency, m_metaReference;
};

// _DBSCHREIBELDANORM_PLUS: fills articles that exist, whatever the object's status, keeping the later DAT.
class ArticleCompletionWriter final : public ArticleCycle {
 public:
  explicit ArticleCompletionWriter(WriterContext& context);
  bool write(const ObjectArray& object, const ObjectStatus& status);

 private:
  void store(FieldValue& value, const ObjectRow& member, std::size_t row) override;
};

// The whole cents of a price text ("12.345" gives "1235", a text without a number "0").
std::string priceInCents(std::string_view price);

}  // namespace common::dataservice
