/*
 * Covers what stands before the table editor: where its password is kept, how an entry is
 * compared, how a wrong entry delays the next match, and which file names count as DBF files. The
 * gate takes the time as an argument, so the tests move the clock by hand and never sleep.
 */
#include "common/tables/table_editor_access.h"

#include <gtest/gtest.h>

#include "common/settings/registry.h"
#include "tests/support/test_context.h"

namespace {

using namespace std::chrono_literals;
using Clock = common::PasswordGate::Clock;

TEST(TableEditorAccess, PasswordComesFromItsSecretSettingWithTheBuiltInDefault) {
  testing_support::TestContext t;
  EXPECT_EQ(common::editorPassword(t.context), common::kDefaultEditorPassword);
  EXPECT_EQ(std::string(common::kDefaultEditorPassword).size(), 2u);
  common::SAVEREG_EINZELWERT(t.context, "HKCU", "", "DBEditPW", "Geheim7");
  EXPECT_EQ(common::editorPassword(t.context), "Geheim7");
  // Kept in the secret store, never in the plain settings.
  EXPECT_EQ(t.context.secrets->read(common::kSettingsKey, "DBEditPW"), "Geheim7");
  // The key may be absent altogether if nothing plain was ever saved; both outcomes show that the
  // password is not there.
  const auto key = t.context.store.openKey(platform::RegistryRoot::CurrentUser, common::kSettingsKey);
  EXPECT_TRUE(!key || !key->value("DBEditPW"));
}

// Blanks are cut at both ends but not inside, and capitals matter.
TEST(TableEditorAccess, EntryIsTrimmedAndMustMatchExactly) {
  const struct {
    const char* entry;
    bool match;
  } cases[] = {{"QV", true}, {" QV ", true}, {"QV  ", true}, {"qv", false}, {"QVX", false},
               {"Q", false}, {"", false},    {"Q V", false}};
  for (const auto& c : cases) EXPECT_EQ(common::passwordMatches(c.entry, "QV"), c.match) << c.entry;
}

TEST(TableEditorAccess, AWrongEntryHoldsTheNextMatchBackForThePause) {
  common::PasswordGate gate("QV", 800ms);
  const Clock::time_point start{};
  EXPECT_TRUE(gate.test("QV", start).match);  // typed at once: no wrong entry before

  EXPECT_FALSE(gate.test("Q", start + 1s).match);  // a wrong entry
  // The wrong entry came at 1 s and the pause is 800 ms; after 300 ms a right entry is held back
  // with 500 ms left. Being held back is no wrong entry, so the pause does not start again and
  // ends at 1.8 s, that moment included.
  const auto held = gate.test("QV", start + 1s + 300ms);
  EXPECT_FALSE(held.match);
  EXPECT_EQ(held.wait, 500ms);
  EXPECT_TRUE(gate.test("QV", start + 1s + 800ms).match);

  EXPECT_FALSE(gate.test("", start + 5s).match);  // clearing the field is no wrong entry
  EXPECT_TRUE(gate.test("QV", start + 5s).match);
}

TEST(TableEditorAccess, DbfFileNames) {
  // The ending of the whole name decides, in either case. ".dbf" alone counts, although
  // std::filesystem sees no extension in such a name.
  const struct {
    const char* name;
    bool dbf;
  } cases[] = {{"/daten/LISTE.dbf", true}, {"/daten/LISTE.DBF", true}, {"DBF", false}, {".dbf", true},
               {"/daten/LISTE.txt", false}, {"/daten/LISTE.dbf.bak", false}, {"A.Dbf", true}};
  for (const auto& c : cases) EXPECT_EQ(common::isDbfFileName(c.name), c.dbf) << c.name;
  EXPECT_EQ(common::notDbfFileText("/daten/LISTE.txt"), "/daten/LISTE.txt ist keine DBF-Datei");
}

}  // namespace
