// The recalculation of the construction times: the factor rule, the run with its log, second runs, cancel
// and a refused lock.
#include "common/article/construction_time_recalculation.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "common/catalog/structures.h"
#include "common/tables/table_fields.h"
#include "common/tables/table_objects.h"
#include "tests/support/demo_catalogue.h"
#include "tests/support/recording_waiter.h"
#include "tests/support/test_context.h"

namespace {

using common::article::RecalculationEnd;

// Percentages are read with a decimal comma or a decimal point, and an empty text counts as 0. The
// surcharge 20 is cut to 14.999 and reported as clipped, so the dialogue can show the value really
// used.
TEST(ConstructionTimeRecalculation, FactorRule) {
  const struct {
    const char* text;
    bool surcharge;
    double percent;
    bool clipped;
    const char* shown;
    double factor;
  } cases[] = {
      {"10", true, 10, false, "1,100", 1.1},      {"5", false, 5, false, "0,950", 0.95},
      {"20", true, 14.999, true, "1,150", 1.15},  {"", true, 0, false, "1,000", 1.0},
      {"0,001", true, 0.001, false, "1,000", 1.0}, {"2.5", false, 2.5, false, "0,975", 0.975},
  };
  for (const auto& c : cases) {
    const auto input = common::article::percentInput(c.text, c.surcharge);
    EXPECT_DOUBLE_EQ(input.percent, c.percent) << c.text;
    EXPECT_EQ(input.clipped, c.clipped) << c.text;
    EXPECT_EQ(input.factorShown, c.shown) << c.text;
    // The factor itself is rounded, not just its shown text: 1 + 14.999 / 100 is 1.14999 but must
    // equal 1.15, and 0,001 percent leaves exactly 1.0.
    EXPECT_DOUBLE_EQ(common::article::recalculationFactor(input.percent, c.surcharge), c.factor) << c.text;
  }
  EXPECT_EQ(common::article::recalculationQuestion(1.1),
            "Die Bauzeit wird mit dem Faktor 1,1000 multipliziert.\r\nEine Bauzeitenänderung kann durch "
            "Rundungsdifferenzen nicht genau rückgängig gemacht werden.\r\n\r\nSollen alle Bauzeiten wirklich neu "
            "gerechnet werden ?");
}

// Sets the cancel flag when the progress reaches a position.
struct Progress final : common::Progress {
  common::Context* context = nullptr;
  // A negative position switches the cancelling off, so runs go to the end unless a test sets a
  // value.
  long cancelAt = -1;
  void start(long, const std::string&) override {}
  void setPosition(long done) override {
    if (done >= cancelAt && cancelAt >= 0) context->cancel = true;
  }
  void setText(const std::string&) override {}
  // The answer stays false, so that a cancelled run can only come from the flag setPosition sets
  // in the context.
  bool cancelled() const override { return false; }
  void finish() override {}
};

// Builds a fresh BAUZEIT table with four records in a temporary folder for each test. The tests
// call run() and then read the table and the log back from disk, so they check what was stored and
// not what the run kept in memory.
class Recalculation : public ::testing::Test {
 protected:
  Recalculation() {
    namespace fs = std::filesystem;
    fs::create_directories(t.dir.path() / "data");
    fs::create_directories(t.dir.path() / "temp");
    context.folders.data = t.dir.path() / "data/";
    context.folders.temp = t.dir.path() / "temp";
    context.setWaiter(waiter);
    progress.context = &context;
    EXPECT_TRUE(dbf::Table::create(table(), common::catalog::DBSTRUC_BAUZEIT(), dbf::Driver::Cdx).isOk());
    std::unique_ptr<dbf::Table> times;
    EXPECT_TRUE(dbf::Table::open(table(), {}, times).isOk());
    // Each record stands for one case: A1 and A4 can be calculated, A2 is so large that a factor
    // of 1.1 overflows its field, and A3 already carries the STCKL mark of an earlier calculation.
    const struct {
      const char* number;
      double ae100;
      bool marked;
    } rows[] = {{"A1", 12.5, false}, {"A2", 99999.0, false}, {"A3", 10.0, true}, {"A4", 1.0, false}};
    for (const auto& r : rows) {
      EXPECT_TRUE(times->appendBlank().isOk());
      times->putString("NUMMER", r.number);
      times->putNumber("AE100", r.ae100);
      times->putNumber("AE60", 0);
      times->putLogical("STCKL", r.marked);
    }
    times->commit();
  }
  std::filesystem::path table() const { return t.dir.path() / "data/BAUZEIT.DBF"; }
  // The fixed save time keeps the date line of the log constant, which lets a test compare the
  // whole log text.
  common::article::Recalculation run(double factor) {
    return common::article::recalculateConstructionTimes(t.prompter, context, factor, progress,
                                                         testing_support::sampleSaveTime());
  }
  // AE100, AE60 and STCKL of every record.
  std::vector<std::string> rows() {
    std::unique_ptr<dbf::Table> times;
    EXPECT_TRUE(dbf::Table::open(table(), {}, times).isOk());
    std::vector<std::string> out;
    for (times->goTop(); !times->eof(); times->skip(1)) {
      // Number fields come back padded to their field width, so they are trimmed before they are
      // joined for the comparison.
      out.push_back(common::alltrim(common::fieldText(*times, "AE100")) + " " +
                    common::alltrim(common::fieldText(*times, "AE60")) + " " +
                    (common::fieldLogical(*times, "STCKL") ? "T" : "F"));
    }
    return out;
  }
  std::string log() {
    // Binary mode keeps the line ends and the single-byte umlauts as they are in the file.
    std::ifstream in(context.folders.temp / "Prot_BerechBau.txt", std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

  // The context below is a reference into this member, so this one has to be declared, and thereby
  // constructed, first.
  testing_support::TestContext t;
  common::Context& context = t.context;
  testing_support::RecordingWaiter waiter;
  Progress progress;
};

// A1 becomes 12.5 * 1.1 = 13.75 in AE100, and AE60 is 60 percent of that, 8.25. A2 would be
// 109998.9 and stays unmarked, A3 is passed over because of its mark. These two make the error
// count of 2.
TEST_F(Recalculation, EachRecordOnceWithItsLog) {
  EXPECT_EQ(common::article::constructionTimeCount(t.prompter, context), 4);
  const auto first = run(1.1);
  EXPECT_EQ(first.end, RecalculationEnd::Completed);
  EXPECT_EQ(first.errors, 2);
  EXPECT_EQ(rows(), (std::vector<std::string>{"13.750 8.250 T", "99999.000 0.000 F", "10.000 0.000 T", "1.100 0.660 T"}));
  // The literals are split after the hex escapes because an escape takes in every hex digit that
  // follows: the "be" of "ber" and the "e" of "er" would otherwise become part of the character
  // number.
  EXPECT_EQ(log(),
            "Protokoll \xFC" "ber Neuberechnung der Arbeitswerte\r\n17.03.2025 Zeit:14:30:05\r\n"
            "Berechnung der AE100 Werte mit Faktor 1,1000\r\n\r\n"
            "REF-Nr. A2 die berechnete Bauzeit 109998,900 ist gr\xF6\xDF" "er als das Datenfeld speichern kann.\r\n"
            "REF-Nr. A3 die Bauzeit wurde nicht neu berechnet, da Berechnung bereits einmal erfolgt ist.\r\n"
            "\r\n2 Fehler bei den Berechnungen.\r\n");
  EXPECT_FALSE(common::SERVER_OK(context.tables.E_Server));

  // The marks outlast the first run, so A1, A3 and A4 are refused now. A2 fits with factor 1 and
  // gets its AE60 of 99999 * 0.6 = 59999.4.
  const auto second = run(1.0);
  EXPECT_EQ(second.errors, 3) << "every marked record again, A2 unmarked but too large";
  EXPECT_EQ(rows()[1], "99999.000 59999.400 T") << "factor 1 still marks";
}

TEST_F(Recalculation, ATimeItsFieldCannotHoldIsLoggedAndLeftAsItWas) {
  {
    std::unique_ptr<dbf::Table> times;
    ASSERT_TRUE(dbf::Table::open(table(), {}, times).isOk());
    ASSERT_TRUE(times->appendBlank().isOk());
    times->putString("NUMMER", "A5");
    times->putNumber("AE100", -9000);
    times->putNumber("AE60", 0);
    ASSERT_TRUE(times->commit().isOk());
  }
  const auto run15 = run(1.15);
  EXPECT_EQ(run15.end, RecalculationEnd::Completed);
  EXPECT_EQ(run15.errors, 3);
  EXPECT_EQ(rows()[4], "-9000.000 0.000 F");
  EXPECT_NE(log().find("REF-Nr. A5 die berechnete Bauzeit -10350,000 ist gr\xF6\xDF" "er als das Datenfeld"),
            std::string::npos) << log();
}

TEST_F(Recalculation, CancelKeepsTheDoneRecordsAndARefusedLockTouchesNone) {
  std::unique_ptr<dbf::Table> other;
  dbf::TableOptions options;
  options.driver = dbf::Driver::Cdx;
  ASSERT_TRUE(dbf::Table::open(table(), options, other).isOk());
  ASSERT_TRUE(other->lockFile().isOk());
  // The answer has to be queued before the run, which asks whether to try the lock again. With
  // "no" the run ends before the first record, yet still writes its log with 0 errors.
  t.prompter.answer(false);
  const auto refused = run(1.1);
  EXPECT_EQ(refused.end, RecalculationEnd::LockRefused);
  EXPECT_EQ(rows()[0], "12.500 0.000 F");
  EXPECT_NE(log().find("\r\n0 Fehler bei den Berechnungen.\r\n"), std::string::npos);
  ASSERT_TRUE(other->unlock().isOk());

  progress.cancelAt = 100;  // at the last record
  // The position is a percentage, so 100 is reached at the fourth of four records. The flag takes
  // effect before A4 is calculated, while the results of the earlier records stay in the table.
  const auto cancelled = run(1.1);
  EXPECT_EQ(cancelled.end, RecalculationEnd::Cancelled);
  EXPECT_EQ(rows(), (std::vector<std::string>{"13.750 8.250 T", "99999.000 0.000 F", "10.000 0.000 T", "1.000 0.000 F"}));
}

}  // namespace
