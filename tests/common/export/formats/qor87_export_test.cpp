// The 1987 writer of the generation run over its tables: the position record and one text record per
// line of the pre-text and the long text that is not blank.
#include "common/export/formats/qor87_export.h"

#include "common/norm/norm_file_writer.h"
#include "common/norm/qor87_writer.h"
#include "common/strings/text.h"
#include "tests/common/export/export_run_fixture.h"

namespace {

using export_test::ExportRunTest;

TEST_F(ExportRunTest, The1987WriterWritesThePositionAndItsTextLines) {
  addPosition("01.01.0010", {{"AE", 12.5}, {"MAT", 3.25}, {"PNOTIZ", "Zeile 1\r\n\r\nZeile 2"}});
  addPosition("01.01.0020");
  project({"01.01.0010", "09.09.0090", "01.01.0020"});
  common::exports::Qor87Export writer(run);
  EXPECT_TRUE(writer.write(1, file.get()));
  tick({2});
  for (int row = 0; row < 3; ++row) {
    // The second row is missing in the catalogue: not written, so the run logs it and does not count it.
    EXPECT_EQ(writer.write(1, file.get()), row != 1) << row;
    if (row < 2) nextRow();
  }
  EXPECT_TRUE(writer.write(2, file.get()));

  common::norm::CataloguePosition p;
  p.key = {common::padr("01.01.0010", 14), "4399901", "001"};
  p.info = std::string(35, ' ');
  p.minutes = 12.5;
  p.material = 3.25;
  common::norm::CataloguePosition q = p;
  q.key.number = common::padr("01.01.0020", 14);
  q.minutes = q.material = 0;
  std::string want = common::norm::qor87::positionRecord(p);
  for (const std::string& record : common::norm::qor87::textRecords({"Zeile 1", "Zeile 2"})) want += record;
  want += common::norm::qor87::positionRecord(q);
  EXPECT_EQ(written(), common::norm::encodedLine(want, true));
}

}  // namespace
