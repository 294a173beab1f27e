/*
 * Compares the structures that the catalogue functions build with independent descriptions of the
 * same tables. The case table kTables drives the first three tests: each row holds a function
 * pointer, the test calls it for a fresh structure, and then checks its size, its compact form
 * against the golden list, or its fields one at a time. The later tests leave kTables and look at
 * single properties: lists independent of each other, the decimals setting of P_TEMP, the width of
 * record number fields, and the lookup of tables by name for the comparison.
 */
#include "common/catalog/structures.h"

#include <gtest/gtest.h>

#include <set>

#include "tests/common/catalog/golden_structures.h"

namespace {

using namespace common::catalog;
using catalog_test::compact;
using catalog_test::golden;
using catalog_test::recordLength;

// One row per table. The builder is kept as a plain function pointer without parameters, so a
// structure is built when a test runs and not while kTables is initialised.
struct Expected {
  const char* table;
  dbf::Structure (*structure)();
  std::size_t fields;
  int recordLength;  // 0: not stated, checked through the golden list only
};

// pTempStructure takes the decimals setting and so does not fit the pointer type in Expected; this
// wrapper fixes the setting at 2.
dbf::Structure pTempDefault() { return pTempStructure(2); }

// Field counts as the table descriptions give them; record lengths where they are known independently.
const Expected kTables[] = {
    {"VORLAUF", DBSTRUC_VORLAUF, 22, 0},
    {"QOR", DBSTRUC_QOR, 40, 378},
    {"VORTEXT", DBSTRUC_VORTEXT, 5, 0},
    {"MATERIAL", DBSTRUC_MATERIAL, 17, 455},
    {"BAUZEIT", DBSTRUC_BAUZEIT, 7, 0},
    {"REFERENZ", DBSTRUC_REFERENZ, 8, 0},
    {"ROHSTOFF", DBSTRUC_ROHSTOFF, 2, 0},
    {"GRUPPEN", DBSTRUC_GRUPPEN, 3, 126},
    {"ARTGRUP", DBSTRUC_ARTGRUP, 3, 126},
    {"ELDANORM", DBSTRUC_ELDANORM, 41, 424},
    {"Z_DATEN", DBSTRUC_Z_DATEN, 35, 0},
    {"HERSTEAN", DBSTRUC_HERSTEAN, 2, 0},
    {"GHKZ", DBSTRUC_GHKZ, 3, 0},
    {"VEINTRAG", DBSTRUC_VEINTRAG, 6, 0},
    {"DDS", DBSTRUC_DDS, 4, 0},
    {"LOHNMONT", DBSTRUC_LOHNMONT, 9, 0},
    {"LOHNSTD", DBSTRUC_LOHNSTD, 11, 0},
    {"HISTORY", DBSTRUC_HISTORY, 3, 0},
    {"METNOT", DBSTRUC_METNOT, 2, 0},
    {"ZUGRIFF", DBSTRUC_ZUGRIFF, 17, 0},
    {"GHNAME", DBSTRUC_GHNAME, 11, 0},
    {"ZUPARAM", DBSTRUC_ZUPARAM, 5, 0},
    {"P_TEMP", pTempDefault, 39, 0},
    {"S_TEMP", sTempStructure, 4, 0},
    {"PROJEKT", projectStructure, 11, 182},
    {"VERGLEICH", vergleichStructure, 2, 0},
    {"STRUK", fieldMapStructure, 7, 0},
};

TEST(Structures, RecordLengthsAndFieldCounts) {
  for (const Expected& t : kTables) {
    const dbf::Structure s = t.structure();
    EXPECT_EQ(s.size(), t.fields) << t.table;
    // With a 0 in the row the length check is skipped; the golden comparison in the next test
    // still covers the table.
    if (t.recordLength != 0) {
      EXPECT_EQ(recordLength(s), t.recordLength) << t.table;
    }
  }
}

TEST(Structures, EqualTheGoldenLists) {
  for (const Expected& t : kTables) {
    EXPECT_EQ(compact(t.structure()), compact(golden(t.table))) << t.table;
  }
}

TEST(Structures, FieldsAreWellFormed) {
  for (const Expected& t : kTables) {
    // The set is new for each table, because the same field name may well occur in several tables
    // but not twice in one.
    std::set<std::string> names;
    for (const dbf::FieldDescriptor& f : t.structure()) {
      SCOPED_TRACE(std::string(t.table) + "." + f.name);
      // insert gives false in second when the name is already in the set, which is how a duplicate
      // shows.
      EXPECT_TRUE(names.insert(f.name).second) << "duplicate field";
      EXPECT_LE(f.name.size(), 10u);
      EXPECT_EQ(f.name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_"), std::string::npos);
      switch (f.type) {
        case 'C': EXPECT_TRUE(f.length >= 1 && f.length <= 255 && f.decimals == 0); break;
        // Decimals must stay below the whole width: N 11,3 passes, while N 3,3 would fail.
        case 'N': EXPECT_TRUE(f.length >= 1 && f.length <= 20 && f.decimals < f.length); break;
        case 'D': EXPECT_TRUE(f.length == 8 && f.decimals == 0); break;
        case 'L': EXPECT_TRUE(f.length == 1 && f.decimals == 0); break;
        case 'M': EXPECT_TRUE(f.length == 10 && f.decimals == 0); break;
        default: ADD_FAILURE() << "type " << f.type;
      }
    }
  }
}

TEST(Structures, EveryCallGivesAListOfItsOwn) {
  dbf::Structure first = DBSTRUC_QOR();
  // The local list ends up with 39 fields and a first length of 99. The fresh calls below must
  // still give 40 and 14, so callers may change what they get without affecting others.
  first[0].length = 99;
  first.pop_back();
  EXPECT_EQ(DBSTRUC_QOR().size(), 40u);
  EXPECT_EQ(DBSTRUC_QOR()[0].length, 14);
  EXPECT_EQ(DBSTRUC_ARTGRUP(), DBSTRUC_GRUPPEN());
}

TEST(Structures, PTempMoneyFieldsTakeTheDecimalsSetting) {
  for (int decimals : {0, 2, 3, 4}) {
    const dbf::Structure s = pTempStructure(decimals);
    EXPECT_EQ(compact(s), compact(golden("P_TEMP", decimals)));
    for (const dbf::FieldDescriptor& f : s) {
      // These four fields follow the argument; E_AE60S and E_AE60 are checked to keep 3 and 2
      // decimals whatever is passed.
      const bool money = f.name == "EL_PREIS" || f.name == "EL_PREIS_A" || f.name == "EL_PREIS_M" ||
                         f.name == "SUZUSCHLAG";
      if (money) {
        EXPECT_EQ(f.decimals, decimals) << f.name;
      } else if (f.name == "E_AE60S") {
        EXPECT_EQ(f.decimals, 3);
      } else if (f.name == "E_AE60") {
        EXPECT_EQ(f.decimals, 2);
      }
    }
  }
}

TEST(Structures, RecordNumbersOfTemporaryTablesHoldAnyRecordNumber) {
  // Gives the length of the first field with that name.
  auto width = [](const dbf::Structure& s, const std::string& name) {
    for (const dbf::FieldDescriptor& f : s) {
      if (f.name == name) return f.length;
    }
    // A missing field gives 0, which matches none of the widths expected below, so a renamed field
    // fails the test.
    return 0;
  };
  // 10 digits hold every 32-bit record number a table can have.
  const dbf::Structure pTemp = pTempStructure(2);
  for (const char* name : {"M_RECNO", "E_RECNO", "C_RECNO", "EL_RECNO"}) EXPECT_EQ(width(pTemp, name), 10) << name;
  EXPECT_EQ(width(sTempStructure(), "RECNO"), 10);
  // Stored tables keep their formats.
  EXPECT_EQ(width(projectStructure(), "RECNO"), 6);
}

TEST(Structures, ComparisonKnowsTwentyTablesInLookupOrder) {
  const std::vector<std::string_view> expected = {"VORLAUF", "QOR",      "VORTEXT",  "MATERIAL", "BAUZEIT",
                                                  "REFERENZ", "ROHSTOFF", "GRUPPEN",  "ARTGRUP",  "ELDANORM",
                                                  "Z_DATEN", "HERSTEAN", "GHKZ",     "VEINTRAG", "DDS",
                                                  "LOHNMONT", "ZUGRIFF",  "GHNAME",   "ZUPARAM",  "METNOT"};
  // Vectors compare element by element, so a changed order fails too. METNOT comes last here
  // although it stands earlier in kTables.
  EXPECT_EQ(comparedTableNames(), expected);
  for (std::string_view name : expected) {
    // ASSERT, not EXPECT: the next line dereferences the result and must not run when the name is
    // unknown.
    ASSERT_TRUE(comparedStructure(name)) << name;
    EXPECT_EQ(compact(*comparedStructure(name)), compact(golden(std::string(name)))) << name;
  }
  // These names give no structure: LOHNSTD, HISTORY and P_TEMP are in kTables but not compared,
  // and the lower-case qor shows that the lookup is exact about case.
  EXPECT_FALSE(comparedStructure("LOHNSTD"));
  EXPECT_FALSE(comparedStructure("HISTORY"));
  EXPECT_FALSE(comparedStructure("qor"));
  EXPECT_FALSE(comparedStructure("P_TEMP"));
}

}  // namespace
