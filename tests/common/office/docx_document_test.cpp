/*
 * Checks the Word document from reading a template, through changing its parts in memory, to
 * writing and reading a package again. Templates are built part by part as ZIP files, read by
 * DocxReader, changed through the setters and addParagraph, and then compared as XML text, mostly
 * by the order of fragments, because the place of an element matters as much as its presence. The
 * reader tests damage a good package in one way at a time and expect a refusal with a reason.
 */
#include "common/office/docx_document.h"

#include <gtest/gtest.h>

#include <map>

#include "common/office/docx_reader.h"
#include "common/office/docx_writer.h"
#include "tests/common/office/docx_test_support.h"
#include "tests/support/temp_dir.h"

namespace {

// Keyed by name, so comparing two packages ignores the order of their parts. Looking up a missing
// part with [] gives an empty string, which lets a check fail instead of crash.
std::map<std::string, std::string> partsOf(const common::DocxDocument& document) {
  std::map<std::string, std::string> parts;
  for (const common::DocxPart& part : document.parts()) parts[part.name] = part.bytes;
  return parts;
}

using docx_test::inOrder;

common::DocxDocument fromTemplate(std::vector<std::pair<std::string, std::string>> source) {
  testing_support::TempDir dir;
  docx_test::writeZip(dir / "Start.dotx", source);
  std::string error;
  std::optional<common::DocxDocument> document = common::DocxReader::read(dir / "Start.dotx", error);
  EXPECT_TRUE(document) << error;
  // The blank document lets the caller go on after a failed read, which EXPECT_TRUE has already
  // reported, without reading an empty optional.
  return document ? std::move(*document) : common::DocxDocument::blank();
}

TEST(DocxDocument, TemplateBecomesADocumentWithItsContentKept) {
  common::DocxDocument document = fromTemplate(docx_test::templateParts());
  document.setDefaultFont("ARIAL", 10);
  // Points, with the left margin third: 42.5 * 20 = 850 and 56.7 * 20 = 1134 twentieths of a point
  // in the w:pgMar expected below.
  document.setPageMargins(42.5, 42.5, 56.7, 42.5);
  // 113.3858 * 20 = 2267.716, rounded to 2268.
  document.setDefaultTabStop(113.3858);
  document.addParagraph("Pos.\t01.02.0030\r\nzweite Zeile");
  auto parts = partsOf(document);

  EXPECT_NE(parts["[Content_Types].xml"].find("wordprocessingml.document.main+xml"), std::string::npos);
  EXPECT_EQ(parts["[Content_Types].xml"].find("template.main"), std::string::npos);
  // Index 6 is the header part of the template, which must come through unchanged.
  EXPECT_EQ(parts["word/header1.xml"], docx_test::templateParts()[6].second);

  const std::string& body = parts["word/document.xml"];
  // The new paragraph has to land before w:sectPr, which closes the body. The template has no
  // w:pgMar, so it is made between w:pgSz and w:cols, where the schema wants it.
  EXPECT_TRUE(inOrder(body, {"Briefkopf Elektro Muster", "<w:t xml:space=\"preserve\">   </w:t>",
                             "<w:p><w:r><w:t xml:space=\"preserve\">Pos.</w:t><w:tab/><w:t xml:space=\"preserve\">"
                             "01.02.0030</w:t><w:br/><w:t xml:space=\"preserve\">zweite Zeile</w:t></w:r></w:p>",
                             "<w:sectPr><w:headerReference", "<w:pgSz",
                             "<w:pgMar w:top=\"850\" w:right=\"850\" w:bottom=\"850\" w:left=\"1134\" "
                             "w:header=\"708\" w:footer=\"708\" w:gutter=\"0\"/>",
                             "<w:cols"}))
      << body;

  const std::string& styles = parts["word/styles.xml"];
  // Font sizes are in half points, so 10 becomes 20. The size is missing in the template's
  // defaults and has to go in before w:lang.
  EXPECT_TRUE(inOrder(styles, {"<w:rPrDefault><w:rPr><w:rFonts w:ascii=\"ARIAL\" w:hAnsi=\"ARIAL\" w:cs=\"ARIAL\"/>"
                               "<w:sz w:val=\"20\"/><w:szCs w:val=\"20\"/><w:lang"}))
      << styles;
  // Theme attributes take precedence over w:ascii and w:hAnsi in Word, so any left over would hide
  // the font that was set.
  EXPECT_EQ(styles.find("Theme"), std::string::npos);
  // The default paragraph style had its own size 22, which would win over the document defaults,
  // so font and size are set there too. Its spacing and bold stay.
  EXPECT_TRUE(inOrder(styles, {"<w:pPr><w:spacing w:after=\"0\"/></w:pPr><w:rPr><w:rFonts w:ascii=\"ARIAL\" "
                               "w:hAnsi=\"ARIAL\" w:cs=\"ARIAL\"/><w:b/><w:sz w:val=\"20\"/><w:szCs w:val=\"20\"/>"
                               "</w:rPr>"}))
      << styles;

  EXPECT_TRUE(inOrder(parts["word/settings.xml"],
                      {"<w:proofState", "<w:defaultTabStop w:val=\"2268\"/>", "<w:characterSpacingControl"}))
      << parts["word/settings.xml"];
}

TEST(DocxDocument, MissingStylesAndSettingsAreMade) {
  auto source = docx_test::templateParts();
  source.erase(source.begin() + 4, source.begin() + 6);  // styles and settings
  // The relationships part comes before the erased ones, so its index is still 2. It keeps only
  // the header, as rId1, and the new parts must therefore take rId2 and rId3.
  source[2].second = "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                     "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                     "relationships/header\" Target=\"header1.xml\"/></Relationships>";
  common::DocxDocument document = fromTemplate(source);
  document.setDefaultFont("Courier New", 11.5);
  document.setDefaultTabStop(36);
  auto parts = partsOf(document);
  EXPECT_NE(parts["word/styles.xml"].find("w:ascii=\"Courier New\""), std::string::npos);
  // 11.5 points are 23 half points, and the tab stop of 36 points is 720 twentieths.
  EXPECT_NE(parts["word/styles.xml"].find("<w:sz w:val=\"23\"/>"), std::string::npos);
  EXPECT_NE(parts["word/settings.xml"].find("<w:defaultTabStop w:val=\"720\"/>"), std::string::npos);
  EXPECT_TRUE(inOrder(parts["word/_rels/document.xml.rels"], {"rId1", "Id=\"rId2\"", "relationships/styles",
                                                              "Target=\"styles.xml\"", "Id=\"rId3\"",
                                                              "relationships/settings"}))
      << parts["word/_rels/document.xml.rels"];
  EXPECT_NE(parts["[Content_Types].xml"].find("PartName=\"/word/settings.xml\""), std::string::npos);
}

TEST(DocxDocument, WrittenPackageReadsBackPartForPart) {
  testing_support::TempDir dir;
  common::DocxDocument document = common::DocxDocument::blank();
  // XML 1.0 does not allow the character 1 even escaped, so it is dropped, while < > & are
  // escaped.
  document.addParagraph("Umlaute äöü € und <Zeichen> & \x01Steuerzeichen");
  std::string error;
  ASSERT_TRUE(common::DocxWriter::write(document, dir / "out.docx", error)) << error;
  EXPECT_NE(docx_test::readPart(dir / "out.docx", "word/document.xml")
                .find("Umlaute äöü € und &lt;Zeichen&gt; &amp; Steuerzeichen"),
            std::string::npos);
  std::optional<common::DocxDocument> again = common::DocxReader::read(dir / "out.docx", error);
  ASSERT_TRUE(again) << error;
  EXPECT_EQ(partsOf(*again), partsOf(document));

  // A failed write leaves the old file as it was.
  ASSERT_TRUE(common::DocxWriter::write(document, dir / "out.docx", error));
  EXPECT_FALSE(common::DocxWriter::write(document, dir / "missing/out.docx", error));
  EXPECT_NE(error.find("missing/out.docx"), std::string::npos) << error;
}

TEST(DocxReader, DamagedPackagesGiveAReason) {
  testing_support::TempDir dir;
  const auto scratch = dir / "scratch.zip";
  // Kept as bytes in memory, because changed() writes its packages over the same scratch file.
  const std::string good = docx_test::zipBytes(scratch, docx_test::templateParts());
  // The template with part index left out, or with its bytes replaced.
  auto changed = [&](std::size_t index, std::string replacement = {}) {
    auto parts = docx_test::templateParts();
    // An empty replacement means leaving the part out. The indexes used below are 0 content types,
    // 1 package relationships, 3 main document and 4 styles.
    if (replacement.empty()) {
      parts.erase(parts.begin() + static_cast<long>(index));
    } else {
      parts[index].second = std::move(replacement);
    }
    return docx_test::zipBytes(scratch, parts);
  };
  const struct {
    const char* what;
    std::string bytes;
    const char* reason;
  } cases[] = {
      {"empty file", "", "kein Word-Dokument"},
      {"a binary Word template", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(600, '\0'),
       "kein gültiges ZIP"},
      {"truncated", good.substr(0, good.size() / 2), "kein gültiges ZIP"},
      {"no content types", changed(0), "[Content_Types].xml fehlt"},
      {"no main document", changed(3), "word/document.xml fehlt"},
      {"no package relationships", changed(1), "kein Word-Dokument"},
      {"broken styles", changed(4, "<w:styles><w:style></w:styles>"), "word/styles.xml ist kein gültiges XML"},
      {"main part is no document", changed(3, "<x:other xmlns:x=\"urn:x\"/>"), "kein Word-Dokument"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(common::DocxReader::readBytes(c.bytes, error)) << c.what;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
  }
  std::string error;
  // The unchanged package must be read, which shows that the refusals above come from the changes.
  EXPECT_TRUE(common::DocxReader::readBytes(good, error)) << error;
  EXPECT_FALSE(common::DocxReader::read(dir / "nicht-da.dotx", error));
  EXPECT_NE(error.find("kann nicht gelesen werden"), std::string::npos) << error;
}

TEST(DocxReader, DamagedCompressedDataIsRefused) {
  testing_support::TempDir dir;
  auto parts = docx_test::templateParts();
  parts.push_back({"word/media/filler.xml", std::string(20000, 'x')});
  std::string bytes = docx_test::zipBytes(dir / "t.dotx", parts);
  // Flip bytes in the middle of the archive, inside some entry's data.
  for (std::size_t i = bytes.size() / 3; i < bytes.size() / 3 + 8; ++i) bytes[i] = static_cast<char>(bytes[i] ^ 0x5A);
  std::string error;
  EXPECT_FALSE(common::DocxReader::readBytes(bytes, error));
  // Only some reason is asked for, since which entry is hit depends on the layout of the archive.
  EXPECT_FALSE(error.empty());
}

}  // namespace
