/*
 * Feeds field lists to the 2000 record builder and checks three results: the line returned, the
 * list as the builder leaves it, and the messages and log entries it causes. INPUT picks a field
 * table by record letter and norm name, trims or cuts the values and joins them with semicolons. A
 * finding leads to a "Problem" box, a question or both, so tests that expect a question queue the
 * answer before they call the builder.
 */
#include "common/norm/norm2000_builder.h"

#include <gtest/gtest.h>

#include "platform/codepage.h"
#include "tests/support/file_text.h"
#include "tests/support/test_context.h"

namespace {

using common::norm::FieldList;
using common::norm::RIRE_ELDA_2000;
using common::MessageKind;

class RecordBuilder : public ::testing::Test {
 protected:
  // INPUT writes its corrected values back into the list it is given, so the list is kept in
  // m_fields, where a test can look at it after the call.
  std::string build(FieldList fields, std::string_view norm = "ZVEHNORM") {
    m_fields = std::move(fields);
    return builder.INPUT(m_fields, log, norm);
  }
  // The text of the one "Problem" box shown.
  std::string problem() const {
    // A failed EXPECT does not leave the function, and ASSERT cannot be used where a value is
    // returned. The test for an empty list therefore guards the indexing below.
    EXPECT_EQ(t.prompter.messages().size(), 1u);
    if (t.prompter.messages().empty()) return {};
    EXPECT_EQ(t.prompter.messages()[0].caption, "Problem");
    return t.prompter.messages()[0].text;
  }

  // Members are built in the order of declaration: log needs t.dir and builder needs t.context, so
  // t has to stay first.
  testing_support::TestContext t;
  std::filesystem::path log = t.dir / "PROTOKOL.TXT";
  RIRE_ELDA_2000 builder{t.context};
  FieldList m_fields;
};

// Nineteen values, one for each field of the ZVEHNORM header. The date sits at index 2 and the
// system letter at index 16, which the messages count from 1 as fields 3 and 17.
FieldList header(std::string date = "20190801", std::string os = "W") {
  return {"V", "2000A", date, "CIMPT", "EUR", "Katalog", "01", "2024", "Info", "Ursprung", "4399901000000",
          "Ersteller", "", "Empfänger", "", "K1", os, "ANSI", "ARIAL"};
}

TEST_F(RecordBuilder, UnknownRecordLettersGiveNothing) {
  // The letter is compared with its case, so "t" is as unknown as "X". An empty letter and an
  // empty list also end quietly, without a box.
  for (const char* letter : {"t", "B", "X", ""}) {
    EXPECT_EQ(build({letter, "1", "Text", "0"}), "") << letter;
  }
  EXPECT_EQ(build({}), "");
  EXPECT_TRUE(t.prompter.messages().empty());
}

TEST_F(RecordBuilder, CutsAnOverlongReferenceNumberAndShowsIt) {
  // The eleven characters are cut to eight and the shortened record is still returned. The box
  // quotes the value as it was before the cut.
  EXPECT_EQ(build({"C", "S", "12345678901", "1", "4012345000011", "1", "12"}),
            "C;S;12345678;1;4012345000011;1;12\r\n");
  EXPECT_EQ(m_fields[2], "12345678");
  EXPECT_EQ(problem(),
            "Artikel-Nr. 4012345000011\r\n"
            "Feld >3 QOR-REF-Nummer< der Eintrag >12345678901< ist größer als die zulässige Feld-Länge. Kürzung.\r\n"
            "\r\n\r\nDer C-Satz kann nicht gespeichert werden.");
}

// The writer's hook runs before each box and question; when it fails, the record is dropped unasked.
TEST_F(RecordBuilder, RunsTheWritersHookBeforeAskingAndDropsTheRecordWhenItFails) {
  const FieldList overlong{"C", "S", "12345678901", "1", "4012345000011", "1", "12"};
  const FieldList eight{"C", "S", "1", "1", "A", "1", "12", "extra"};
  // The overlong value leads to a box and the eighth value to a question, so both ways of
  // addressing the user pass through the hook.
  for (const FieldList& asked : {overlong, eight}) {
    for (const bool written : {true, false}) {
      testing_support::TestContext context;
      std::vector<std::size_t> shownBefore;
      RIRE_ELDA_2000 hooked{context.context, [&] {
                              // Noting how many messages exist at the time of the call proves the
                              // order: a single 0 means the hook ran once and before anything was
                              // shown.
                              shownBefore.push_back(context.prompter.messages().size());
                              return written;
                            }};
      FieldList clean{"C", "S", "12345678", "1", "4012345000011", "1", "12"};
      EXPECT_EQ(hooked.INPUT(clean, log, "ZVEHNORM"), "C;S;12345678;1;4012345000011;1;12\r\n");
      EXPECT_TRUE(shownBefore.empty()) << "nothing to ask";
      FieldList fields = asked;
      // An answer is queued only where a question will come. The overlong value just shows a box,
      // and a failed hook drops the record before either appears.
      if (written && asked.size() == 8) context.prompter.answer(false);
      EXPECT_EQ(hooked.INPUT(fields, log, "ZVEHNORM").empty(), !written);
      EXPECT_EQ(shownBefore, std::vector<std::size_t>{0});
      EXPECT_EQ(context.prompter.messages().empty(), !written);
    }
  }
}

TEST_F(RecordBuilder, AskedAboutAWrongValueCountItGoesOnOrStops) {
  const FieldList eight{"C", "S", "1", "1", "A", "1", "12", "extra"};
  for (const bool stop : {false, true}) {
    testing_support::TestContext t2;
    RIRE_ELDA_2000 builder2{t2.context};
    FieldList fields = eight;
    // Answering yes stops the run: the line is empty and context.cancel is set. Answering no goes
    // on with the seven fields the table knows, and "extra" is left off.
    t2.prompter.answer(stop);
    const std::string line = builder2.INPUT(fields, t2.dir / "PROTOKOL.TXT", "ZVEHNORM");
    EXPECT_EQ(line, stop ? "" : "C;S;1;1;A;1;12\r\n");
    ASSERT_EQ(t2.prompter.messages().size(), 1u);
    EXPECT_EQ(t2.prompter.messages()[0].kind, MessageKind::Question);
    EXPECT_EQ(t2.prompter.messages()[0].text,
              "ZVEHNORM * C-Satz *Die übergebenen Felder >8< passen nicht zur Struktur >7<.\r\n"
              "C;S;1;1;A;1;12;extra;\r\n\r\nDie Daten sind unvollständig \r\n\r\n"
              "Soll die Generierung der Daten abgebrochen werden ?");
    EXPECT_EQ(t2.context.cancel, stop);
    // The report is logged even when the log file did not exist.
    EXPECT_NE(testing_support::fileText(t2.dir / "PROTOKOL.TXT").find("passen nicht zur Struktur >7<."),
              std::string::npos);
  }
}

TEST_F(RecordBuilder, FewerValuesThanFieldsReadAsEmpty) {
  t.prompter.answer(false);
  // The list grows to the seven fields of the C table, so three values still give six separators.
  EXPECT_EQ(build({"C", "S", "1"}), "C;S;1;;;;\r\n");
  EXPECT_EQ(m_fields.size(), 7u);
}

TEST_F(RecordBuilder, HeaderFindingsKeepTheValues) {
  struct Case {
    FieldList fields;
    std::string expectedFinding;
  } cases[] = {
      {header("20190230"), "Feld >3 Datum< der Eintrag >20190230< ist ein ungültiges Datum.\r\n"},
      {header(""), "Feld >3 Datum< der Eintrag >< ist ein ungültiges Datum.\r\n"},
      {header("20190801", "X"), "Feld >17 Betriebssystem< der Inhalt >X< ist unzulässig.\r\n"},
      {header("20190801", "DW"), "Feld >17 Betriebssystem< der Eintrag >DW< ist größer als die zulässige Feld-Länge.\r\n"},
  };
  for (const Case& c : cases) {
    testing_support::TestContext t2;
    RIRE_ELDA_2000 builder2{t2.context};
    FieldList fields = c.fields;
    const std::string line = builder2.INPUT(fields, t2.dir / "PROTOKOL.TXT", "ZVEHNORM");
    // The date stays in the record even when it was reported. The kinds field is padded to ten
    // characters, hence the five blanks after CIMPT.
    EXPECT_NE(line.find(";" + *c.fields[2] + ";CIMPT     ;"), std::string::npos) << line;
    EXPECT_NE(line.find(";" + *c.fields[16] + ";ANSI;"), std::string::npos) << line;
    ASSERT_EQ(t2.prompter.messages().size(), 1u);
    EXPECT_EQ(t2.prompter.messages()[0].text,
              " Vorlaufsatz \r\n" + c.expectedFinding + "\r\n\r\nDer V-Satz kann nicht gespeichert werden.");
  }
  // The three letters accepted as field 17. A box for one of them would show up in the fixture's
  // message list, which is checked after the loop.
  for (const char* os : {"D", "W", "A"}) {
    EXPECT_EQ(build(header("20190801", os)).find("Problem"), std::string::npos);
  }
  EXPECT_TRUE(t.prompter.messages().empty());
}

TEST_F(RecordBuilder, TheEldanormHeaderLeavesOutTheCatalogueFields) {
  const std::string full = build(header(), "ZVEHNORM");
  const std::string eldanorm = build(header(), "ELDANORM");
  EXPECT_EQ(std::count(full.begin(), full.end(), ';'), 18);
  // EUR, Katalog, 01 and 2024 are gone, which leaves 15 of the 19 values.
  EXPECT_EQ(eldanorm,
            "V;2000A;20190801;CIMPT     ;Info;Ursprung;4399901000000;Ersteller;;Empfänger;;K1;W;ANSI;ARIAL\r\n");
  FieldList longKinds = header();
  // Eleven letters for a field of ten: the last one is cut without a message, unlike the overlong
  // values that are reported.
  longKinds[3] = "CIMPTSZNHXY";
  EXPECT_NE(build(longKinds).find(";CIMPTSZNHX;"), std::string::npos);
  EXPECT_TRUE(t.prompter.messages().empty());
}

// The last value of a T record decides about trailing blanks: "1" keeps them, "0" removes them.
// Text of kind 1 is not cut even at 300 characters, whereas a search word ends at 35 without a
// message. An empty last value of an S record disappears together with its separator, but in a Z
// record the separator stays.
TEST_F(RecordBuilder, TrimsAndCutsAsTheKindSays) {
  struct Case {
    FieldList fields;
    std::string line;
  } cases[] = {
      {{"T", "1", "Text mit Blanks   ", "1"}, "T;1;Text mit Blanks   ;1\r\n"},
      {{"T", "1", "Text mit Blanks   ", "0"}, "T;1;Text mit Blanks;0\r\n"},
      {{"T", "1", std::string(300, 'x'), "0"}, "T;1;" + std::string(300, 'x') + ";0\r\n"},
      {{"S", std::string(40, 's'), ""}, "S;" + std::string(35, 's') + "\r\n"},
      {{"S", "  Suchbegriff  ", "   "}, "S;Suchbegriff\r\n"},
      {{"S", "Kapitel", "1"}, "S;Kapitel;1\r\n"},
      {{"N", "01", "12,50"}, "N;01;12,50\r\n"},
      {{"M", "2", std::nullopt, "1,00", "1", "12"}, "M;2;;1,00;1;12\r\n"},
      {{"Z", " 01 ", "100", "150", ""}, "Z;01;100;150;\r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(build(c.fields), c.line);
  EXPECT_TRUE(t.prompter.messages().empty());
  // m_fields still holds the last case of the loop, the Z record given as " 01 ".
  EXPECT_EQ(m_fields[1], "01");  // written back trimmed
}

TEST_F(RecordBuilder, AnOverlongShortTextIsCut) {
  // Kind 0 has a limit of 245 characters, and exceeding it is reported.
  EXPECT_EQ(build({"T", "0", std::string(250, 'k'), "0"}), "T;0;" + std::string(245, 'k') + ";0\r\n");
  EXPECT_NE(problem().find("Text-Nr. 0\r\nFeld >3 Text-/Dateiname< der Eintrag >"), std::string::npos);
}

TEST_F(RecordBuilder, LoggedKindsAskAndLogWhenTheLogExists) {
  // The log has to exist beforehand: with it, a finding in an N record brings a question after the
  // box and an entry in the file.
  testing_support::writeFileText(log, "");
  t.prompter.answer(false);
  EXPECT_EQ(build({"N", "01", "12a"}), "N;01;12a\r\n");
  const std::string findingLine = "Feld >3 Notierung< der Inhalt >12a< ist unzulässig, nur Zahlen erlaubt.\r\n";
  ASSERT_EQ(t.prompter.messages().size(), 2u);
  EXPECT_EQ(t.prompter.messages()[0].text,
            "Rohstoff-Satz\r\n" + findingLine + "\r\n\r\nDer N-Satz kann nicht gespeichert werden.");
  EXPECT_EQ(t.prompter.messages()[1].kind, MessageKind::Question);
  EXPECT_EQ(t.prompter.messages()[1].caption, "* N-Satz *\r\n" + findingLine);
  // The entry is written in code page 850 and ends with the record itself, without a line end.
  const std::string logged = platform::fromUtf8("* N-Satz *\r\n" + findingLine + "N;01;12a", platform::CodePage::Cp850);
  EXPECT_EQ(testing_support::fileText(log), logged);
  EXPECT_FALSE(t.context.cancel);

  // C, T and V findings are shown, not logged.
  t.prompter.clear();
  build({"C", "S", "123456789", "1", "A", "1", "1"});
  EXPECT_EQ(t.prompter.messages().size(), 1u);
  EXPECT_EQ(testing_support::fileText(log), logged);
}

// A finding in a field does not create the log, unlike a wrong number of values. The question is
// missing too, as problem() accepts exactly one message.
TEST_F(RecordBuilder, FindingsAreNotLoggedWithoutALogFile) {
  build({"P", "1", "12345678901", "1,00", ""});
  EXPECT_NE(problem().find("Materialpreis 1,00\r\nFeld >3 Bauzeit< der Eintrag >12345678901< ist größer als die "
                           "zulässige Feld-Länge. Kürzung\r\n"),
            std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(log));
}

TEST_F(RecordBuilder, TheNormNameChoosesTheTables) {
  // The one answer is for the last call. The first two lists match their ELDANORM tables and ask
  // nothing, so it is still waiting when the seven values meet the nine-field ZVEHNORM table.
  t.prompter.answer(false);
  EXPECT_EQ(build({"I", "S", "4012345000011", "HSN", "GHN"}, "ELDANORM"), "I;S;4012345000011;HSN;GHN\r\n");
  EXPECT_EQ(build({"Z", "01", "W", "B", "", "", "150", "43", ""}, "ELDANORM"), "Z;01;W;B;;;150;43;\r\n");
  EXPECT_TRUE(t.prompter.messages().empty());
  EXPECT_EQ(build({"I", "S", "L", "01.01.0010", "4399901", "001", "01"}, "ZVEHNORM"),
            "I;S;L;01.01.0010;4399901;001;01;;\r\n");
  ASSERT_EQ(t.prompter.messages().size(), 1u);
  EXPECT_NE(t.prompter.messages()[0].text.find("ZVEHNORM * I-Satz * Die übergebenen Felder >7< passen nicht zur "
                                               "Struktur >9<."),
            std::string::npos);
}

// Digits, minus, comma and point pass, and so does an empty string; a blank counts as a wrong
// character. Without the second argument even "12a" passes.
TEST(BuchstabeImString, OnlyDigitsSignAndSeparatorsPass) {
  using common::norm::BUCHSTABEIMSTRING;
  EXPECT_FALSE(BUCHSTABEIMSTRING("-12,50.1", true));
  EXPECT_FALSE(BUCHSTABEIMSTRING("", true));
  EXPECT_TRUE(BUCHSTABEIMSTRING("12a", true));
  EXPECT_TRUE(BUCHSTABEIMSTRING("1 2", true));
  EXPECT_FALSE(BUCHSTABEIMSTRING("12a"));
}

}  // namespace
