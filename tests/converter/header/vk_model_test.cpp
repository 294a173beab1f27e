/*
 * Tests the model behind the header editor, which works on blocks of up to 16 rows stored in the
 * table VEINTRAG. A key, taken from the chosen format page and its pressed button, selects the
 * block; setup() loads it and decides which rows are shown. Edits stay in the model until save()
 * writes them, so the tests call setup() again to see what was stored.
 */
#include "converter/header/vk_model.h"

#include <gtest/gtest.h>

#include <fstream>

#include "common/export/run/export_tables.h"
#include "tests/common/catalog/catalog_fixture.h"
#include "tests/support/command_output.h"

namespace {

using namespace catalog_test;
using common::exports::ConverterState;
using common::exports::FormatPage;
using converter::HeaderEditorModel;

class HeaderEditor : public CatalogTest {
 protected:
  // The table has to exist before a model is set up or saved, so it is created for every test of
  // this fixture.
  HeaderEditor() { EXPECT_TRUE(common::exports::DAT_CREATE(prompter, context, "VEINTRAG")); }

  // A new model for each key, so that no row shown for an earlier key can carry over.
  std::vector<int> shown(const std::string& key) {
    HeaderEditorModel model;
    EXPECT_TRUE(model.setup(prompter, context, key));
    std::vector<int> rows;
    for (int row = 1; row <= 16; ++row) {
      if (model.rowShown(row)) rows.push_back(row);
    }
    return rows;
  }
};

TEST(HeaderEditorKey, FromThePageAndItsFirstPressedButton) {
  ConverterState state;
  state.LBUTTON.assign(30, false);
  const auto key = [&](FormatPage page, int button) {
    state.page = page;
    // Clears the button of the call before, since the first pressed button decides the key.
    // Buttons count from 1 and the list from 0, hence the - 1 below.
    state.LBUTTON.assign(30, false);
    state.LBUTTON[button - 1] = true;
    return converter::headerEditorKey(state);
  };
  EXPECT_EQ(key(FormatPage::RireEldanorm, 3), "Z1094");
  EXPECT_EQ(key(FormatPage::Gaeb, 13), "G200084");
  EXPECT_EQ(key(FormatPage::Gaeb, 23), "") << "GAEB DA XML";
  EXPECT_EQ(key(FormatPage::Csv, 2), "CSVS");
  EXPECT_EQ(key(FormatPage::Articles, 3), "D0004");
  EXPECT_EQ(key(FormatPage::Info, 1), "");
}

TEST_F(HeaderEditor, RowsShownPerKey) {
  EXPECT_EQ(shown("Z2000"), (std::vector<int>{1, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));
  EXPECT_EQ(shown("Z0196"), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
  EXPECT_EQ(shown("Z1094"), (std::vector<int>{1, 2, 3, 4, 5, 6, 9, 10, 11, 12, 13}));
  EXPECT_EQ(shown("Q0087"), (std::vector<int>{1}));
  EXPECT_EQ(shown("D0004"), (std::vector<int>{1, 2, 3, 5, 6}));
  EXPECT_EQ(shown("G9083"), (std::vector<int>{1, 6, 7, 11, 15}));
  HeaderEditorModel model;
  // These keys have no header to edit, so the set-up refuses them.
  EXPECT_FALSE(model.setup(prompter, context, "CSV"));
  EXPECT_FALSE(model.setup(prompter, context, ""));
}

TEST_F(HeaderEditor, TheSystemChoiceSetsCharacterSetAndFontAndEnablesSaving) {
  HeaderEditorModel model;
  ASSERT_TRUE(model.setup(prompter, context, "Z2000"));
  EXPECT_EQ(model.systemChoice(), 0) << "D";
  EXPECT_EQ(model.characterSetChoice(), 1) << "PC 850";
  EXPECT_FALSE(model.saveEnabled());
  model.chooseCharacterSet(2);
  EXPECT_FALSE(model.saveEnabled()) << "row 16 alone is no change";
  for (auto [item, characterSet, font] : {std::tuple{1, 2, "New Times Roman"}, {2, 0, ""}, {0, 1, ""}}) {
    ASSERT_TRUE(model.setup(prompter, context, "Z2000"));
    // Item 0 is already chosen after the set-up, so another item is chosen first to make going
    // back to it a real change.
    if (item == 0) model.chooseSystem(1);
    model.chooseSystem(item);
    EXPECT_EQ(model.characterSetChoice(), characterSet);
    EXPECT_EQ(model.text(14, HeaderEditorModel::Content), font);
    EXPECT_TRUE(model.saveEnabled());
  }
  EXPECT_EQ(model.inputLimit(1), 60);
  model.edit(1, HeaderEditorModel::Length, "0");
  // The limit is taken over by a set-up, so the changed length has to be stored and loaded again
  // before it counts.
  ASSERT_TRUE(model.save(prompter, context));
  ASSERT_TRUE(model.setup(prompter, context, "Z2000"));
  EXPECT_EQ(model.inputLimit(1), 0) << "length 0: no limit, after the next set-up";
}

TEST_F(HeaderEditor, SavingTheLastVariantFillsTheBlocksBeforeWithBlankRecords) {
  HeaderEditorModel model;
  ASSERT_TRUE(model.setup(prompter, context, "G200086"));
  model.edit(6, HeaderEditorModel::Content, "Kopie");
  ASSERT_TRUE(model.save(prompter, context));
  EXPECT_EQ(prompter.messages().back().text, "Der Datensatz wurde gespeichert.");
  const fs::path script = dir / "reader.py";
  // Reads the file with a separate DBF reader instead of the model, so the stored layout itself is
  // checked. Blocks have 16 records: 208 in all are 13 blocks, and the 192 before the last must be
  // blank. Index 197 is then row 6 of the last block, 206 its row 15 and 207 its row 16.
  std::ofstream(script) << "import sys, dbfread\n"
                           "rows = list(dbfread.DBF(sys.argv[1], encoding='cp1252'))\n"
                           "print(len(rows), sum(1 for r in rows[:192] if any(v.strip() for v in r.values())))\n"
                           "print('|'.join(rows[197].values()))\n"
                           "print(repr(rows[207]['EINTRAG']), repr(rows[206]['EINTRAG']))\n";
  EXPECT_EQ(testing_support::commandOutput("/usr/bin/python3 " + script.string() + " " +
                                           (data() / "VEINTRAG.DBF").string()),
            "208 0\n"
            "2000|G|V|30|Copyright-Text (*1-30 AN)|Kopie\n"
            "'' 'D'\n")
      << "GAEB: row 16 stored empty, row 15 as chosen (D)";
}

TEST_F(HeaderEditor, TheArticlePagesDatanormChoiceShowsAndKeepsTheStoredRows) {
  HeaderEditorModel first;
  ASSERT_TRUE(first.setup(prompter, context, "D0004"));
  first.edit(2, HeaderEditorModel::Content, "Material");
  first.edit(3, HeaderEditorModel::Content, "Bauzeit");
  ASSERT_TRUE(first.save(prompter, context));

  ConverterState state;
  state.page = FormatPage::Articles;
  // The third button on this page gives the key D0004, under which the first model saved its rows.
  state.LBUTTON = {false, false, true};
  HeaderEditorModel model;
  ASSERT_TRUE(model.setup(prompter, context, converter::headerEditorKey(state)));
  EXPECT_EQ(model.text(2, HeaderEditorModel::Content), "Material");
  // Only row 3 is edited, so row 2 must come through this save with the content loaded by the
  // set-up.
  model.edit(3, HeaderEditorModel::Content, "Zeiten");
  ASSERT_TRUE(model.save(prompter, context));
  ASSERT_TRUE(model.setup(prompter, context, "D0004"));
  EXPECT_EQ(model.text(2, HeaderEditorModel::Content), "Material");
  EXPECT_EQ(model.text(3, HeaderEditorModel::Content), "Zeiten");
  EXPECT_EQ(model.text(5, HeaderEditorModel::Content), "Artikel der RIRE-Preisbuchwerkzeug");
}

TEST_F(HeaderEditor, ATableThatDoesNotOpenWritesNothing) {
  HeaderEditorModel model;
  ASSERT_TRUE(model.setup(prompter, context, "Z0196"));
  // Removed after the set-up, so the model is filled and it is the save that fails to find its
  // table.
  fs::remove(data() / "VEINTRAG.DBF");
  model.edit(1, HeaderEditorModel::Content, "neu");
  EXPECT_FALSE(model.save(prompter, context));
  EXPECT_NE(prompter.messages().back().text.find("konnte nicht gefunden werden"), std::string::npos);
  // The edit is still in the model after the failed save, although saving is no longer enabled.
  EXPECT_EQ(model.text(1, HeaderEditorModel::Content), "neu");
  EXPECT_FALSE(model.saveEnabled());
}

}  // namespace
