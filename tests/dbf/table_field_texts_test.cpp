// Fields written from texts (putDecimal, putFields) store exactly what the single typed writes store.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "dbf/field_codec.h"
#include "dbf/table.h"
#include "tests/dbf/table_test_support.h"
#include "tests/support/temp_dir.h"

namespace {

using dbf::Status;
using dbf::StatusKind;
using dbf::Structure;
using dbf::Table;
using FieldText = dbf::Table::FieldText;
using dbf_test::openTable;
using dbf_test::str;

Structure numberStructure() {
  return {{"N52", 'N', 5, 2},   {"N30", 'N', 3, 0}, {"N204", 'N', 20, 4},
          {"N124", 'N', 12, 4}, {"N83", 'N', 8, 3}, {"N2018", 'N', 20, 18}};
}

// Number texts as files hold them: blanks, signs, leading zeros, both separators, more places than a field
// keeps, halves, runs of nines, more digits than a double holds exactly, junk after the number.
std::vector<std::string> numberTexts() {
  std::vector<std::string> texts = {"",        "-",         ".",          ",5",         "5,",        "0",
                                    "0,00",    "-0,00",     "-0,001",     "00012,50",   "2,675",     "1,005",
                                    "-2,675",  "99,994",    "99,995",     "999,5",      "-9,999",    "0,125",
                                    "45,74",   "20,00",     "3,5000",     "1,500",      "20,3700",   "12",
                                    "9,9999",  "999999,99", "  +7,5",     "\0\0 3,25",  "4,5x",      "1.2.3",
                                    "4503599627370,4951",   "99999999999,999954",     "123456789012345,6",
                                    "1234567890123456",     "0,000000000000001",      "0,0000000000000005"};
  // The generator has a fixed seed and is used through plain remainders, so each run builds the
  // same 4000 texts and a failure can be repeated.
  std::mt19937 random(37);
  const char* signs[] = {"", "", "-", "+", " ", " -"};
  for (int i = 0; i < 4000; ++i) {
    std::string text = signs[random() % 6];
    const int whole = static_cast<int>(random() % 9);
    // The first digit is forced to 9 in three of four cases. Leading nines carry when rounded:
    // 99,999 at two decimals becomes 100,00, six characters where N52 holds five.
    for (int k = 0; k < whole; ++k) text += static_cast<char>('0' + (k == 0 && random() % 4 ? 9 : random() % 10));
    const int places = static_cast<int>(random() % 7);
    // One text in four without decimals still gets a separator, which gives "12," or, with no
    // whole digits either, a bare separator.
    if (places > 0 || random() % 4 == 0) text += random() % 2 ? ',' : '.';
    // A decimal is 9 with a chance of 1/3 plus 2/3 of 1/10, that is 0.4, so runs of nines turn up
    // often enough to test the carry.
    for (int k = 0; k < places; ++k) text += static_cast<char>('0' + (random() % 3 == 0 ? 9 : random() % 10));
    texts.push_back(text);
  }
  return texts;
}

class TableFieldTextsTest : public ::testing::Test {
 protected:
  // A new table X.DBF (exclusive) or S.DBF (shared), open.
  std::unique_ptr<Table> create(const Structure& structure, bool exclusive) {
    // Both files lie in the same directory, so a test that runs both modes needs two names to keep
    // the second table from meeting the first.
    const auto path = m_dir / (exclusive ? "X.DBF" : "S.DBF");
    // The fatal ASSERT macros need a function that returns void, so a failure here is only
    // recorded and the open still runs.
    EXPECT_OK(Table::create(path, structure, dbf::Driver::Cdx));
    return openTable(path, exclusive ? dbf_test::exclusiveOptions() : dbf::TableOptions{});
  }

  testing_support::TempDir m_dir;
};

// For each text putNumber with the parsed value sets the expectation, and then putDecimal and
// putFields must leave the same field content and the same kind of status. Refused values count
// too: a text that does not fit must be refused in all three ways.
TEST_F(TableFieldTextsTest, DecimalTextsStoreWhatTheirNumberStores) {
  const std::vector<std::string> texts = numberTexts();
  // Exclusive: the appended record is not yet written; shared: it is, and writes compare with its bytes.
  for (const bool exclusive : {true, false}) {
    auto t = create(numberStructure(), exclusive);
    ASSERT_OK(t->appendBlank());
    for (std::size_t field = 0; field < t->structure().size(); ++field) {
      const std::string name = t->structure()[field].name;
      for (const std::string& text : texts) {
        // The field goes back to 1 before each of the three writes. Without this a write that did
        // nothing would pass, because the field would still hold the result of the one before.
        ASSERT_OK(t->putNumber(field, 1));
        // The status is kept and not asserted, since some texts are too long for some fields; what
        // matters is that the other two writes answer alike.
        const Status byNumber = t->putNumber(field, dbf::parseNumber(text));
        const std::string expected = str(*t, name);
        ASSERT_OK(t->putNumber(field, 1));
        const Status byText = t->putDecimal(field, text);
        EXPECT_EQ(str(*t, name), expected) << name << " \"" << text << "\" exclusive " << exclusive;
        EXPECT_EQ(byText.kind(), byNumber.kind()) << name << " \"" << text << "\"";
        ASSERT_OK(t->putNumber(field, 1));
        const Status together = t->putFields(std::vector<FieldText>{{field, text}});
        EXPECT_EQ(str(*t, name), expected) << name << " \"" << text << "\" exclusive " << exclusive;
        EXPECT_EQ(together.kind(), byNumber.kind()) << name << " \"" << text << "\"";
      }
    }
  }
}

TEST_F(TableFieldTextsTest, PutFieldsWritesEachFieldAsItsOwnWriteAndKeepsGoingAfterARefusal) {
  const Structure structure = {{"TEXT", 'C', 16, 0}, {"PREIS", 'N', 7, 2}, {"DATUM", 'D', 8, 0},
                               {"AKTIV", 'L', 1, 0}, {"NOTIZ", 'M', 10, 0}, {"MENGE", 'N', 8, 3}};
  for (const bool exclusive : {true, false}) {
    auto t = create(structure, exclusive);
    // Record 1 by single writes, record 2 at once; the refused values leave their fields as they were.
    ASSERT_OK(t->appendBlank());
    ASSERT_OK(t->putString(0, "Grüße € ‰ → ½ ÿ"));
    ASSERT_OK(t->putNumber(1, 1.5));
    ASSERT_OK(t->putDate(2, "20240229"));
    // AKTIV (field 3) is left out of the single writes. The later comparison therefore demands
    // that the "T" for it in the batch leaves record 2 as blank there as record 1.
    ASSERT_OK(t->putMemo(4, "Notiz"));
    ASSERT_OK(t->putNumber(5, 2.25));
    ASSERT_OK(t->appendBlank());
    ASSERT_OK(t->putNumber(1, 7));
    // The refused entries stand between good ones: 123456,7 needs nine characters with its two
    // decimals and PREIS has seven, and 99 is past the six fields. The closing "kein" names DATUM
    // a second time and must not disturb the date already written.
    const std::vector<FieldText> values = {{0, "Grüße € ‰ → ½ ÿ"}, {1, "123456,7"}, {2, "20240229"}, {3, "T"},
                                           {4, "Notiz"},           {99, "x"},       {5, "2,25"},    {2, "kein"}};
    const Status s = t->putFields(values);
    EXPECT_EQ(s.kind(), StatusKind::Invalid) << "the first refusal: 123456,7 does not fit PREIS";
    EXPECT_NE(s.message().find("PREIS"), std::string::npos) << s.toString();
    // The batch left PREIS without its value, so it is set here; otherwise the comparison with
    // record 1 would fail on this field.
    ASSERT_OK(t->putNumber(1, 1.5));
    ASSERT_OK(t->close());

    // Both records are compared after closing and opening again, so the values come from the file
    // and not from the buffers of the table that wrote them.
    t = openTable(m_dir / (exclusive ? "X.DBF" : "S.DBF"));
    ASSERT_EQ(t->recordCount(), 2u);
    ASSERT_OK(t->goTo(1));
    std::vector<std::string> first;
    for (const auto& f : structure) first.push_back(str(*t, f.name));
    EXPECT_EQ(dbf_test::memo(*t, "NOTIZ"), "Notiz");
    ASSERT_OK(t->goTo(2));
    for (std::size_t k = 0; k < structure.size(); ++k) {
      EXPECT_EQ(str(*t, structure[k].name), first[k]) << structure[k].name << " exclusive " << exclusive;
    }
    EXPECT_EQ(dbf_test::memo(*t, "NOTIZ"), "Notiz");
    std::string bytes;
    ASSERT_OK(t->getBytes(0, bytes));
    // The literal is split after \xDF because a hex escape would take the following e as another
    // digit. The arrow has no place in Windows-1252 and becomes a question mark; the 15 characters
    // are followed by one blank up to the width of 16.
    EXPECT_EQ(bytes, "Gr\xFC\xDF" "e \x80 \x89 ? \xBD \xFF ");
  }
}

// The reference is encodeText on the whole text: putFields must store the same bytes, padded in
// the wide field and cut in the narrow one.
TEST_F(TableFieldTextsTest, CharactersAreEncodedAsTheCodePageHasThem) {
  // Every character from U+0080 to U+00FF and some beyond, in runs around ASCII, in each writable code page.
  std::string text;
  // Characters in this range take two bytes in UTF-8. For U+00E4 the shift leaves 3 and the mask
  // 0x24, which gives C3 A4.
  for (char32_t c = 0x80; c <= 0x100; ++c) {
    // Letters go in at each multiple of 16, so the encoder has to change between ASCII and other
    // characters nine times.
    if (c % 16 == 0) text += "ab";
    text += static_cast<char>(0xC0 | (c >> 6));
    text += static_cast<char>(0x80 | (c & 0x3F));
  }
  text += "€–—…\xC3";  // three beyond Latin-1 and a cut sequence
  for (const auto codePage : {platform::CodePage::Windows1252, platform::CodePage::Cp850}) {
    dbf::TableOptions options = dbf_test::exclusiveOptions();
    options.codePage = codePage;
    const auto path = m_dir / (codePage == platform::CodePage::Cp850 ? "OEM.DBF" : "ANSI.DBF");
    ASSERT_OK(Table::create(path, {{"TEXT", 'C', 254, 0}, {"KURZ", 'C', 5, 0}}, dbf::Driver::Cdx));
    auto t = openTable(path, options);
    ASSERT_OK(t->appendBlank());
    ASSERT_OK(t->putFields(std::vector<FieldText>{{0, text}, {1, text}}));
    const std::string encoded = dbf::encodeText(text, codePage);
    std::string bytes;
    ASSERT_OK(t->getBytes(0, bytes));
    // Appending 254 blanks and cutting at 254 gives the full field whatever the encoded length is.
    // The text is well below that, so TEXT ends in blanks, while KURZ keeps only "ab" and the
    // first three characters after it.
    EXPECT_EQ(bytes, (encoded + std::string(254, ' ')).substr(0, 254)) << static_cast<int>(codePage);
    ASSERT_OK(t->getBytes(1, bytes));
    EXPECT_EQ(bytes, encoded.substr(0, 5)) << "cut to the width in characters";
  }
}

}  // namespace
