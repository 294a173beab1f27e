// Project tables for the project tests: made with CREATEPROJEKT in the context's data folder and filled
// with the rows given.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/calc/project_transfer.h"
#include "common/catalog/work_tables.h"
#include "common/strings/text.h"
#include "common/tables/table_fields.h"
#include "dbf/table.h"

namespace testing_support {

// Writes project tables for the tests and reads them back from disk. writeProject creates the
// table with CREATEPROJEKT, opens it by path, appends one record for each ProjectRow and closes
// it; projectRows later opens the same path anew. Members a test leaves out become 0 or empty text
// and are written as such, so a test names just the values it needs.
struct ProjectRow {
  std::string lposnr;
  double menge = 0;
  double ae60 = 0;
  double lohnstd = 0;
  double mat = 0;
  double matproz = 0;
  double ep = 0;
  std::string info;
  std::string pproz;
};

inline void writeProject(common::Prompter& prompter, const common::Context& context, const std::string& name,
                         const std::vector<ProjectRow>& rows) {
  // The ASSERT macros need a function returning void and leave just this function when they fail.
  // The calling test carries on unless it checks for the failure itself.
  ASSERT_TRUE(common::catalog::CREATEPROJEKT(prompter, context, name));
  std::unique_ptr<dbf::Table> table;
  ASSERT_TRUE(dbf::Table::open(common::calc::projectTablePath(context, name), {}, table));
  for (const ProjectRow& row : rows) {
    // The new record becomes the current one, and the put calls below fill it, so it has to come
    // before them for each row.
    ASSERT_TRUE(table->appendBlank());
    ASSERT_TRUE(table->putString("LPOSNR", row.lposnr));
    ASSERT_TRUE(table->putNumber("MENGE", row.menge));
    ASSERT_TRUE(table->putNumber("AE60", row.ae60));
    ASSERT_TRUE(table->putNumber("LOHNSTD", row.lohnstd));
    ASSERT_TRUE(table->putNumber("MAT", row.mat));
    ASSERT_TRUE(table->putNumber("MATPROZ", row.matproz));
    ASSERT_TRUE(table->putNumber("EP", row.ep));
    ASSERT_TRUE(table->putString("INFO", row.info));
    ASSERT_TRUE(table->putString("PPROZ", row.pproz));
  }
  // Closing is checked like the writes, and it releases the table before the tested code opens the
  // same file.
  ASSERT_TRUE(table->close());
}

// LPOSNR and INFO of every visible row, trimmed, as another opener reads them.
inline std::vector<std::pair<std::string, std::string>> projectRows(const common::Context& context,
                                                                    const std::string& name) {
  std::vector<std::pair<std::string, std::string>> rows;
  std::unique_ptr<dbf::Table> table;
  // EXPECT is used because ASSERT cannot be used in a function that returns a value. The test
  // below therefore has to end the function when there is no table, and the caller gets an empty
  // list.
  EXPECT_TRUE(dbf::Table::open(common::calc::projectTablePath(context, name), {}, table));
  if (!table) return rows;
  for (table->goTop(); !table->eof(); table->skip(1)) {
    // Character fields are padded with blanks to their full width, so without trimming "A12" would
    // not compare equal.
    rows.emplace_back(common::alltrim(common::fieldText(*table, "LPOSNR")),
                      common::alltrim(common::fieldText(*table, "INFO")));
  }
  return rows;
}

}  // namespace testing_support
