/*
 * Produces GAEB DA XML files for phases 81, 83, 84 and 86 and checks them in three ways: byte for
 * byte against golden files, against the schema, and by walking the parsed tree for IDs, number
 * widths and child order. Apart from the failed-write test, the tests go through run(), which
 * builds the project, writes header, rows and closing, and leaves one outcome per written row in
 * results. Boxes and state options must therefore be set before run() is called. The failed-write
 * test calls the writer directly on a handle it opens itself.
 */
#include "common/export/formats/gaebxml_export.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cstring>
#include <fstream>
#include <set>
#include <sstream>

#include "common/export/formats/gaeb_export.h"
#include "common/export/header/header_records.h"
#include "common/files/record_io.h"
#include "tests/common/export/formats/gaeb_fixture.h"
#include "tests/support/command_output.h"
#include "tests/support/file_text.h"

namespace {

using common::exports::GaebXmlExport;
using gaeb_test::Row;

class GaebXmlExportTest : public gaeb_test::GaebFileTest {
 protected:
  std::string schemaErrors(const std::string& bytes) { return gaeb_test::schemaErrors(dir.path(), bytes); }
};

// The element children of node by name.
std::vector<std::string> childNames(const pugi::xml_node& node) {
  // Document order and repeated names are kept, so comparing the result with a vector checks the
  // sequence of the children as well as their presence.
  std::vector<std::string> names;
  for (const pugi::xml_node& child : node.children()) {
    if (child.type() == pugi::node_element) names.push_back(child.name());
  }
  return names;
}

// Walks the tree against the element tables: IDs unique and counted on from id1, RNoPart of each level,
// labels or totals of the categories, values of the items in their order.
void walk(const pugi::xml_node& body, int phase, int level, std::set<std::string>& ids, int& lastId) {
  // Digits of each number part: 01.02.00010 splits into chapter "01", group "02" and item "00010".
  // Categories index this with level 0 or 1, items use entry 2.
  const std::size_t widths[] = {2, 2, 5};
  for (const pugi::xml_node& node : body.children()) {
    if (node.type() != pugi::node_element) continue;
    const std::string id = node.attribute("ID").value();
    EXPECT_TRUE(ids.insert(id).second) << id;
    // lastId is shared by reference through the recursion, so IDs must rise in document order,
    // parent before child. In the fixture project the first chapter is id2, its first group id3
    // and that group's items id4 and id5; the last item is id11.
    EXPECT_EQ(id, "id" + std::to_string(++lastId));
    if (std::string(node.name()) == "BoQCtgy") {
      EXPECT_EQ(std::strlen(node.attribute("RNoPart").value()), widths[level]);
      const std::vector<std::string> expected =
          phase == 84 ? std::vector<std::string>{"BoQBody", "Totals"} : std::vector<std::string>{"LblTx", "BoQBody"};
      EXPECT_EQ(childNames(node), expected) << id;
      const pugi::xml_node inner = node.child("BoQBody");
      if (level == 0) {
        walk(inner, phase, 1, ids, lastId);
      } else {
        // A failed ASSERT leaves only this call of walk; the callers carry on with their next
        // node, and lastId then lacks the items that were skipped.
        ASSERT_EQ(childNames(inner), std::vector<std::string>{"Itemlist"});
        walk(inner.child("Itemlist"), phase, 2, ids, lastId);
      }
      continue;
    }
    ASSERT_EQ(std::string(node.name()), "Item");
    EXPECT_EQ(std::strlen(node.attribute("RNoPart").value()), widths[2]);
    // The list is built in the order the elements must stand. Phases 81 and 83 give Qty, QU,
    // Description; phase 84 puts the price values before Description; phase 86 also has UPBkdn in
    // front of Qty.
    std::vector<std::string> values = {"Qty", "QU"};
    if (phase == 84 || phase == 86) values.insert(values.end(), {"UP", "UPComp1", "UPComp2", "IT", "TimeQu"});
    if (phase == 86) values.insert(values.begin(), "UPBkdn");
    values.push_back("Description");
    EXPECT_EQ(childNames(node), values) << id;
    const pugi::xml_node text = node.child("Description").child("CompleteText");
    const std::vector<std::string> texts = phase == 84 ? std::vector<std::string>{"DetailTxt"}
                                                       : std::vector<std::string>{"DetailTxt", "OutlineText"};
    EXPECT_EQ(childNames(text), texts);
  }
}

TEST_F(GaebXmlExportTest, WholeFilesPerPhaseAreGoldenValidAndFollowTheElementTables) {
  const struct {
    int button, phase;
    const char* file;
  } cases[] = {{21, 81, "project.X81"}, {22, 83, "project.X83"}, {23, 84, "project.X84"}, {24, 86, "project.X86"}};
  for (const auto& c : cases) {
    const std::string bytes = run(c.button);
    EXPECT_EQ(bytes, gaeb_test::golden("gaebxml", c.file)) << c.file;
    // Seven rows are no head row, but only six results come back: the sort joins the two rows of
    // 01.01.00010 and moves 09.09.00090 to the end, where it gives the single false.
    EXPECT_EQ(results, (std::vector<bool>{true, true, true, true, true, false})) << "the missing line is FALSE";
    EXPECT_EQ(schemaErrors(bytes), "") << c.file;
    // ISO-8859-1 has no euro sign, so it must appear as a character reference, while the umlauts
    // checked next are single bytes.
    EXPECT_NE(bytes.find("&#8364;"), std::string::npos);
    EXPECT_NE(bytes.find("M\xFCller &amp; S\xF6hne"), std::string::npos) << "ISO-8859-1 as declared";

    pugi::xml_document document;
    ASSERT_TRUE(document.load_buffer(bytes.data(), bytes.size())) << c.file;
    const pugi::xml_node bill = document.child("GAEB").child("Award").child("BoQ");
    EXPECT_EQ(std::string(bill.attribute("ID").value()), "id1");
    // The bill itself already holds id1, so the walk starts with that ID taken and the counter at
    // 1.
    std::set<std::string> ids = {"id1"};
    int lastId = 1;
    walk(bill.child("BoQBody"), c.phase, 0, ids, lastId);
    EXPECT_EQ(ids.size(), 1u + 2 + 3 + 5) << "two chapters, three groups, five items";
  }
}

TEST_F(GaebXmlExportTest, LinesMissingFromTheCatalogueAreToldAndLeaveAValidFile) {
  // One phase whose categories carry labels and one whose categories carry totals. The rows are
  // left unsorted, and as no row opens a category, the closing must not close one either.
  for (int button : {21, 23}) {
    const std::string bytes = run(button, {{"09.09.00090", 1}, {"09.09.00091", 2}}, false);
    EXPECT_EQ(results, (std::vector<bool>{false, false}));
    EXPECT_EQ(bytes.find("<BoQCtgy"), std::string::npos);
    EXPECT_NE(bytes.find("<BoQBody>\r\n\r\n   </BoQBody>"), std::string::npos);
    EXPECT_EQ(schemaErrors(bytes), "") << button;
  }
}

TEST_F(GaebXmlExportTest, OptionsActOnTheItems) {
  tick(11);
  tick(12);
  tick(13);
  state.suppressBlanks = true;
  const std::string bytes = run(24);
  EXPECT_EQ(schemaErrors(bytes), "");
  EXPECT_EQ(bytes.find("<Qty>2.000</Qty>"), std::string::npos);
  // Both searches must end at the same offset: the first Qty of the file is the one with 1.000,
  // followed directly by its unit and price. That item is 01.01.00010, which the project holds
  // with quantities 2 and 3.
  EXPECT_EQ(bytes.find("<Qty>1.000</Qty>\r\n<QU>M</QU>\r\n<UP>"), bytes.find("<Qty>"))
      << "option 11: quantity 1, also for the cumulated line";
  // The number without its points: 01.01.00010 becomes 010100010.
  EXPECT_NE(bytes.find("<StLNo>010100010</StLNo>"), std::string::npos);
  EXPECT_NE(bytes.find(">[01.01.00010] Mantelleitung NYM-J"), std::string::npos);
  EXPECT_NE(bytes.find(">[01.01.00010] Leitungen und Kabel"), std::string::npos) << "before the pre-text";
  // The file ends with a line break, so the last pass reads bytes[size()], which std::string
  // defines as the null character and which is no blank.
  for (std::size_t at = bytes.find("\r\n"); at != std::string::npos; at = bytes.find("\r\n", at + 2)) {
    EXPECT_NE(bytes[at + 2], ' ') << "no line begins with a blank";
  }
}

TEST_F(GaebXmlExportTest, WithoutTheFileSlotNothingIsWritten) {
  // Box 2 is LCHECKBOX[1], which the fixture's constructor switches on. Without it the header and
  // the rows write nothing and every row counts as done, even the number missing from the
  // catalogue; the closing tags are written all the same.
  tick(2, false);
  const std::string bytes = run(21);
  EXPECT_EQ(results, std::vector<bool>(6, true));
  EXPECT_EQ(bytes, "   </BoQBody>\r\n\r\n  </BoQ>\r\n\r\n </Award>\r\n\r\n</GAEB>\r\n");
}

TEST_F(GaebXmlExportTest, AFailedWriteIsFalseAndLeavesTheCounters) {
  choose(21);
  makeProject({{"01.01.00010", 1}});
  const std::filesystem::path file = dir / "read-only.xml";
  testing_support::writeFileText(file, "");
  common::FileHandle out = common::BIN_OPEN(prompter, file);
  // Values other than zero, so that a reset would show up as well as a step forward. CPOSNR must
  // likewise stay at its start value, because the item never reached the file.
  state.X = 4;
  state.N1 = 1;
  GaebXmlExport writer(exportRun);
  EXPECT_FALSE(writer.SCHREIBSATZGAEBXML(1, *out));
  EXPECT_TRUE(context.cancel);
  EXPECT_TRUE(state.LASCII);
  EXPECT_EQ(state.CPOSNR, "000000");
  EXPECT_EQ(state.X, 4u);
  EXPECT_EQ(state.N1, 1u);
  EXPECT_EQ(testing_support::fileText(file), "");
}

}  // namespace
