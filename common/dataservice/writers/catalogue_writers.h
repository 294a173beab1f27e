// The writers of the catalogue-side pages: pre-texts (VORTEXT.DBF), positions (QOR.DBF), groups
// (GRUPPEN.DBF) and article groups (ARTGRUP.DBF). Each object is looked up by its key: a deleted one
// deletes its record, an active one leaves a found record alone, any other fills it; a record not found is
// appended unless the object is deleted. write gives false only when the mapping rows hold no key row for
// the table; nothing is written then. GUI thread only.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "common/dataservice/writers/record_write_cycle.h"

namespace common::dataservice {

// The shared steps of the four writers.
class CatalogueWriter : public RecordWriteCycle {
 public:
  bool write(const ObjectArray& object, const ObjectStatus& status);

 protected:
  // keyWidth: the look-up pads the key to it; chapter99Test: a key beginning with "99" is skipped unless
  // box 109 is ticked.
  CatalogueWriter(WriterContext& context, dbf::Table* table, std::string_view tableName, std::string_view keyField,
                  long keyWidth, bool chapter99Test);

  virtual bool lookUp(const std::string& paddedKey) { return find(paddedKey); }
  virtual bool appendRecord(const std::string& paddedKey);
  virtual void removeRecord(const std::string& paddedKey);
  // What an appended record gets before the fill: the key field.
  virtual void putOnAppend(const std::string& key);
  // Steps after the fill.
  virtual void completed(const std::string&) {}

  std::string m_keyField;

 private:
  long m_keyWidth;
  bool m_chapter99Test;
};

// _DBSCHREIBVORTEXT: key VT_ID, padded to 14 on INT_VOR, chapter-99 test on the identifier.
class PreTextWriter final : public CatalogueWriter {
 public:
  explicit PreTextWriter(WriterContext& context);
};

// _DBSCHREIBGRUPPEN: key GR, padded to 6 on INT_GRUP, chapter-99 test on the group number.
class GroupWriter final : public CatalogueWriter {
 public:
  explicit GroupWriter(WriterContext& context);
};

// _DBSCHREIBARTGRUP: key GR, padded to 6. The table has no tag during the import: groups are found through
// a map from GR to record number, read from the table at the first object and kept up to date.
class ArticleGroupWriter final : public CatalogueWriter {
 public:
  explicit ArticleGroupWriter(WriterContext& context);

 private:
  bool lookUp(const std::string& paddedKey) override;
  bool appendRecord(const std::string& paddedKey) override;
  void removeRecord(const std::string& paddedKey) override;

  bool m_read = false;
  std::map<std::string, uint32_t> m_records;
};

// _DBSCHREIBQOR: key LPOSNR, padded to 14 on INT_POS, chapter-99 test. Fills only empty fields (dates of
// "_DAT" fields as yyyymmdd text, MEH as its quantity-unit code); an appended position gets LPOSNR, the
// producer ILN, LFDNR "000", KATALOG "01" and JAHR. Afterwards INFO_DAT and KNOTIZ_DAT := PNOTIZ_DAT, NOTIZ
// and NOTIZ_DAT from the pre-text of METAVTNR when there is one, and LOHNGR from the wage ranges when empty.
class PositionWriter final : public CatalogueWriter {
 public:
  explicit PositionWriter(WriterContext& context);

 private:
  void putOnAppend(const std::string& key) override;
  void store(FieldValue& value, const ObjectRow& member, std::size_t row) override;
  bool storesAsConverted(std::size_t) const override { return false; }
  void completed(const std::string& key) override;
  void takePreText();
};

}  // namespace common::dataservice
