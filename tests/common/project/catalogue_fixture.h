// QOR.DBF with the positions given and its order INPOS, open in H_Server, for the tests of the line change
// and the raw-material correction.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "common/catalog/structures.h"
#include "common/context.h"
#include "common/project/surcharge_correction.h"
#include "dbf/index_files.h"
#include "tests/support/position_tables.h"

namespace testing_support {

// One record of QOR.DBF. The defaults let a test name only the values it needs; the four slots go
// to the fields with the digits 1 to 4.
struct CatalogueLine {
  std::string number;
  double ae = 0;
  double mat = 0;
  double grund = 0;
  std::string lohngr{};
  std::array<common::project::CorrectionSlot, 4> slots{};
};

// Records are numbered in the order of the lines given. The data folder must exist beforehand. If
// the table cannot be created, the function returns early and leaves H_Server as it was.
inline void openCatalogueLines(common::Context& context, const std::vector<CatalogueLine>& lines) {
  auto table = createAndOpen(context.folders.data / "QOR.DBF", common::catalog::DBSTRUC_QOR());
  if (!table) return;
  for (const CatalogueLine& line : lines) {
    EXPECT_TRUE(table->appendBlank());
    EXPECT_TRUE(table->putString("LPOSNR", line.number));
    EXPECT_TRUE(table->putNumber("AE", line.ae));
    EXPECT_TRUE(table->putNumber("MAT", line.mat));
    EXPECT_TRUE(table->putNumber("GRUND", line.grund));
    EXPECT_TRUE(table->putString("LOHNGR", line.lohngr));
    for (std::size_t n = 0; n < line.slots.size(); ++n) {
      // The array counts from 0 and the fields from 1: slots[0] fills ROHART1, ROHGEW1 and
      // ROHKORR1.
      const std::string digit = std::to_string(n + 1);
      EXPECT_TRUE(table->putString("ROHART" + digit, line.slots[n].kind));
      EXPECT_TRUE(table->putString("ROHGEW" + digit, line.slots[n].weight));
      EXPECT_TRUE(table->putString("ROHKORR" + digit, line.slots[n].correction));
    }
  }
  EXPECT_TRUE(table->commit());
  // Built after the records are written, so that it covers them all. The key is LPOSNR alone.
  EXPECT_TRUE(dbf::createIndexFile(context.folders.data / "INPOS.CDX", "LPOSNR", *table, {}));
  std::unique_ptr<dbf::IndexFile> index;
  EXPECT_TRUE(dbf::openIndexFile(context.folders.data / "INPOS.CDX", *table, index));
  table->addOrder(std::move(index));
  // No record is selected afterwards, so a test has to seek or move before it reads.
  EXPECT_TRUE(table->setOrder("INPOS"));
  context.tables.H_Server = std::move(table);
}

}  // namespace testing_support
