/*
 * Builds the test catalogue in a fixed order: create the empty tables, fill them, build the
 * indexes over the finished records, then take one index away and call HOLE_ROSTOFFE. The rows
 * refer to each other by plain text values, so a number changed in one table has to be changed in
 * the others too. Both functions return void because the ASSERT macros need that.
 */
#include "tests/support/article_tables.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/catalog/dat_create.h"
#include "common/demo/catalogue_tables.h"
#include "common/domain/raw_materials.h"

namespace testing_support {

void buildArticleTables(common::Context& context) {
  using common::demo::Appender;
  common::Prompter& p = context.prompter();
  ASSERT_TRUE(common::demo::createCatalogueTables(p, context));
  // A failed ASSERT leaves only the function it stands in, here the lambda: the table is reported
  // by name and the following ones are still tried.
  const auto fill = [&](const char* name, auto content) {
    ASSERT_TRUE(common::demo::fillTable(p, context, name, content)) << name;
  };
  fill("GHKZ", [](Appender& t) {
    t.add({{"KZ", "AB1"}, {"GH", "Großhandel AB"}, {"POS", " 2"}});
    t.add({{"KZ", "GH01"}, {"GH", "Elektro-Großhandel Nord"}, {"POS", " 3"}});
    t.add({{"KZ", "GH09"}, {"GH", "Ohne Artikel"}, {"POS", " 4"}});
  });
  // The order of the calls gives the record numbers 1 to 5 that the header lists, so new articles
  // belong at the end.
  fill("ELDANORM", [](Appender& t) {
    t.add({{"GH_KZ", "DXL"}, {"GHN", "100001"}, {"EAN", "4006381333931"}, {"HSN", "NYM3X15"},
           {"BZ1", "Mantelleitung"}, {"BZ2", "grau"}, {"TYP", "NYM-J 3x1,5"}, {"HNAME", "Kabelwerk"},
           {"VMG", "1"}, {"VPA", "12"}, {"MGE", "13"}, {"PEH", "1"}, {"PKZ", "3"}, {"PRS", "1234"}, {"RBS", "1000"},
           {"WAEHRUNG", "EUR"}, {"RKZ", "1"}, {"KP_Z", "HERST"}, {"KP_NR", "100001"},
           {"INFOLANG", "Kabel;Leitung"}, {"URL", "https://example.org/a"}});
    t.add({{"GH_KZ", "DXL"}, {"GHN", "100002"}, {"EAN", "4006381333948"}, {"BZ1", "Abzweigdose"}, {"TYP", "AP"},
           {"VMG", "1"}, {"MGE", "01"}, {"PEH", "1"}, {"PKZ", "1"}, {"PRS", "250"}, {"WAEHRUNG", "EUR"},
           {"RKZ", "0"}, {"URL", "run.sh"}});
    // The first twelve digits of this EAN, weighted 1 and 3 in turn, add up to 89, so the right
    // check digit would be 1, as in 100001; the 2 is deliberate.
    t.add({{"GH_KZ", "DXL"}, {"GHN", "2000010"}, {"EAN", "4006381333932"}, {"BZ1", "Schalter"}, {"VMG", "1"},
           {"PEH", "1"}, {"PRS", "500"}, {"WAEHRUNG", "EUR"}});
    t.add({{"GH_KZ", "AB1"}, {"GHN", "A10001"}, {"EAN", "90102103"}, {"BZ1", "Klemme"}, {"VMG", "1"}, {"PEH", "1"},
           {"PRS", "100"}, {"WAEHRUNG", "EUR"}});
    // Has the same EAN as 100001 but its own number and price, which gives one GTIN at two
    // wholesalers.
    t.add({{"GH_KZ", "GH01"}, {"GHN", "G100"}, {"EAN", "4006381333931"}, {"BZ1", "Mantelleitung"}, {"VMG", "1"},
           {"PEH", "1"}, {"PRS", "1300"}, {"LPRS", "1500"}, {"LPKZ", "2"}, {"WAEHRUNG", "EUR"}, {"RKZ", "1"},
           {"KP_Z", "HERST"}, {"KP_NR", "G100"}});
  });
  // GH_KZ, KP_Z and KP_NR repeat the values of the ELDANORM records, for example DXL, HERST,
  // 100001.
  fill("Z_DATEN", [](Appender& t) {
    t.add({{"GH_KZ", "DXL"}, {"KP_Z", "HERST"}, {"KP_NR", "100001"}, {"RA1", "01"}, {"RG1", "1200"}, {"RB1", "150"}});
    t.add({{"GH_KZ", "GH01"}, {"KP_Z", "HERST"}, {"KP_NR", "G100"}, {"RA1", "01"}, {"RG1", "1200"}, {"RB1", "150"}});
  });
  fill("REFERENZ", [](Appender& t) {
    t.add({{"GH_KZ1", "RIRE"}, {"NUMMER", "R1"}, {"KATALOG", "01"}, {"GH_KZ", "DXL"}, {"ART_NUM", "100001"}});
    t.add({{"GH_KZ1", "RIRE"}, {"NUMMER", "R2"}, {"KATALOG", "01"}, {"GH_KZ", "DXL"}, {"ART_NUM", "4006381333948"}});
    t.add({{"GH_KZ1", "RIRE"}, {"NUMMER", "R3"}, {"KATALOG", "01"}, {"GH_KZ", "DXL"}, {"ART_NUM", "2000010"}});
  });
  fill("BAUZEIT", [](Appender& t) {
    t.add({{"NUMMER", "R1"}, {"KATALOG", "01"}, {"AE60", 12.5}, {"AE100", 20.8}});
    t.add({{"NUMMER", "R2"}, {"KATALOG", "01"}, {"AE60", 3.0}, {"AE100", 5.0}});
  });
  fill("ROHSTOFF", [](Appender& t) {
    t.add({{"ROHART", "CU"}, {"ROHBASIS", "150"}});
    t.add({{"ROHART", "AL"}, {"ROHBASIS", "230"}});
    t.add({{"ROHART", "PB"}, {"ROHBASIS", "90"}});
    t.add({{"ROHART", "AG"}, {"ROHBASIS", "500"}});
  });
  ASSERT_TRUE(common::demo::buildCatalogueIndexes(p, context));
  // Compares the name without its extension, so the index goes whichever index format was built.
  for (const auto& entry : std::filesystem::directory_iterator(context.folders.data)) {
    if (entry.path().stem() == "INREFNUM") std::filesystem::remove(entry.path());
  }
  common::HOLE_ROSTOFFE(context);
}

// The table is created before the loop over the groups, so an empty list still leaves a file
// behind.
void buildArticleGroups(common::Context& context, std::initializer_list<std::pair<const char*, const char*>> groups) {
  common::Prompter& p = context.prompter();
  ASSERT_TRUE(common::catalog::DAT_CREATE(p, context, {}, context.folders.data / "ARTGRUP", false));
  ASSERT_TRUE(common::demo::fillTable(p, context, "ARTGRUP", [&](common::demo::Appender& t) {
    for (const auto& [code, title] : groups) t.add({{"GR", code}, {"BEZ", title}});
  }));
}

}  // namespace testing_support
