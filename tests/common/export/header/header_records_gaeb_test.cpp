// The GAEB 90, GAEB 2000 and GAEB DA XML blocks of the header records and the state they hand on.
#include <gtest/gtest.h>

#include "tests/common/export/header/header_records_fixture.h"
#include "tests/support/command_output.h"
#include "tests/support/file_text.h"

namespace {

using header_records_test::golden;
using header_records_test::HeaderRecords;
using common::exports::FormatPage;
using common::exports::RunProject;

// The project name, no description, and a fixed time, so that the output can be compared byte for
// byte with the golden files.
const RunProject kPlain{"Neubau Halle 3", "", "14:05:09"};
const std::string kTwoLines = "Lagerhalle mit Büroanbau\r\nElektroinstallation";

class GaebHeader : public HeaderRecords {
 protected:
  // fileDate is the same day as the "04082019" that run passes to VORLAUF; both are fixed to keep
  // the golden files valid.
  GaebHeader() {
    state.page = FormatPage::Gaeb;
    state.fileDate = common::Date::fromYmd(2019, 8, 4);
    state.AVK[0] = "Leistungsverzeichnis Elektro";
    state.AVK[6] = "Planungsbüro Süd";
    state.AVK[10] = "Elektro Meier GmbH";
    context.edition.POSNR_SCHEMA = "224";
  }
};

TEST_F(GaebHeader, Gaeb90HeadersAndTheLineNumberTheyLeave) {
  choose(6, {1, 2, 3, 4, 5, 6});
  EXPECT_TRUE(run(kPlain));
  EXPECT_EQ(bytesOf(1), golden("gaeb90/da81"));
  EXPECT_EQ(state.NTURN, 5u);
  for (int file = 2; file <= 5; ++file) EXPECT_EQ(bytesOf(file), "") << file;

  // The old button must be cleared because choose only adds one. The boxes stay ticked from the
  // first call, hence the empty list.
  state.LBUTTON.assign(24, false);
  choose(9, {});
  EXPECT_TRUE(run({"Neubau Halle 3",
                   "Neubau einer Lagerhalle mit Büroanbau: Elektroinstallation, Beleuchtung, Blitzschutz und "
                   "Außenanlagen",
                   "14:05:09"}));
  EXPECT_EQ(bytesOf(1), golden("gaeb90/da86")) << "converted to code page 850";
  EXPECT_EQ(state.NTURN, 13u);

  // Box 2 controls the positions file. The 42 is a marker that no header above produced, so an
  // unchanged value shows that the counter was not touched.
  state.LCHECKBOX[1] = false;
  state.NTURN = 42;
  EXPECT_TRUE(run(kPlain));
  EXPECT_EQ(bytesOf(1), "");
  EXPECT_EQ(state.NTURN, 42u) << "without the positions file the counter stays";
}

TEST_F(GaebHeader, Gaeb2000HeadersAreWindows1252AndHandOnTheirNumbers) {
  const struct {
    int button;
    RunProject project;
    const char* file;
    std::uint32_t bill;
  } cases[] = {{11, kPlain, "gaeb2000/da81", 7}, {14, {"Neubau Halle 3", kTwoLines, "14:05:09"}, "gaeb2000/da86", 9}};
  // The second project has a description of two lines. Its bill block gets number 9 instead of 7,
  // and the numbers handed on move with it: N1 is 8 or 10 and N2 is 11 or 13, while X stays 3.
  for (const auto& c : cases) {
    state.LBUTTON.assign(24, false);
    choose(c.button, {2});
    EXPECT_TRUE(run(c.project));
    EXPECT_EQ(bytesOf(1), golden(c.file)) << "state.LASCII is set, the bytes stay Windows-1252";
    EXPECT_EQ(state.billBlock, c.bill);
    EXPECT_EQ(state.N1, c.bill + 1);
    EXPECT_EQ(state.N2, c.bill + 4);
    EXPECT_EQ(state.N3, 0u);
    EXPECT_EQ(state.X, 3u);
  }

  state.LCHECKBOX[1] = false;
  // All four counters get the same marker; the sum 308 below is checked in place of four single
  // values.
  state.N1 = state.N2 = state.N3 = state.X = 77;
  EXPECT_TRUE(run(kPlain));
  EXPECT_EQ(bytesOf(1), "");
  EXPECT_EQ(state.N1 + state.N2 + state.N3 + state.X, 4u * 77) << "nothing changes";
}

TEST_F(GaebHeader, Gaeb2000WithoutIndentationAndWithoutNames) {
  choose(13, {2});
  state.suppressBlanks = true;
  // Both names are emptied, since the writer must then put "k.A." into [Name1] instead of leaving
  // it blank.
  state.AVK[6] = state.AVK[10] = "";
  EXPECT_TRUE(run(kPlain));
  const std::string text = bytesOf(1);
  // A line end followed by a blank would be an indented line, so not finding one covers the whole
  // file.
  EXPECT_EQ(text.find("\r\n "), std::string::npos) << "every line in column 1";
  EXPECT_NE(text.find("#begin[AG]5\r\n#begin[Adresse]6\r\n[Name1]k.A.[end]"), std::string::npos);
  EXPECT_NE(text.find("#begin[AN]7\r\n#begin[Adresse]8\r\n[Name1]k.A.[end]"), std::string::npos);
  EXPECT_EQ(text.find("[USt]"), std::string::npos) << "only DA86";
}

TEST_F(GaebHeader, GaebXmlHeadersAreIsoLatin1AndHandOnTheBodyDepth) {
  const struct {
    int button;
    RunProject project;
    const char* file;
    std::uint32_t depth;
  } cases[] = {{21, kPlain, "gaebxml/da81", 4},
               {23, {"Neubau Halle 3", kTwoLines, "14:05:09"}, "gaebxml/da84", 6},
               {24, kPlain, "gaebxml/da86", 4}};
  for (const auto& c : cases) {
    state.LBUTTON.assign(24, false);
    choose(c.button, {2});
    // The marker 9 is set again for each case; otherwise the 1 left by the case before would hide
    // a missing reset of N1.
    state.N1 = 9;
    EXPECT_TRUE(run(c.project));
    EXPECT_EQ(bytesOf(1), golden(c.file));
    EXPECT_EQ(state.X, c.depth);
    EXPECT_EQ(state.N1, 1u);
  }

  // Unlike GAEB 2000, this format changes its state even without the positions file: the depth
  // drops from the 4 of the last case to 0, and N1 goes back to 1.
  state.LCHECKBOX[1] = false;
  state.N1 = 9;
  EXPECT_TRUE(run(kPlain));
  EXPECT_EQ(bytesOf(1), "");
  EXPECT_EQ(state.X, 0u);
  EXPECT_EQ(state.N1, 1u);
}

TEST_F(GaebHeader, GaebXmlEscapesEntriesAndNamesCharactersOutsideLatin1) {
  choose(24, {2});
  state.AVK[0] = "Preise in € & <netto>";
  // The text is cut after 40 characters, which leaves the blank behind "als" in the element. The
  // "ä" counts as one character although it takes two bytes in UTF-8.
  state.AVK[6] = "Bauherr mit einem Namen, der länger als vierzig Zeichen ist";
  EXPECT_TRUE(run({"Müller & Söhne", "", "14:05:09"}));
  const std::string text = bytesOf(1);
  // Latin-1 characters are written as single bytes. The euro sign has no place in Latin-1 and
  // becomes the numeric reference &#8364;.
  EXPECT_NE(text.find("<NamePrj>M\xFCller &amp; S\xF6hne</NamePrj>"), std::string::npos);
  EXPECT_NE(text.find("<LblPrj>Preise in &#8364; &amp; &lt;netto&gt;</LblPrj>"), std::string::npos);
  EXPECT_NE(text.find("<Name1>Bauherr mit einem Namen, der l\xE4nger als </Name1>"), std::string::npos);

  state.LBUTTON.assign(24, false);
  choose(21, {});
  // DA81 shortens the project name to 20 characters, again with the trailing blank kept.
  EXPECT_TRUE(run({"Ein Projektname von mehr als zwanzig Zeichen", "", "14:05:09"}));
  EXPECT_NE(bytesOf(1).find("<NamePrj>Ein Projektname von </NamePrj>"), std::string::npos);
}

TEST_F(GaebHeader, AFailedGaebXmlWriteLeavesTheDepthAtZero) {
  choose(21, {2});
  // run is bypassed because it would create writable outputs. The file is created first so that it
  // exists, then opened again for reading only.
  handles[0] = common::BIN_CREATE(prompter, dir / "out.1");
  handles[0].reset();
  handles[0] = common::BIN_OPEN(prompter, dir / "out.1");  // read-only: the write fails
  files[0] = handles[0].get();
  state.X = 5;
  state.N1 = 9;
  EXPECT_FALSE(common::exports::VORLAUF(prompter, context, state, files, "04082019", kPlain));
  EXPECT_TRUE(context.cancel);
  // The depth is cleared although the write failed, whereas N1 keeps its marker: its reset to 1 is
  // not reached on this path.
  EXPECT_EQ(state.X, 0u);
  EXPECT_EQ(state.N1, 9u);
}

// The closing tags of the run: without items the body closes at once; after items the item list and two
// category levels close first.
TEST_F(GaebHeader, GaebXmlHeadersMakeWellFormedFilesWithTheRunsClosingTags) {
  const std::string empty = "   </BoQBody>\r\n\r\n  </BoQ>\r\n\r\n </Award>\r\n\r\n</GAEB>\r\n";
  // The opening tags down to the item list come first, then their closing tags in reverse order,
  // and the text of the empty case closes the rest. Both variants therefore end with the GAEB root
  // closed.
  const std::string items =
      "     <BoQCtgy ID=\"id2\" RNoPart=\"01\">\r\n      <BoQBody>\r\n       <BoQCtgy ID=\"id3\" RNoPart=\"01\">\r\n"
      "        <BoQBody>\r\n         <Itemlist>\r\n          <Item ID=\"id4\" RNoPart=\"0010\">\r\n"
      "           <Qty>1.000</Qty>\r\n          </Item>\r\n"
      "    </Itemlist>\r\n\r\n   </BoQBody>\r\n\r\n   </BoQCtgy>\r\n\r\n   </BoQBody>\r\n\r\n   </BoQCtgy>\r\n\r\n" + empty;
  for (int button : {21, 22, 23, 24}) {
    for (const std::string* closing : {&empty, &items}) {
      // The second project brings markup characters, quotes, an empty line and a euro sign into
      // the header, so escaping is parsed as well. Four buttons, two endings and two projects make
      // 16 documents.
      for (const RunProject& project : {kPlain, RunProject{"A & B", "Zeile <1>\r\n\r\n\"2\" €", "14:05:09"}}) {
        state.LBUTTON.assign(24, false);
        choose(button, {2});
        EXPECT_TRUE(run(project));
        const std::filesystem::path file = dir / "gaeb.xml";
        testing_support::writeFileText(file, bytesOf(1) + *closing);
        // The parser prints the root name only if the whole document is well formed; otherwise it
        // prints nothing to standard output and the comparison fails.
        EXPECT_EQ(testing_support::commandOutput(
                      "/usr/bin/python3 -c 'import sys, xml.dom.minidom as m; "
                      "d = m.parse(sys.argv[1]); print(d.documentElement.tagName)' '" +
                      file.string() + "'"),
                  "GAEB\n")
            << button;
      }
    }
  }
}

}  // namespace
