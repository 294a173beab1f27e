// The golden DATANORM 4 file set of the sample project read back by our catalogue reader into empty tables:
// positions with their texts, prices, times and raw material, the set lines and the times come back.
#include <gtest/gtest.h>

#include "common/import/catalogue/datanorm4_import.h"
#include "common/import/run/quiet_import_host.h"
#include "common/strings/number_text.h"
#include "common/strings/rounding.h"
#include "common/strings/text.h"
#include "tests/common/import/norm_import_fixture.h"
#include "tests/common/norm/datanorm4_project.h"

namespace testing_support {
namespace {

using namespace datanorm4_project;
using Rows = std::vector<std::vector<std::string>>;

// Compares what the reader stores with values computed from the sample project, not with a list of
// literals, so a change in the project carries over to the expectation.
class Datanorm4RoundTrip : public NormImportTest {
 protected:
  // Each file gets a new host but the same context, so the tables keep what earlier calls read.
  bool read(const char* folder, const char* name) {
    common::import::QuietImportHost quiet("GH01 <> Elektro-Großhandel Nord");
    return common::import::K_DATA4X(context, quiet, kGolden / folder / name);
  }
};

// Brings numbers to text with two decimals, so that table fields and computed values can be
// compared as strings.
std::string number(double value) { return common::numberText(value, 2, '.'); }

TEST_F(Datanorm4RoundTrip, PositionsSetsAndTimesComeBack) {
  // The reader takes every file as code page 850: the files with conversion.
  {
    const char* folder = "rows_oem";
    const Variant variant = oemVariant();
    ASSERT_TRUE(read(folder, "DATANORM.001"));
    Rows expected;
    for (const v4::Position& p : positions()) {
      std::string text;
      // The long text is split by the writer's own function. The reader is expected to hand back
      // each line without trailing blanks and closed by "\r\n".
      for (const std::string& line : v4::longTextLines(p.preText, p.longText, variant.position.hints)) {
        text += common::rtrim(line) + "\r\n";
      }
      // INFO holds 35 characters of short text 1.
      const std::string info = v4::positionRecords(p, variant.position).records[0];
      // Element 4 of the position's first record is the short text, cut below to the width of
      // INFO.
      const common::StringList a = common::STRING2ARRAY(info, ";");
      std::array<std::string, 4> raw{};
      int slot = 0;
      for (const auto& r : p.rawMaterials) {
        // Entries without a kind take no slot, and only the first two others are kept. Slot 1, for
        // example, fills raw[2] and raw[3].
        if (!r.kind.empty() && slot < 2) {
          raw[2 * slot] = r.kind;
          raw[2 * slot + 1] = r.weight;
          ++slot;
        }
      }
      expected.push_back({p.number, text, common::left(a[4], 35), p.unit, number(p.material), number(p.minutes), raw[0], raw[1], raw[2],
                          raw[3]});
    }
    const Rows stored = rows("QOR.DBF", {"LPOSNR", "NOTIZ", "INFO", "MEH", "MAT", "AE", "ROHART1", "ROHGEW1", "ROHART2",
                                       "ROHGEW2"});
    ASSERT_EQ(stored.size(), expected.size());
    for (std::size_t i = 0; i < stored.size(); ++i) {
      Rows::value_type row = stored[i];
      // The stored numbers arrive as field text, so they go through val and number to take the
      // same form as the expected ones.
      row[4] = number(common::val(row[4]));
      row[5] = number(common::val(row[5]));
      EXPECT_EQ(row, expected[i]);
    }

    ASSERT_TRUE(read(folder, "DATASETS.001"));
    Rows set;
    const std::vector<v4::Position> list = positions();
    const auto bill = bills();
    // bill[i] belongs to list[i]. Walking both in file order matters, because the rows are
    // compared with their sequence.
    for (std::size_t i = 0; i < list.size(); ++i) {
      for (const BillRow& row : bill[i]) {
        // The expected number comes from the same function and settings as the time rows below, so
        // sets and times must agree on it.
        const v4::ArticleNumber n = v4::articleNumber(row.supplier, row.reference, row.link, kChosenSupplier,
                                                      variant.qorPrefix);
        set.push_back({list[i].number, n.number, number(row.quantity)});
      }
    }
    Rows lines = this->rows("MATERIAL.DBF", {"LPOSNR", "NUMMER", "MENGE"});
    for (auto& line : lines) line[2] = number(common::val(line[2]));
    EXPECT_EQ(lines, set);

    ASSERT_TRUE(read(folder, "DATANORM.003"));
    Rows times;
    for (const PoolRow& row : pool()) {
      const v4::ArticleNumber n = v4::articleNumber(row.supplier, row.reference, row.link, kChosenSupplier,
                                                    variant.qorPrefix);
      // When the file carries hundredths of the hour, AE60 can only be derived from them: 12.5
      // gives 7.5, rounded to two decimals. Otherwise the pool's own 60-minute value is expected.
      const double per60 = variant.article.hundredMinutes ? common::round(row.minutes100 * 0.6, 2) : row.minutes60;
      times.push_back({n.number, number(per60)});
    }
    Rows timesRead = this->rows("BAUZEIT.DBF", {"NUMMER", "AE60"});
    for (auto& time : timesRead) time[1] = number(common::val(time[1]));
    EXPECT_EQ(timesRead, times);
  }
}

}  // namespace
}  // namespace testing_support
