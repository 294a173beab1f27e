/*
 * Exercises reading and writing of fixed-length records, lines and whole text files against real
 * files. BIN_OPEN and BIN_CREATE return a handle on which BIN_LES, STRING_LES and BIN_W work,
 * while READ_STREAM and WRITE_STREAM take a path and do the opening themselves. The context is
 * shared by the calls of a test: byteCounter grows with the bytes read, and cancel is set by a
 * refused write. Failures appear as boxes, whose exact text is compared.
 */
#include "common/files/record_io.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "common/progress.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/recording_prompter.h"
#include "tests/support/temp_dir.h"

namespace {
namespace fs = std::filesystem;
using testing_support::RecordingPrompter;

// The temporary stream is closed at the end of the statement, so the bytes are in the file before
// the next call opens it. Binary mode keeps line ends as given.
void writeFile(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// 128 fill bytes and the two-byte line end make the 130 bytes asked for by the record reads.
std::string record130(char fill, std::string_view end = "\r\n") { return std::string(128, fill) + std::string(end); }

// The context is built from prompter and progress, and members are initialized in the order they
// are declared, so both must stay above it.
struct RecordIo : testing::Test {
  testing_support::TempDir dir;
  RecordingPrompter prompter;
  common::NullProgress progress;
  common::Context context{prompter, progress};

  // Written as norm.001 but opened as NORM.001, so the tests using this helper also depend on the
  // name being found without regard to case.
  common::FileHandle open(const std::string& bytes) {
    writeFile(dir / "norm.001", bytes);
    auto file = common::BIN_OPEN(prompter, dir / "NORM.001");
    EXPECT_TRUE(file);
    return file;
  }
  // A failed EXPECT does not end the test, so the empty list is caught before back() is called on
  // it.
  std::string onlyMessage() {
    EXPECT_EQ(prompter.messages().size(), 1u);
    return prompter.messages().empty() ? "" : prompter.messages().back().text;
  }
};

TEST_F(RecordIo, ReadsRecordsAndCountsBytes) {
  // Two records of 130 bytes and the end mark make 261 bytes, the file size passed to each read.
  auto file = open(record130('A') + record130('B') + "\x1A");
  EXPECT_EQ(common::BIN_LES(prompter, context, *file, 130, 261, false), record130('A'));
  EXPECT_EQ(common::BIN_LES(prompter, context, *file, 130, 261, false), record130('B'));
  EXPECT_EQ(context.byteCounter, 260u);
  // The end mark after the last record comes back as one byte; one more byte is a blank.
  EXPECT_EQ(common::BIN_LES(prompter, context, *file, 1, 261, false), "\x1A");
  EXPECT_EQ(common::BIN_LES(prompter, context, *file, 1, 261, false), " ");
  // The counter stops at 261: the blank was not read from the file and does not count.
  EXPECT_EQ(context.byteCounter, 261u);
  EXPECT_TRUE(prompter.messages().empty());
}

TEST_F(RecordIo, ShortRecordAtTheEnd) {
  auto file = open(record130('A') + "\x1A");
  common::BIN_LES(prompter, context, *file, 130, 131, false);
  // One byte, the end mark, is left where 130 are wanted. The record is refused with an empty
  // result, not handed over in part.
  EXPECT_EQ(common::BIN_LES(prompter, context, *file, 130, 131, false), "");
  EXPECT_EQ(onlyMessage(), "Datei-Lesefehler !\r\n1 statt 130 Bytes gelesen\r\nAbbruch des Lesevorganges");
  EXPECT_EQ(context.byteCounter, 131u) << "the bytes of a refused record still count";
}

TEST_F(RecordIo, SwappedLineEndGivesTheWarning) {
  // 65 and 63 bytes fill the 128 data bytes, and the two bytes of the line end are swapped. The
  // box breaks the record after 65 characters, hence the change of letter there.
  auto file = open(record130('A') + std::string(65, 'C') + std::string(63, 'D') + "\n\r");
  common::BIN_LES(prompter, context, *file, 130, 260, false);
  EXPECT_EQ(common::BIN_LES(prompter, context, *file, 130, 260, false), "");
  // After the second read the counter is 260. Less the two bytes of the mark this is 258, and 260
  // / 130 gives record 2.
  EXPECT_EQ(onlyMessage(), "Warnung ! Satz-ENDE-Marke 0D0A nicht erkannt !\r\n"
                           "bei Byte 258 = Satz 2\r\n"
                           "gelesener Wert1 ist Dezimal 10 = Hex 0A\r\n"
                           "gelesener Wert2 ist Dezimal 13 = Hex 0D\r\n>" +
                               std::string(65, 'C') + "\r\n" + std::string(63, 'D') + "\n\r<\r\n\r\n" +
                               "Abbruch des Lesevorganges");
}

TEST_F(RecordIo, BlankRecordAndEndMarkInside) {
  {
    // The line end does not count as content, so 128 blanks before it make an empty record.
    auto file = open(record130(' '));
    EXPECT_EQ(common::BIN_LES(prompter, context, *file, 130, 130, false), "");
    EXPECT_EQ(onlyMessage(), "Warnung !  Kein Satz-Inhalt !\r\n\r\nAbbruch des Lesevorganges");
  }
  prompter.clear();
  // The first block has already counted 130 bytes. Left in place, they would shift the position
  // reported below.
  context.byteCounter = 0;
  std::string second = record130('B');
  // Index 10 of the second record lies behind 130 earlier bytes, which gives byte 140 in the
  // message; the position is counted from 0.
  second[10] = '\x1A';
  auto file = open(record130('A') + second);
  common::BIN_LES(prompter, context, *file, 130, 260, false);
  EXPECT_EQ(common::BIN_LES(prompter, context, *file, 130, 260, false), "");
  EXPECT_EQ(onlyMessage(),
            "Datei-ENDE-Marke 1A innerhalb des Puffers erkannt !\r\nbei Byte 140 von 260 Bytes\r\n\r\n"
            "Abbruch des Lesevorganges");
}

TEST_F(RecordIo, ConvertsOemToAnsi) {
  // "Ä" is 0x8E in code page 850 and 0xC4 in Windows-1252.
  auto file = open(std::string("\x8E") + std::string(127, 'x') + "\r\n" + "\x8E\r\n");
  // A record of 130 bytes and a line of 3 make 133. The line read below goes on where the record
  // read stopped, so both kinds of reading can be mixed on one handle.
  EXPECT_EQ(common::BIN_LES(prompter, context, *file, 130, 133, true)[0], '\xC4');
  EXPECT_EQ(common::STRING_LES(prompter, context, *file, 300, true), std::string("\xC4"));
}

TEST_F(RecordIo, LinesEmptyLinesAndTheEnd) {
  auto file = open("a\nb\r\n\r\nzweite\r\n\x1A\r\n");
  // A lone 0A does not end a line; that takes 0D 0A.
  EXPECT_EQ(common::STRING_LES(prompter, context, *file, 300, false), std::string("a\nb"));
  // The two bytes of the line end are not counted: "a\nb" gives 3.
  EXPECT_EQ(context.byteCounter, 3u);
  EXPECT_EQ(common::STRING_LES(prompter, context, *file, 300, false), std::string(""))
      << "an empty line is not the end of the file";
  EXPECT_EQ(common::STRING_LES(prompter, context, *file, 300, false), std::string("zweite"));
  // The end mark stops reading even though a line end follows it. The end is nullopt, to be told
  // apart from the empty line above.
  EXPECT_EQ(common::STRING_LES(prompter, context, *file, 300, false), std::nullopt) << "the end mark";

  // This rewrites norm.001 beneath the first handle, which must therefore not be read from any
  // more. The new file has no end mark, and the end is still found.
  auto plain = open("x\r\n");
  EXPECT_EQ(common::STRING_LES(prompter, context, *plain, 300, false), std::string("x"));
  EXPECT_EQ(common::STRING_LES(prompter, context, *plain, 300, false), std::nullopt);
  EXPECT_TRUE(prompter.messages().empty());
}

TEST_F(RecordIo, WriteChecksTheLengthBeforeWriting) {
  auto file = common::BIN_CREATE(prompter, dir / "out.001");
  ASSERT_TRUE(file);
  EXPECT_TRUE(common::BIN_W(prompter, context, *file, "0123456789", 10));
  EXPECT_FALSE(context.cancel);
  const std::string longRecord = std::string(64, 'a') + "bcdefghij";
  // 73 bytes are offered where 10 are expected. The box breaks the record after 64 characters, so
  // "bcdefghij" stands on its own line.
  EXPECT_FALSE(common::BIN_W(prompter, context, *file, longRecord, 10));
  EXPECT_TRUE(context.cancel);
  EXPECT_EQ(onlyMessage(), "Satz-Längen-Fehler\r\n" + std::string(64, 'a') + "\r\nbcdefghij\r\n73 Bytes");
  // A length of 0 accepts a record of any size, and true converts C4 to 8E on the way out. The
  // cancel flag set above does not hold this write back.
  EXPECT_TRUE(common::BIN_W(prompter, context, *file, "\xC4", 0, true));
  // The handle is given up before the file is read back, so nothing can still be waiting in it.
  file.reset();
  EXPECT_EQ(readFile(dir / "out.001"), "0123456789\x8E") << "nothing of the wrong record was written";
}

TEST_F(RecordIo, TheConvertersLengthBoxLabelsItsPartsAndEndsInTheExtraText) {
  auto file = common::BIN_CREATE(prompter, dir / "out.001", "");
  ASSERT_TRUE(file);
  // 64 and 66 bytes make 130 against the expected 128; both numbers appear in the box.
  const std::string record = std::string(64, 'a') + std::string(66, 'b');
  // The extra text selects another layout: the parts get labels, both lengths are named, and the
  // extra text closes the box. The call without it in the test above shows the plain form.
  EXPECT_FALSE(common::BIN_W(prompter, context, *file, record, 128, false, "ZVEHNORM.001"));
  EXPECT_TRUE(context.cancel);
  EXPECT_EQ(onlyMessage(), "Satz-Längen-Fehler\r\nPuffer >" + std::string(64, 'a') + "\r\n" + std::string(66, 'b') +
                               "\r\nPufferlänge >130 Bytes\r\nStringlänge >128\r\nZVEHNORM.001");
  file.reset();
  EXPECT_EQ(readFile(dir / "out.001"), "") << "nothing of the wrong record was written";

  // The text given to BIN_CREATE goes between the headline and the path.
  EXPECT_FALSE(common::BIN_CREATE(prompter, dir / "fehlt" / "x.001", "bei Textsammlung"));
  EXPECT_EQ(prompter.messages().back().text, "Fehler bei Datei-Neuanlage !\r\nbei Textsammlung\r\n" +
                                                 (dir / "fehlt" / "x.001").string() + "\r\nDer Pfad wurde nicht gefunden");
}

TEST_F(RecordIo, OpenAndCreateFailuresShowTheDosError) {
  EXPECT_FALSE(common::BIN_OPEN(prompter, dir / "fehlt.001"));
  EXPECT_EQ(prompter.messages().back().text,
            "Datei-Öffnungs-Fehler !\r\n" + (dir / "fehlt.001").string() + "\r\nDie angegebene Datei wurde nicht gefunden");
  // Here the folder is missing, so the text speaks of the path, whereas the failed open above
  // speaks of the file.
  EXPECT_FALSE(common::BIN_CREATE(prompter, dir / "fehlt" / "x.001"));
  EXPECT_EQ(prompter.messages().back().text, "Fehler bei Datei-Neuanlage !\r\n" + (dir / "fehlt" / "x.001").string() +
                                                 "\r\nDer Pfad wurde nicht gefunden");
  EXPECT_EQ(prompter.messages().back().kind, common::MessageKind::Error);
}

TEST_F(RecordIo, HeaderRecordChecks) {
  EXPECT_TRUE(common::LES_V(prompter, "V 1234"));
  EXPECT_TRUE(common::LES_K(prompter, "K 1234"));
  EXPECT_TRUE(prompter.messages().empty());
  // 69 characters go on the line with "Puffer:", and what follows goes on the next.
  const std::string record = std::string(69, 'X') + "rest";
  EXPECT_FALSE(common::LES_V(prompter, record));
  // The box has to be read here, before the next refusal adds a second one.
  EXPECT_EQ(onlyMessage(), "Gravierender Fehler !\r\nPuffer:  " + std::string(69, 'X') +
                               "\r\nrest\r\n\nVorlaufsatz kann nicht gelesen werden");
  // An empty record is refused as well, and both of its lines stay in the box, empty.
  EXPECT_FALSE(common::LES_K(prompter, ""));
  EXPECT_EQ(prompter.messages().back().text,
            "Gravierender Fehler !\r\nPuffer:  \r\n\r\n\nKunden-Kontroll-Satz kann nicht gelesen werden");
}

TEST_F(RecordIo, WriteStreamAppendsOrStartsAnew) {
  const fs::path log = dir / "PROTOKOL.TXT";
  EXPECT_TRUE(common::WRITE_STREAM(prompter, "eins\r\n", log, false));
  // The other spelling must find PROTOKOL.TXT and append to it. Converting is the default here, so
  // C4 arrives as 8E.
  EXPECT_TRUE(common::WRITE_STREAM(prompter, "zwei \xC4\r\n", dir / "protokol.txt"));
  EXPECT_EQ(readFile(log), "eins\r\nzwei \x8E\r\n");
  // The last true starts the file anew, so none of the earlier lines remain.
  EXPECT_TRUE(common::WRITE_STREAM(prompter, "neu", log, false, true));
  EXPECT_EQ(readFile(log), "neu");
  EXPECT_FALSE(common::WRITE_STREAM(prompter, "x", dir / "fehlt" / "a.txt"));
  // One box in all: the three successful writes before the failure showed none.
  EXPECT_EQ(onlyMessage(), "Datei konnte nicht erzeugt werden !");
}

TEST_F(RecordIo, WriteStreamAnewKeepsTheOldFileWhenTheWriteFails) {
  const fs::path file = dir / "Version.txt";
  writeFile(file, "alte Fassung");
  // These modes are set on purpose so that a replacement file created with default modes would be
  // noticed below.
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  {
    // The limit of 5 bytes makes the write of 64 bytes fall short. It is confined to this block
    // because the later write must succeed again.
    testing_support::FileSizeLimit full(5);
    EXPECT_FALSE(common::WRITE_STREAM(prompter, std::string(64, 'n'), file, false, true));
  }
  EXPECT_EQ(onlyMessage(), "Die Anzahl der geschriebenen Bytes ist fehlerhaft !");
  // The old text is whole, so the new one cannot have been written over it in place.
  EXPECT_EQ(readFile(file), "alte Fassung");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1) << "nothing left beside it";

  // Given in capitals, the name must still replace Version.txt itself.
  EXPECT_TRUE(common::WRITE_STREAM(prompter, "neue Fassung", dir / "VERSION.TXT", false, true));
  EXPECT_EQ(readFile(file), "neue Fassung");
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read) << "the replaced file's modes";
}

TEST_F(RecordIo, OutputsReplaceALinkPlantedAtTheirNameAndAppendsRefuseIt) {
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas cannot capture the fixture and get prompter and
    // path as arguments.
    bool (*write)(common::Prompter&, const fs::path&);
    const char* message;  // "" when the output replaces the link
  };
  const Case cases[] = {
      {"BIN_CREATE",
       [](common::Prompter& owner, const fs::path& file) {
         // The handle is closed when the lambda returns, before the test reads the file back.
         auto handle = common::BIN_CREATE(owner, file);
         return handle && handle->write("neu") == 3;
       },
       ""},
      {"WRITE_STREAM anew",
       [](common::Prompter& owner, const fs::path& file) { return common::WRITE_STREAM(owner, "neu", file, false, true); },
       ""},
      {"WRITE_STREAM appending",
       [](common::Prompter& owner, const fs::path& file) { return common::WRITE_STREAM(owner, "neu", file, false); },
       "Datei konnte nicht geöffnet werden !"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    prompter.clear();
    const fs::path own = dir / "eigen.txt", output = dir / "P1.TXT";
    writeFile(own, "eigene Zeilen");
    // Takes away the link or file left by the previous case, since create_symlink fails on an
    // existing name. Removing a link does not touch its target.
    fs::remove(output);
    fs::create_symlink(own, output);
    // An empty message stands for success, so one comparison covers both outcomes.
    EXPECT_EQ(c.write(prompter, output), *c.message == '\0');
    // Whether the output succeeds or is refused, the file behind the link must keep its text.
    EXPECT_EQ(readFile(own), "eigene Zeilen");
    if (*c.message == '\0') {
      // Success means that the link itself gave way to a regular file with the new content.
      EXPECT_FALSE(fs::is_symlink(output));
      EXPECT_EQ(readFile(output), "neu");
      EXPECT_TRUE(prompter.messages().empty());
    } else {
      EXPECT_EQ(onlyMessage(), c.message);
    }
  }
}

TEST_F(RecordIo, ReadStream) {
  writeFile(dir / "data.txt", std::string(100, 'x'));
  // The number is an upper limit: 5000 returns the 100 bytes there are, while 3 cuts the text.
  EXPECT_EQ(common::READ_STREAM(prompter, dir / "DATA.TXT", 5000), std::string(100, 'x'));
  EXPECT_EQ(common::READ_STREAM(prompter, dir / "data.txt", 3), "xxx");
  writeFile(dir / "oem.txt", "\x8E\x99");
  // Without a limit the whole file is read, here converted from 8E 99 to C4 D6, which is "ÄÖ" in
  // Windows-1252.
  EXPECT_EQ(common::READ_STREAM(prompter, dir / "oem.txt", std::nullopt, true), "\xC4\xD6");
  // The result is just an empty text; it is the box that tells of the failure.
  EXPECT_EQ(common::READ_STREAM(prompter, dir / "fehlt.txt"), "");
  EXPECT_EQ(onlyMessage(),
            "Datei-Öffnungsfehler !\r\n" + (dir / "fehlt.txt").string() + "\r\nDie angegebene Datei wurde nicht gefunden");
}

}  // namespace
