// A small catalogue for the entry tests: QOR.DBF with the positions given and its index INPOS in the
// context's data folder (replacing one there), open in H_Server on INPOS, with the scheme 222 (numbers "01.01.01") and the
// chapters of the positions as the edition values.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/catalog/structures.h"
#include "common/context.h"
#include "common/strings/text.h"
#include "dbf/index_files.h"
#include "dbf/table.h"
#include "tests/support/position_tables.h"

namespace testing_support {

struct EntryPosition {
  std::string number;
  double ae = 0;
  double mat = 0;
  double grund = 0;
  std::string info{};
  std::string lohngr{};
  std::string text{};
};

// The positions of most entry tests, in book order.
inline std::vector<EntryPosition> entryPositions() {
  return {{"01.01.01", 30, 10, 0, "Abzweigdose", "", "Dose setzen"},
          {"01.01.02", 30, 10, 5, "Abzweigdose mit Grundpreis"},
          {"01.02.01", 12, 3},
          {"01.05.01", 6, 1},
          {"01.05.02", 6, 2},
          {"02.01.01", 45, 20},
          {"02.03.01", 20, 8},
          {"03.01.01", 10, 1}};
}

inline void writeEntryCatalogue(common::Context& context, const std::vector<EntryPosition>& positions,
                                const std::string& catalogueId = "01") {
  const std::filesystem::path file = context.folders.data / "QOR.DBF";
  context.tables.H_Server.reset();
  for (const char* old : {"QOR.DBF", "QOR.FPT", "INPOS.CDX"}) std::filesystem::remove(context.folders.data / old);
  ASSERT_TRUE(dbf::Table::create(file, common::catalog::DBSTRUC_QOR(), dbf::Driver::Cdx));
  std::unique_ptr<dbf::Table> table;
  ASSERT_TRUE(dbf::Table::open(file, {}, table));
  std::string chapters;
  for (const EntryPosition& p : positions) {
    ASSERT_TRUE(table->appendBlank());
    ASSERT_TRUE(table->putString("LPOSNR", p.number));
    ASSERT_TRUE(table->putString("KATALOG", catalogueId));
    ASSERT_TRUE(table->putString("INFO", p.info));
    ASSERT_TRUE(table->putString("LOHNGR", p.lohngr));
    ASSERT_TRUE(table->putNumber("AE", p.ae));
    ASSERT_TRUE(table->putNumber("MAT", p.mat));
    ASSERT_TRUE(table->putNumber("GRUND", p.grund));
    ASSERT_TRUE(table->putMemo("PNOTIZ", p.text));
    const std::string chapter = common::left(p.number, 2) + ",";
    if (chapters.find(chapter) == std::string::npos) chapters += chapter;
  }
  ASSERT_TRUE(table->commit());
  ASSERT_TRUE(dbf::createIndexFile(context.folders.data / "INPOS.CDX", "LPOSNR+ILN+LFDNR+KATALOG", *table, {}));
  std::unique_ptr<dbf::IndexFile> index;
  ASSERT_TRUE(dbf::openIndexFile(context.folders.data / "INPOS.CDX", *table, index));
  table->addOrder(std::move(index));
  ASSERT_TRUE(table->setOrder("INPOS"));
  ASSERT_TRUE(table->goTop());
  context.tables.H_Server = std::move(table);
  context.edition.POSNR_SCHEMA = "222";
  context.edition.POSNR_LAENGE = 8;
  context.edition.KAPITEL_LISTE = chapters;
  context.settings.Katalog = catalogueId;
}

// The data and temp folders below dir, the rates 45,74 / 50,00 and surcharges 20 / 25 of the settings,
// and the catalogue of entryPositions().
inline void prepareEntry(common::Context& context, const std::filesystem::path& dir) {
  makeFolders(context, dir);
  context.settings.LOHN1 = "45,74";
  context.settings.LOHN2 = "50,00";
  context.settings.ZU1 = "20";
  context.settings.ZU2 = "25";
  writeEntryCatalogue(context, entryPositions());
}

}  // namespace testing_support
