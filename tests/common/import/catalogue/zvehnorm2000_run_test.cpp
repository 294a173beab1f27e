// The import run frame as the ZVEHNORM 2000 import runs it: size check, encoding, abort, same-file
// question, ends of the run and the summary.
#include <fstream>

#include "common/import/catalogue/zvehnorm2000_import.h"
#include "common/strings/text.h"
#include "tests/common/import/norm_import_fixture.h"

namespace testing_support {
namespace {

using common::Answer;
using common::MessageKind;
using common::StringList;
using common::import::K_RIRE2000;

// File name and CR LF are part of the expected text, so tests that compare with this constant must
// import a file called ZVEHNORM.001.
const std::string kEndOfData = "Das Einlesen der Datei ZVEHNORM.001\r\nwurde durch das Datei-Ende beendet.";
const std::string kFileError = "Das Einlesen der Datei ZVEHNORM.001\r\nwurde durch einen Dateifehler abgebrochen.";

class Zvehnorm2000RunTest : public NormImportTest {};

// The limit is tested from both sides with the same header: 99 bytes are refused, 100 are read.
// The file holds nothing but the header and the end mark, so a valid file needs no position.
TEST_F(Zvehnorm2000RunTest, RefusesAFileBelow100BytesAndReadsOneOf100) {
  for (const std::size_t size : {99u, 100u}) {
    freshFolder("data" + std::to_string(size));
    // begin has 33 bytes and end has 8, the end mark 0x1A included. The filler therefore has 58
    // characters for the 99-byte file and 59 for the 100-byte file.
    const std::string begin = "V;2000A;20260115;I;EUR;K;01;2026;", end = ";Name\r\n\x1A";
    const std::string bytes = begin + std::string(size - begin.size() - end.size(), 'x') + end;
    const auto file = t.dir / "ZVEHNORM.001";
    // The file is written by hand in binary mode, so that CR LF and 0x1A reach the disk unchanged
    // and the size is exact. The stream is a temporary and closes at the end of the statement,
    // before the size is read.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    ASSERT_EQ(std::filesystem::file_size(file), size);
    const bool result = K_RIRE2000(context, host, file);
    ASSERT_EQ(t.prompter.messages().size(), 1u);
    if (size == 99) {
      EXPECT_FALSE(result);
      EXPECT_EQ(t.prompter.messages()[0].text, "Datei " + file.string() + " fehlerhaft");
      // The refusal comes before the run writes a summary or an end line, so the message box is
      // its one trace.
      EXPECT_TRUE(host.log.empty());
    } else {
      EXPECT_TRUE(result);
      EXPECT_EQ(t.prompter.messages()[0].text, kEndOfData);
    }
  }
}

TEST_F(Zvehnorm2000RunTest, AnAnsiHeaderReadsTheLinesAfterItWithoutConversion) {
  StringList ansiHeader = header("IT");
  // Index 17 is the 18th header field, which declares the character set. Lower case is accepted
  // here.
  ansiHeader[17] = "ansi";
  // "ä" is 0x84 in code page 850 and 0xE4 in Windows-1252; the writer encodes for the declared code page.
  const auto oem = write({header("IT"), position("01.01.00010"), {"T", "0", "Kabelkanäle", "0"}}, "OEM.001");
  // The file must really be encoded as its header declares. The differing file names also keep the
  // second import from asking the same-file question.
  const auto ansi = write({ansiHeader, position("01.01.00010"), {"T", "0", "Kabelkanäle", "0"}}, "ANSI.001",
                          {.ansi = true});
  EXPECT_TRUE(K_RIRE2000(context, host, oem));
  EXPECT_FALSE(host.ansi);
  EXPECT_TRUE(K_RIRE2000(context, host, ansi));
  EXPECT_TRUE(host.ansi);
  // Both encodings have to end up as the same stored text. An ANSI file read through the code page
  // 850 conversion would give a different second row.
  EXPECT_EQ(rows("QOR.DBF", {"KNOTIZ"}), (std::vector<std::vector<std::string>>{{"Kabelkanäle"}, {"Kabelkanäle"}}));
}

// The same import is cancelled twice and differs just in the answer to the abort question: false
// reads on to the end, true stops the run.
TEST_F(Zvehnorm2000RunTest, AbortQuestionNoReadsOnYesEndsWithWhatWasWritten) {
  std::vector<StringList> records{header("I")};
  // The numbers run from 01.01.10001 to 01.01.10025, which keeps the last part at five digits
  // without padding.
  for (int i = 1; i <= 25; ++i) records.push_back(position("01.01." + std::to_string(10000 + i)));
  const auto file = write(records);
  for (const bool abort : {false, true}) {
    freshFolder(abort ? "abort" : "reads-on");
    host.cancelAtRound = 1;  // Cancel pressed while line 10 is shown
    // The callback raises the flag while the import is running, as a press of Cancel would.
    // Setting it before the call would not test an abort in mid-file.
    host.cancel = [&] { context.cancel = true; };
    t.prompter.answer(abort);
    // Reading on after a No counts as success, so the result is the opposite of the answer.
    EXPECT_EQ(K_RIRE2000(context, host, file), !abort);
    const auto& question = t.prompter.messages()[0];
    EXPECT_EQ(question.caption, "Warnung ! Sie haben Abbruch gewählt !");
    EXPECT_EQ(question.text,
              "Nach dem Abbruch sind die Ziel-Dateien nicht vollständig\r\nBitte starten Sie ggf. den Einlesevorgang "
              "erneut.\r\n\r\nSoll der Einlesevorgang wirklich abgebrochen werden ?");
    EXPECT_EQ(count("QOR.DBF"), abort ? 9u : 25u);
    if (abort) {
      EXPECT_EQ(t.prompter.messages().back().caption, "Abbruch !");
      EXPECT_EQ(t.prompter.messages().back().text,
                "Das Einlesen der Datei ZVEHNORM.001\r\nwurde manuell abgebrochen");
    }
  }
}

TEST_F(Zvehnorm2000RunTest, SameFileAsksAtTheFirstMatchOnly) {
  // The header's date and the file name together identify a file, here 20260115ZVEHNORM.001. Later
  // imports are matched against the records in VORLAUF.DBF.
  const auto file = write({header("IC"), position("01.01.00010"), {"C", "", "100001", "3", "N-00001", "1", "6"}});
  EXPECT_TRUE(K_RIRE2000(context, host, file));  // first import: nothing asked
  t.prompter.answer(Answer::Yes);
  EXPECT_TRUE(K_RIRE2000(context, host, file));
  // The third import proves something new just when two earlier records match, hence the ASSERT
  // before going on.
  ASSERT_EQ(count("VORLAUF.DBF"), 2u);
  // Old messages are dropped so that index 0 below is the question of the third import.
  t.prompter.clear();
  t.prompter.answer(Answer::Yes);  // two records match: one question
  EXPECT_TRUE(K_RIRE2000(context, host, file));
  const auto& question = t.prompter.messages()[0];
  EXPECT_EQ(question.caption, "Gleicher Dateiname");
  EXPECT_EQ(question.text,
            "Eine Datei mit gleichem Namen wurde bereits eingelesen !\r\n20260115ZVEHNORM.001\r\n\r\nSoll der Inhalt "
            "dieser Datei zusätzlich in die Datenbank importiert werden ?\r\nNEIN = alle vorhandenen Daten der "
            "übertragenen Satzarten werden gelöscht ?");
  // Yes adds the contents again: three imports of one position give three rows, with no check for
  // equal position numbers.
  EXPECT_EQ(count("QOR.DBF"), 3u);
  EXPECT_EQ(count("REFERENZ.DBF"), 1u);  // the same key is not stored twice
  // Another date or another name is another file.
  EXPECT_TRUE(K_RIRE2000(context, host, write({header("I", "20260116"), position("01.01.00010")})));
  // The date is the usual one again and the name alone differs. No answer is queued, since no
  // question is expected.
  EXPECT_TRUE(K_RIRE2000(context, host, write({header("I"), position("01.01.00010")}, "ZVEHNORM.002")));
  // The name part is compared without regard to case.
  t.prompter.answer(Answer::Yes);
  EXPECT_TRUE(K_RIRE2000(context, host, write({header("I"), position("01.01.00010")}, "zvehnorm.001")));
}

TEST_F(Zvehnorm2000RunTest, SameFileNoEmptiesTheTablesOfTheFileKinds) {
  const auto first = write({header("ICM"), position("01.01.00010"), {"M", "3", "CU"},
                            {"C", "", "100001", "3", "N-00001", "1", "6"}});
  EXPECT_TRUE(K_RIRE2000(context, host, first));
  const auto again = write({header("IT"), position("01.01.00020"), {"T", "0", "Neu", "0"}});
  t.prompter.answer(Answer::No);
  EXPECT_TRUE(K_RIRE2000(context, host, again));
  EXPECT_EQ(rows("QOR.DBF", {"LPOSNR"}), (std::vector<std::vector<std::string>>{{"01.01.00020"}}));
  EXPECT_EQ(count("BAUZEIT.DBF"), 1u);
  // C and M are missing from the header IT, so the reference and material rows of the first file
  // survive the No.
  EXPECT_EQ(count("REFERENZ.DBF"), 1u);
  EXPECT_EQ(count("MATERIAL.DBF"), 1u);
  EXPECT_EQ(count("VORLAUF.DBF"), 1u);  // the old record deleted, the new one booked
}

// Emptying must not begin until the tables of the run are open. Otherwise a table held elsewhere
// would leave old data deleted and no new data read.
TEST_F(Zvehnorm2000RunTest, SameFileNoChangesNothingWhenATableOfTheRunIsHeld) {
  // MATERIAL.DBF is one of the file's kinds; GRUPPEN.DBF is not, but the run opens it too.
  for (const std::string held : {"MATERIAL.DBF", "GRUPPEN.DBF"}) {
    SCOPED_TRACE(held);
    // Both passes need a folder of their own, because the first import has to find no earlier
    // record of the file.
    freshFolder(held);
    const auto file = write({header("IM"), position("01.01.00010"), {"M", "3", "CU"}});
    EXPECT_TRUE(K_RIRE2000(context, host, file));
    std::unique_ptr<dbf::Table> other;
    // The exclusive handle stands for another user of the table and makes the second import fail
    // when it opens that table.
    ASSERT_TRUE(dbf::Table::open(context.folders.data / held, {.exclusive = true}, other));
    t.prompter.clear();
    t.prompter.answer(Answer::No);
    EXPECT_FALSE(K_RIRE2000(context, host, file));
    // The handle has to go before the counting, which reads the held table as well.
    other.reset();
    EXPECT_EQ(count("QOR.DBF"), 1u);
    EXPECT_EQ(count("MATERIAL.DBF"), 1u);
    // The record of the first import is still there and no second one was booked, so a later try
    // meets the same question again.
    EXPECT_EQ(count("VORLAUF.DBF"), 1u);
    EXPECT_EQ(t.prompter.messages().back().text, kFileError);
    // An end line of kind 1 marks a failed run; after a complete read the end line has kind 2.
    EXPECT_EQ(host.log.back().kind, 1);
  }
}

// The failure strikes at the end, when the records have been read but not yet stored. The run must
// then report what reached the tables, not what it read.
TEST_F(Zvehnorm2000RunTest, AFailedFinalWriteEndsWithAFileError) {
  std::vector<StringList> records{header("I")};
  // Padding gives 01.01.00010, 01.01.00020 and so on up to 01.01.02000, all of equal length.
  for (int n = 1; n <= 200; ++n) records.push_back(position("01.01." + common::padl(std::to_string(n * 10), 5, "0")));
  const auto file = write(records);
  diskFullAtTheEnd();
  EXPECT_FALSE(K_RIRE2000(context, host, file));
  // The disk limit is lifted before the table is opened for counting, so that the check itself
  // does not run into it.
  fullDisk.reset();
  EXPECT_EQ(count("QOR.DBF"), 0u);
  // The counts are those of the records that reached the tables.
  EXPECT_EQ(host.written, 0);
  // The index size() - 2 below is unsigned and would wrap around with fewer than two entries, so
  // the test has to stop here in that case.
  ASSERT_GE(host.log.size(), 2u);
  // The summary comes before the end line, also after a failure, which is why it is the last entry
  // but one.
  EXPECT_EQ(host.log[host.log.size() - 2].text,
            "Es wurden 0 I-Sätze\r\nEs wurden 0 M-Sätze\r\nEs wurden 0 C-Sätze\r\nEs wurden 0 E-Sätze\r\neingelesen.");
  EXPECT_EQ(t.prompter.messages().back().text, kFileError);
  EXPECT_EQ(host.log.back().text, kFileError + "\r\n");
  EXPECT_EQ(host.log.back().kind, 1);
}

// Raw bytes are used instead of the record writer, because the cases differ in details such as the
// end mark and a bare empty line.
TEST_F(Zvehnorm2000RunTest, EndsOfTheRun) {
  struct Case {
    std::string name;
    std::string bytes;
    bool result;
    std::string box;  // the last box, "" for none
    std::size_t positions;
  };
  const std::string head = "V;2000A;20260115;I;EUR;K;01;2026;Info;Name;;;;;;;;;\r\n";
  const std::string lines = "I;S;L;01.01.00010;4399901;001;13\r\nI;S;L;01.01.00020;4399901;001;13\r\n";
  const std::string third = "I;S;L;01.01.00030;4399901;001;13\r\n";
  // Without the end mark the three positions are stored, yet the result is false and no box
  // appears. An empty line is skipped and does not end the reading. A wrong kind or catalogue in
  // the header stops the run before the first position, although the lines after it are good.
  const Case cases[] = {
      {"end mark", head + lines + third + "\x1A", true, kEndOfData, 3},
      {"no end mark", head + lines + third, false, "", 3},
      {"empty line inside", head + lines + "\r\n" + third + "\x1A", true, kEndOfData, 3},
      {"unknown kind in header",
       "V;2000A;20260115;IQ;EUR;K;01;2026;Info;Name;;;;;;;;;\r\n" + lines + third + "\x1A", false, kFileError, 0},
      {"catalogue of one character",
       "V;2000A;20260115;I;EUR;K;1;2026;Info;Name;;;;;;;;;\r\n" + lines + third + "\x1A", false, kFileError, 0},
      {"catalogue of three characters",
       "V;2000A;20260115;I;EUR;K;001;2026;Info;Name;;;;;;;;;\r\n" + lines + third + "\x1A", false, kFileError, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freshFolder(c.name);
    const auto file = t.dir / "ZVEHNORM.001";
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.bytes;
    EXPECT_EQ(K_RIRE2000(context, host, file), c.result);
    EXPECT_EQ(count("QOR.DBF"), c.positions);
    // An empty box means that no message at all was shown, which is stricter than a missing end
    // message.
    if (c.box.empty()) {
      EXPECT_TRUE(t.prompter.messages().empty());
    } else {
      ASSERT_FALSE(t.prompter.messages().empty());
      EXPECT_EQ(t.prompter.messages().back().caption, "Einlesen");
      EXPECT_EQ(t.prompter.messages().back().text, c.box);
    }
    // The checks are chosen by the case name, so renaming a case can switch them off. A catalogue
    // number must have two characters; 1 and 001 are both refused, and the refused file leaves no
    // record in VORLAUF.DBF.
    if (c.name.starts_with("catalogue")) {
      EXPECT_EQ(t.prompter.messages()[0].text, "Datei " + file.string() + " fehlerhaft");
      EXPECT_EQ(count("VORLAUF.DBF"), 0u);
    }
    if (c.name == "unknown kind in header") {
      EXPECT_EQ(t.prompter.messages()[0].text,
                "Satzart-Kennung >Q< fehlerhaft !\r\nDatenbanken können nicht richtig geöffnet werden\r\n"
                "Abbruch des Lesevorganges");
    }
  }
}

// A complete run leaves exactly two log entries in fixed order, the summary with kind 1 and the
// end line with kind 2.
TEST_F(Zvehnorm2000RunTest, SummaryAndEndLineInTheLog) {
  const auto file = write({header("ICM"), position("01.01.00010"), {"M", "3", "CU"}, position("01.01.00020"),
                           position("01.01.00030"), {"C", "", "100001", "3", "N-00001", "1", "6"}});
  EXPECT_TRUE(K_RIRE2000(context, host, file));
  ASSERT_EQ(host.log.size(), 2u);
  // The counts go by stored records, not by lines of the file: three positions come with a single
  // E record, although the file has no E line.
  EXPECT_EQ(host.log[0].text,
            "Es wurden 3 I-Sätze\r\nEs wurden 1 M-Sätze\r\nEs wurden 1 C-Sätze\r\nEs wurden 1 E-Sätze\r\neingelesen.");
  EXPECT_EQ(host.log[0].kind, 1);
  EXPECT_EQ(host.log[1].text, kEndOfData + "\r\n");
  EXPECT_EQ(host.log[1].kind, 2);
  // The host's count covers the three positions and not the M and C records, which would make it
  // five.
  EXPECT_EQ(host.written, 3);
  EXPECT_FALSE(host.running);
  // The catalogue number of the header is carried over into the settings.
  EXPECT_EQ(context.settings.Katalog, "01");
  EXPECT_EQ(rows("VORLAUF.DBF", {"DATNAME", "VERSION", "G_DATUM", "SATZART", "KATALOG", "JAHR", "NAM_DA_HER", "ZS"}),
            (std::vector<std::vector<std::string>>{
                {"ZVEHNORM.001", "2000A", "20260115", "ICM", "01", "2026", "Hersteller", ""}}));
}

TEST_F(Zvehnorm2000RunTest, RecordsBeforeTheHeaderAskAboutTheirKind) {
  const auto file = write({position("01.01.00010"), header("I"), position("01.01.00020")});
  // False means do not abort. The run then still ends with success.
  t.prompter.answer(false);
  EXPECT_TRUE(K_RIRE2000(context, host, file));
  const auto& question = t.prompter.messages()[0];
  EXPECT_EQ(question.caption, "Satzartenfehler ! in Satz 1 Byte 34");
  EXPECT_NE(question.text.find("SatzKennung = >I<\r\n"), std::string::npos);
  EXPECT_NE(question.text.find("Diese Satzart ist in der ZVEHNORM 2000 unbekannt."), std::string::npos);
  EXPECT_EQ(rows("QOR.DBF", {"LPOSNR"}), (std::vector<std::vector<std::string>>{{"01.01.00020"}}));
}

}  // namespace
}  // namespace testing_support
