// The tables of the current catalogue position, written directly for tests of the windows and functions
// that read them: QOR.DBF with one position in H_Server, VORTEXT.DBF with its order INVOR in VT_Server,
// and the evaluated bill of material P_TEMP.DBF in P_Server. The tables go into the context's data and
// temp folders, which must exist.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/catalog/structures.h"
#include "common/context.h"
#include "dbf/index_files.h"
#include "dbf/table.h"

namespace testing_support {

struct CataloguePosition {
  std::string number{};  // LPOSNR
  std::string shortText{};
  std::string notiz{};
  std::string positionText{};
  std::string metavtnr{};
  double ae = 0;
  double mat = 0;
};

struct PTempRow {
  double quantity = 0;
  std::string articleNumber{};
  std::string name{};
  std::string type{};
};

// The data and temp folders below dir, made and set in the context.
inline void makeFolders(common::Context& context, const std::filesystem::path& dir) {
  context.folders.data = dir / "data";
  context.folders.temp = dir / "temp";
  std::filesystem::create_directories(context.folders.data);
  std::filesystem::create_directories(context.folders.temp);
}

inline std::unique_ptr<dbf::Table> createAndOpen(const std::filesystem::path& path, const dbf::Structure& structure) {
  std::unique_ptr<dbf::Table> table;
  EXPECT_TRUE(dbf::Table::create(path, structure, dbf::Driver::Cdx)) << path;
  EXPECT_TRUE(dbf::Table::open(path, {}, table)) << path;
  return table;
}

// QOR.DBF with the position as its only record, current in H_Server.
inline void openCatalogue(common::Context& context, const CataloguePosition& p) {
  auto table = createAndOpen(context.folders.data / "QOR.DBF", common::catalog::DBSTRUC_QOR());
  if (!table) return;
  EXPECT_TRUE(table->appendBlank());
  EXPECT_TRUE(table->putString("LPOSNR", p.number));
  EXPECT_TRUE(table->putMemo("KNOTIZ", p.shortText));
  EXPECT_TRUE(table->putMemo("NOTIZ", p.notiz));
  EXPECT_TRUE(table->putMemo("PNOTIZ", p.positionText));
  EXPECT_TRUE(table->putString("METAVTNR", p.metavtnr));
  EXPECT_TRUE(table->putNumber("AE", p.ae));
  EXPECT_TRUE(table->putNumber("MAT", p.mat));
  EXPECT_TRUE(table->commit());
  context.tables.H_Server = std::move(table);
}

// VORTEXT.DBF with the {VT_ID, VT_BEZ} records and the order INVOR, in VT_Server.
inline void openPreTexts(common::Context& context, const std::vector<std::pair<std::string, std::string>>& records) {
  auto table = createAndOpen(context.folders.data / "VORTEXT.DBF", common::catalog::DBSTRUC_VORTEXT());
  if (!table) return;
  for (const auto& [id, text] : records) {
    EXPECT_TRUE(table->appendBlank());
    EXPECT_TRUE(table->putString("VT_ID", id));
    EXPECT_TRUE(table->putMemo("VT_BEZ", text));
  }
  EXPECT_TRUE(table->commit());
  EXPECT_TRUE(dbf::createIndexFile(context.folders.data / "INVOR.CDX", "VT_ID", *table, {}));
  std::unique_ptr<dbf::IndexFile> index;
  EXPECT_TRUE(dbf::openIndexFile(context.folders.data / "INVOR.CDX", *table, index));
  table->addOrder(std::move(index));
  EXPECT_TRUE(table->setOrder("INVOR"));
  context.tables.VT_Server = std::move(table);
}

// P_TEMP.DBF (replacing an old one) with the rows, in P_Server.
inline void openBill(common::Context& context, const std::vector<PTempRow>& rows) {
  context.tables.P_Server.reset();
  std::filesystem::remove(context.folders.temp / "P_TEMP.DBF");
  auto table = createAndOpen(context.folders.temp / "P_TEMP.DBF", common::catalog::pTempStructure(2));
  if (!table) return;
  for (const PTempRow& row : rows) {
    EXPECT_TRUE(table->appendBlank());
    EXPECT_TRUE(table->putNumber("M_MENGE", row.quantity));
    EXPECT_TRUE(table->putString("C_ART_NUM", row.articleNumber));
    EXPECT_TRUE(table->putString("EL_BEZ", row.name));
    EXPECT_TRUE(table->putString("EL_TYP", row.type));
  }
  EXPECT_TRUE(table->commit());
  EXPECT_TRUE(table->goTop());
  context.tables.P_Server = std::move(table);
}

// AE and MAT of the first record of QOR.DBF as another opener reads them from the file.
inline std::pair<double, double> storedBookValues(const common::Context& context) {
  std::unique_ptr<dbf::Table> table;
  std::pair<double, double> values{-1, -1};
  EXPECT_TRUE(dbf::Table::open(context.folders.data / "QOR.DBF", {}, table));
  if (!table) return values;
  EXPECT_TRUE(table->getNumber("AE", values.first));
  EXPECT_TRUE(table->getNumber("MAT", values.second));
  return values;
}

}  // namespace testing_support
