/*
 * Checks how a Word document is opened and set up from the user's Word parameters. OPENWORD
 * delivers a blank document, a template's content or nothing, then MSWORDDATEINEU applies save
 * format, font, margins and tab distance from context.settings.word. The result is written to disk
 * and read back by python-docx, so that the writer is judged by an independent reader. The tests
 * therefore need /usr/bin/python3 with that package installed. Messages are read from the
 * recording prompter, whose list grows until it is cleared.
 */
#include "common/office/word_setup.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "common/office/docx_writer.h"
#include "tests/common/office/docx_test_support.h"
#include "tests/support/command_output.h"
#include "tests/support/test_context.h"

namespace {

// What python-docx reads of a document: margins and tab stop in points, the default style's font, the
// document defaults' font, the paragraphs and the main part's content type.
constexpr const char* kPeer = R"(
import sys, docx
from docx.oxml.ns import qn
d = docx.Document(sys.argv[1])
s = d.sections[-1]
print('top=%.6f' % s.top_margin.pt)
print('bottom=%.6f' % s.bottom_margin.pt)
print('left=%.6f' % s.left_margin.pt)
print('right=%.6f' % s.right_margin.pt)
print('tab=%.6f' % (int(d.settings.element.find(qn('w:defaultTabStop')).get(qn('w:val'))) / 20.0))
normal = d.styles['Normal'].font
print('font=%s' % normal.name)
print('size=%s' % ('%.1f' % normal.size.pt if normal.size else ''))
rpr = d.styles.element.find(qn('w:docDefaults')).find(qn('w:rPrDefault')).find(qn('w:rPr'))
fonts, size = rpr.find(qn('w:rFonts')), rpr.find(qn('w:sz'))
print('defaultFont=%s' % (fonts.get(qn('w:ascii')) if fonts is not None else ''))
print('defaultSize=%s' % (size.get(qn('w:val')) if size is not None else ''))
print('text=%s' % '|'.join(p.text for p in d.paragraphs))
print('type=%s' % d.part.content_type)
)";

// Holds a test context with a temporary folder, and puts the reader script there before each test.
class WordSetup : public ::testing::Test {
 protected:
  WordSetup() { std::ofstream(t.dir / "peer.py") << kPeer; }

  // Writes the output's document and reads it back with python-docx.
  std::map<std::string, std::string> peerRead(const common::WordOutput& word) {
    // Every call writes to the same name, and some tests call this twice, so DocxWriter::write has
    // to succeed over an existing file, where SAVEAS refuses.
    const auto file = t.dir / "Ausgabe.docx";
    std::string error;
    EXPECT_TRUE(common::DocxWriter::write(word.document, file, error)) << error;
    std::istringstream lines(testing_support::commandOutput("/usr/bin/python3 " + (t.dir / "peer.py").string() + " " + file.string()));
    std::map<std::string, std::string> values;
    for (std::string line; std::getline(lines, line);) {
      // Splits at the first equals sign only, so a value may contain further ones. A line without
      // one is dropped. If the script fails, the keys are missing, values["top"] is empty and
      // std::stod throws, which fails the test.
      const std::size_t equals = line.find('=');
      if (equals != std::string::npos) values[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return values;
  }

  // Sets all eight Word parameters from one line. The separator is a semicolon because the numbers
  // use a decimal comma, as in "25,4".
  void setParameters(const std::string& text) {
    std::vector<std::string> f;
    std::stringstream in(text);
    for (std::string field; std::getline(in, field, ';');) f.push_back(field);
    // getline yields no field after a final separator: ";;;;;;;" gives seven empty fields, and the
    // resize supplies the eighth. Without it the indexing below would run past the end.
    f.resize(8);
    context.settings.word = {f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7]};
  }

  testing_support::TestContext t;
  // Bound to the member above, so t has to be declared first.
  common::Context& context = t.context;
};

// A value in points as the file holds it: whole twips.
constexpr double kTwip = 0.05;

TEST(WordUnits, CentimetresAndPoints) {
  // The factor is 28.34645 points per centimetre, not the exact 72 / 2.54, so one inch comes out
  // as 71.999983. The next line pins that difference down.
  EXPECT_DOUBLE_EQ(common::CENTIMETERSTOPOINTS(2.54), 71.999983);
  EXPECT_NE(common::CENTIMETERSTOPOINTS(2.54), 72.0);
  EXPECT_DOUBLE_EQ(common::POINTSTOCENTIMETERS(28.34645), 1.0);
  EXPECT_DOUBLE_EQ(common::CENTIMETERSTOPOINTS(2.5), 70.866125);
  EXPECT_NEAR(common::CENTIMETERSTOPOINTS(4), 113.3858, 1e-9);
}

TEST_F(WordSetup, DefaultParametersAsAnotherReaderSeesThem) {
  // An empty path asks for no template: a blank document comes back without any question.
  std::optional<common::WordOutput> word = common::OPENWORD(t.prompter, "");
  ASSERT_TRUE(word);
  common::MSWORDDATEINEU(context, *word);
  word->document.addParagraph("Leistungsverzeichnis");
  EXPECT_EQ(word->saveFormat, "DOCX");
  EXPECT_TRUE(t.prompter.messages().empty());

  auto values = peerRead(*word);
  // Rounding to whole twips may shift a value by at most half a twip. 1.5 cm is 42.519675 points
  // or 850.39 twips; stored as 850 it reads back as 42.5, which is 0.02 off and within the 0.025
  // allowed.
  EXPECT_NEAR(std::stod(values["top"]), common::CENTIMETERSTOPOINTS(1.5), kTwip / 2);
  EXPECT_NEAR(std::stod(values["bottom"]), common::CENTIMETERSTOPOINTS(1.5), kTwip / 2);
  EXPECT_NEAR(std::stod(values["left"]), common::CENTIMETERSTOPOINTS(2.0), kTwip / 2);
  EXPECT_NEAR(std::stod(values["right"]), common::CENTIMETERSTOPOINTS(1.5), kTwip / 2);
  EXPECT_NEAR(std::stod(values["tab"]), 113.3858, kTwip / 2);
  EXPECT_EQ(values["font"], "ARIAL");
  EXPECT_EQ(values["size"], "10.0");
  // The font is expected both in the Normal style and in the document defaults.
  EXPECT_EQ(values["defaultFont"], "ARIAL");
  // The file holds the size in half points, so 10 points read as 20.
  EXPECT_EQ(values["defaultSize"], "20");
  EXPECT_EQ(values["text"], "Leistungsverzeichnis");
  EXPECT_EQ(values["type"], "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml");
}

TEST_F(WordSetup, EmptyAndChangedParameters) {
  // With every parameter empty the built-in fallbacks apply: RTF as format, 12 points instead of
  // the 10 of the default settings, and the same margins and tab distance as there.
  setParameters(";;;;;;;");
  common::WordOutput word{common::DocxDocument::blank()};
  common::MSWORDDATEINEU(context, word);
  EXPECT_EQ(word.saveFormat, "RTF");
  auto values = peerRead(word);
  EXPECT_EQ(values["font"], "ARIAL");
  EXPECT_EQ(values["size"], "12.0");
  EXPECT_NEAR(std::stod(values["top"]), common::CENTIMETERSTOPOINTS(1.5), kTwip / 2);
  EXPECT_NEAR(std::stod(values["left"]), common::CENTIMETERSTOPOINTS(2.0), kTwip / 2);
  EXPECT_NEAR(std::stod(values["tab"]), common::CENTIMETERSTOPOINTS(4), kTwip / 2);
  // RTF stays in saveFormat, but the user is told that a DOCX file is written instead.
  ASSERT_EQ(t.prompter.messages().size(), 1u);
  EXPECT_EQ(t.prompter.messages()[0].caption, "Microsoft-Word");
  EXPECT_EQ(t.prompter.messages()[0].text,
            "Das Datei-Format \"RTF\" der Word-Parameter kann nicht geschrieben werden.\r\n"
            "Word-Dokumente werden als DOCX-Datei gespeichert.");

  // Told once per run.
  setParameters("DOC;Courier New;11;25,4;25;20;15;12,5");
  common::WordOutput second{common::DocxDocument::blank()};
  common::MSWORDDATEINEU(context, second);
  EXPECT_EQ(second.saveFormat, "DOC");
  // Still the single message from the first call.
  EXPECT_EQ(t.prompter.messages().size(), 1u);
  values = peerRead(second);
  EXPECT_EQ(values["font"], "Courier New");
  EXPECT_EQ(values["size"], "11.0");
  EXPECT_NEAR(std::stod(values["top"]), 71.999983, kTwip / 2);
  EXPECT_NEAR(std::stod(values["bottom"]), 70.866125, kTwip / 2);
  EXPECT_NEAR(std::stod(values["tab"]), common::CENTIMETERSTOPOINTS(1.25), kTwip / 2);
}

TEST_F(WordSetup, OpenwordTemplateMissingFileAndUnreadableFile) {
  const auto programFolder = t.dir / "program";
  std::filesystem::create_directories(programFolder);
  // Stored in lower case on purpose, as the lookup below asks for Start.DOTX.
  docx_test::writeZip(programFolder / "start.dotx", docx_test::templateParts());

  // Found without regard to case; the template's content becomes the document's.
  std::optional<common::WordOutput> word = common::OPENWORD(t.prompter, programFolder / "Start.DOTX");
  ASSERT_TRUE(word);
  EXPECT_TRUE(t.prompter.messages().empty());
  common::MSWORDDATEINEU(context, *word);
  word->document.addParagraph("Pos. 1");
  auto values = peerRead(*word);
  // The template's paragraphs come first and addParagraph appends after them; the script joins
  // paragraphs with a bar.
  EXPECT_EQ(values["text"], "Briefkopf Elektro Muster|   |Pos. 1");
  // The output must be an ordinary document even though it began as a template.
  EXPECT_EQ(values["type"], "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml");
  EXPECT_EQ(values["font"], "ARIAL");

  const auto missing = programFolder / "Vorlage.dotx";
  const std::string question = "die Datei\r\n" + missing.string() +
                               "\r\nkonnte nicht gefunden werden.\r\n\r\nSoll diese Datei neu angelegt werden ?";
  // Answers are set before the call that asks. No gives no document at all, while Yes gives an
  // empty one.
  t.prompter.answer(false);
  EXPECT_FALSE(common::OPENWORD(t.prompter, missing));
  t.prompter.answer(true);
  word = common::OPENWORD(t.prompter, missing);
  ASSERT_TRUE(word);
  EXPECT_EQ(peerRead(*word)["text"], "");
  ASSERT_EQ(t.prompter.messages().size(), 2u);
  for (const auto& m : t.prompter.messages()) {
    EXPECT_EQ(m.kind, common::MessageKind::Question);
    EXPECT_EQ(m.caption, "Microsoft-Word");
    EXPECT_EQ(m.text, question);
  }

  // Drops the two questions so that the count below starts from zero.
  t.prompter.clear();
  // These eight bytes are no ZIP package. The file exists, so there is no offer to create it, only
  // the notice that the document could not be started.
  std::ofstream(programFolder / "Start.DOT", std::ios::binary) << std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
  EXPECT_FALSE(common::OPENWORD(t.prompter, programFolder / "Start.DOT"));
  ASSERT_EQ(t.prompter.messages().size(), 1u);
  EXPECT_EQ(t.prompter.messages()[0].caption, "Word-Information");
  EXPECT_EQ(t.prompter.messages()[0].text, "Das Objekt 'Dokument' konnte nicht gestartet werden !");
}

}  // namespace
