// The stored print options of the project window.
#include "common/project/print_options.h"

#include <gtest/gtest.h>

#include "common/settings/registry.h"
#include "tests/support/test_context.h"

namespace {

using common::project::PrintOptions;

// Checks the stored text of the print options, six fields parted by semicolons: four flags, then
// width and mode. Parsing is tested on its own first, then a save and load through the settings
// store.
TEST(PrintOptions, StoredTextsGiveTheirOptions) {
  struct Case {
    const char* stored;
    PrintOptions options;
  };
  // Blank text gives the full defaults, but a text that breaks off does not: "TRUE;FALSE" leaves
  // the later flags false and width and mode empty.
  const Case cases[] = {
      {"FALSE;FALSE;TRUE;TRUE;12;4", {false, false, true, true, "12", "4"}},
      {"true;TRUE;TRUE;TRUE;0;3", {false, true, true, true, "0", "3"}},
      {"TRUE;TRUE;TRUE;TRUE;0;7", {true, true, true, true, "0", "7"}},
      {"", {true, true, true, true, "0", "3"}},
      {"  ", {true, true, true, true, "0", "3"}},
      {"TRUE;FALSE", {true, false, false, false, "", ""}},
  };
  for (const Case& c : cases) {
    const PrintOptions o = common::project::parsePrintOptions(c.stored);
    EXPECT_EQ(std::tie(o.bill, o.prices, o.calculation, o.current, o.width, o.mode),
              std::tie(c.options.bill, c.options.prices, c.options.calculation, c.options.current, c.options.width,
                       c.options.mode))
        << c.stored;
  }
  // Parsing keeps an unknown mode such as "7" as it stands; only this mapping falls back to 1.
  EXPECT_EQ(common::project::radioOfMode("4"), 4);
  EXPECT_EQ(common::project::radioOfMode("7"), 1);
}

TEST(PrintOptions, SavedUnderProdruckAndReadBackAsProDruck) {
  testing_support::TestContext t;
  // Nothing is stored yet, so loading gives the defaults.
  EXPECT_EQ(common::project::printOptionsText(common::project::loadPrintOptions(t.context)), "TRUE;TRUE;TRUE;TRUE;0;3");
  common::project::savePrintOptions(t.context, {false, true, false, true, " 12 ", "1"});
  // The width " 12 " is stored without its blanks.
  EXPECT_EQ(common::GETREG_EINZELWERT(t.context, "HKCU", "", "Prodruck"), "FALSE;TRUE;FALSE;TRUE;12;1");
  const PrintOptions read = common::project::loadPrintOptions(t.context);
  EXPECT_EQ(common::project::printOptionsText(read), "FALSE;TRUE;FALSE;TRUE;12;1");
}

}  // namespace
