// The Word class over our writer: what typing, fonts, tab stops and spacing leave in document.xml, and
// saving onto an existing file.
#include "common/office/vba_word.h"

#include <gtest/gtest.h>

#include "tests/common/office/docx_test_support.h"
#include "tests/support/file_text.h"
#include "tests/support/recording_prompter.h"
#include "tests/support/temp_dir.h"

namespace {

// The tests call the VBA-style methods on one document and then look at the XML of the saved
// package, since the class is judged by what it writes.
class VbaWord : public ::testing::Test {
 protected:
  // Saves the document and returns its main part. The counter gives each call a new name, d1.docx,
  // then d2.docx, because SAVEAS refuses a file that already exists.
  std::string body() {
    const auto file = dir / ("d" + std::to_string(++saves) + ".docx");
    EXPECT_TRUE(word.SAVEAS(file));
    return docx_test::readPart(file, "word/document.xml");
  }

  testing_support::TempDir dir;
  testing_support::RecordingPrompter prompter;
  // Starts from a blank document, so whatever stands in the body was put there by the test. The
  // prompter is not tied to it; INSERTFILE gets it per call.
  common::VBA_WORD word{common::WordOutput{common::DocxDocument::blank()}};
  int saves = 0;
};

TEST_F(VbaWord, ParagraphsKeepTheirTabStopsAndRunsTheirStyle) {
  using Style = common::VBA_WORD::FontStyle;
  // Empty text must leave no trace: the expected body begins directly with the tabbed paragraph.
  word.TYPETEXT("");
  // The position is in centimetres and is stored as whole twips: 2.0 × 28.34645 × 20 = 1133.86,
  // written as 1134, and 14.5 gives 8220.47, written as 8220. The second argument picks the
  // alignment, 0 for left and 3 for decimal.
  word.TABSTOPSADD(2.0, 0, 0);
  word.TABSTOPSADD(14.5, 3, 0);
  word.FONTSTYLE(Style::Bold, true);
  word.FONTSTYLE(Style::Underline, true);
  // The tab character becomes a w:tab element between two texts of the same run, and the CRLF
  // closes the paragraph with the tab stops that were set for it.
  word.TYPETEXT("01\tMenge\r\n");
  // Normal takes away bold and underline together: the next paragraph's run carries italic alone.
  word.FONTSTYLE(Style::Normal, true);
  word.TABSTOPSCLEARALL();
  word.FONTSTYLE(Style::Italic, true);
  // A lone line feed is a break inside the run, not the end of the paragraph.
  word.TYPETEXT("a\nb");
  // Switching a style in mid-paragraph starts a new run, so " c" stands in the same paragraph
  // without run properties.
  word.FONTSTYLE(Style::Italic, false);
  word.TYPETEXT(" c\r\n");
  // A CRLF with nothing typed before it still yields a paragraph, the empty <w:p/> ahead of the
  // section properties.
  word.TYPETEXT("\r\n");
  EXPECT_TRUE(docx_test::inOrder(
      body(), {"<w:body><w:p><w:pPr><w:tabs><w:tab w:val=\"left\" w:pos=\"1134\"/>"
               "<w:tab w:val=\"decimal\" w:pos=\"8220\"/></w:tabs></w:pPr>"
               "<w:r><w:rPr><w:b/><w:u w:val=\"single\"/></w:rPr><w:t xml:space=\"preserve\">01</w:t><w:tab/>"
               "<w:t xml:space=\"preserve\">Menge</w:t></w:r></w:p>"
               "<w:p><w:r><w:rPr><w:i/></w:rPr><w:t xml:space=\"preserve\">a</w:t><w:br/>"
               "<w:t xml:space=\"preserve\">b</w:t></w:r><w:r><w:t xml:space=\"preserve\"> c</w:t></w:r></w:p>"
               "<w:p/><w:sectPr>"}));
}

// Covers a document opened from a template: typed paragraphs go in front of its content, while its
// section properties stay last and keep their header reference.
TEST_F(VbaWord, TypedTextStandsBeforeTheTemplatesTextAndAbsatzFormatsTheWholeDocument) {
  const auto templateFile = dir / "Start.dotx";
  docx_test::writeZip(templateFile, docx_test::templateParts());
  std::optional<common::WordOutput> opened = common::OPENWORD(prompter, templateFile);
  ASSERT_TRUE(opened);
  common::VBA_WORD fromTemplate(std::move(*opened));
  fromTemplate.TYPETEXT("Erste\r\nZweite\r\n");
  fromTemplate.SEITENANSICHT(3);
  fromTemplate.SEITENZAHL();
  // The selection has to come before ABSATZ. With everything marked, the spacing reaches the
  // template's own paragraph as well as the two typed ones.
  fromTemplate.ALLESMARKIEREN();
  fromTemplate.ABSATZ();
  ASSERT_TRUE(fromTemplate.SAVEAS(dir / "t.docx"));
  const std::string document = docx_test::readPart(dir / "t.docx", "word/document.xml");
  // No space before or after, and single line spacing: with the rule "auto", w:line counts in
  // 240ths of a line.
  const std::string spacing = "<w:pPr><w:spacing w:before=\"0\" w:after=\"0\" w:line=\"240\" w:lineRule=\"auto\"/></w:pPr>";
  EXPECT_TRUE(docx_test::inOrder(document, {spacing + "<w:r><w:t xml:space=\"preserve\">Erste", spacing,
                                            "Zweite", spacing, "Briefkopf Elektro Muster",
                                            "<w:sectPr><w:headerReference w:type=\"default\" r:id=\"rId8\"/>"
                                            "<w:footerReference w:type=\"default\" r:id=\"rId"}))
      << document;
  // The page number lives in a footer part of its own. It takes three entries to work: the PAGE
  // field in the part, the footerReference checked above and the content type checked below.
  EXPECT_NE(docx_test::readPart(dir / "t.docx", "word/footer1.xml").find("<w:instrText xml:space=\"preserve\"> PAGE "),
            std::string::npos);
  // SEITENANSICHT(3) ends up as the print view in the settings part and not in the document body.
  EXPECT_NE(docx_test::readPart(dir / "t.docx", "word/settings.xml").find("<w:view w:val=\"print\"/>"),
            std::string::npos);
  EXPECT_NE(docx_test::readPart(dir / "t.docx", "[Content_Types].xml").find("/word/footer1.xml"), std::string::npos);
}

// SAVEAS never overwrites here: it returns false and the old bytes stay as they were.
TEST_F(VbaWord, SaveasOntoAnExistingFileLeavesItAlone) {
  const auto file = dir / "vorhanden.docx";
  testing_support::writeFileText(file, "alt");
  word.TYPETEXT("neu\r\n");
  EXPECT_FALSE(word.SAVEAS(file));
  EXPECT_EQ(testing_support::fileText(file), "alt");
}

TEST_F(VbaWord, InsertfileTypesTheTextOfAnRtfAndRefusesADamagedOne) {
  const auto header = dir / "HEADER.RTF";
  testing_support::writeFileText(header, "{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\pict 0a0b}M\\'fcller\\tab 1\\par}");
  // A file that does not exist counts as success and raises no message, so a header is optional.
  EXPECT_TRUE(word.INSERTFILE(prompter, dir / "FEHLT.RTF"));
  EXPECT_TRUE(word.INSERTFILE(prompter, header));
  EXPECT_TRUE(prompter.messages().empty());
  // The escape \'fc arrives as ü in UTF-8, and \tab becomes a tab element.
  EXPECT_TRUE(docx_test::inOrder(body(), {"<w:t xml:space=\"preserve\">Müller</w:t><w:tab/>"}));

  // The group is left open, which makes the text unreadable. Unlike the absent file, this returns
  // false and shows one message that names the path.
  testing_support::writeFileText(header, "{\\rtf1 Kopf\\par");
  EXPECT_FALSE(word.INSERTFILE(prompter, header));
  ASSERT_EQ(prompter.messages().size(), 1u);
  EXPECT_EQ(prompter.messages()[0].caption, "Word-Information");
  EXPECT_NE(prompter.messages()[0].text.find(header.string()), std::string::npos);
}

TEST_F(VbaWord, InsertfileReadsThroughNoLinkPlantedAtTheName) {
  // The user's own RTF outside the shared data folder, and a link to it where the header belongs.
  const auto own = dir / "eigen.rtf";
  // The target is well-formed RTF, so the refusal can only come from the link itself.
  testing_support::writeFileText(own, "{\\rtf1 Geheim\\par}");
  const auto header = dir / "HEADER.RTF";
  std::filesystem::create_symlink(own, header);
  EXPECT_FALSE(word.INSERTFILE(prompter, header));
  ASSERT_EQ(prompter.messages().size(), 1u);
  EXPECT_EQ(prompter.messages()[0].text, "Die Datei\r\n" + header.string() +
                                             "\r\nkann nicht eingefügt werden: die Datei ist ein symbolischer Link "
                                             "und wird nicht gelesen.");
  // The refused text must not have reached the document either, not even in part.
  EXPECT_EQ(body().find("Geheim"), std::string::npos);
}

}  // namespace
