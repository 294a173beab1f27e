/*
 * Checks reading, editing and refusing in an INI document held as text. Lookups ignore case and
 * use the first match, while edits change single lines and leave comments, blank lines and the
 * line-end style as they were. set() returns false for input that would not read back the same.
 */
#include "platform/ini_document.h"

#include <gtest/gtest.h>

namespace {

using platform::IniDocument;

TEST(IniDocument, ReadsByTheProfileRules) {
  const IniDocument doc = IniDocument::parse(
      "top=ignored\r\n"
      "[Parameter]\r\n"
      "  PK1 = 42,50  \r\n"
      "; LOHN1=comment\r\n"
      "no equals sign\r\n"
      "Quoted=\"  a b  \"\r\n"
      "Single='x'\r\n"
      "Half=\"x\r\n"
      "pk1=second\r\n"
      "Empty=\r\n"
      "[ daten ] trailing\r\n"
      "UPDATE=21/05/03\r\n"
      "[PARAMETER]\r\n"
      "ZU1=never read\r\n");
  // Blanks around name and value are trimmed, and the first PK1 wins over the later pk1=second.
  EXPECT_EQ(doc.value("parameter", "pk1"), "42,50");
  EXPECT_EQ(doc.value("PARAMETER", "LOHN1"), std::nullopt);
  EXPECT_EQ(doc.value("PARAMETER", "Quoted"), "  a b  ");
  EXPECT_EQ(doc.value("PARAMETER", "Single"), "x");
  // Quotes are taken off only as a pair, so a lone opening quote stays part of the value.
  EXPECT_EQ(doc.value("PARAMETER", "Half"), "\"x");
  EXPECT_EQ(doc.value("PARAMETER", "Empty"), "");
  // ZU1 stands in a second section of the same name, and a lookup stops at the first.
  EXPECT_EQ(doc.value("PARAMETER", "ZU1"), std::nullopt);
  EXPECT_EQ(doc.value("DATEN", "update"), "21/05/03");
  EXPECT_EQ(doc.value("Missing", "x"), std::nullopt);
  EXPECT_EQ(doc.value("", "top"), std::nullopt);
  // The listing keeps repeated names in file order, although value() reaches just the first of
  // them.
  EXPECT_EQ(doc.keys("Parameter"), (std::vector<std::string>{"PK1", "Quoted", "Single", "Half", "pk1", "Empty"}));
  EXPECT_EQ(doc.sections(), (std::vector<std::string>{"Parameter", "daten", "PARAMETER"}));
}

TEST(IniDocument, WritesInPlaceAndKeepsOtherLines) {
  IniDocument doc = IniDocument::parse("; made by hand\n[A]\nx=1\n\n[B]\ny=2\n");
  EXPECT_TRUE(doc.set("a", "X", "10"));
  EXPECT_TRUE(doc.set("A", "z", "3"));
  EXPECT_TRUE(doc.set("C", "w", "4"));
  // The new z goes behind the last entry of its section, before the blank line, and a new section
  // is set off by a blank line.
  EXPECT_EQ(doc.text(), "; made by hand\n[A]\nx=10\nz=3\n\n[B]\ny=2\n\n[C]\nw=4\n");
  EXPECT_TRUE(doc.remove("b", "Y"));
  EXPECT_FALSE(doc.remove("B", "y"));
  EXPECT_TRUE(doc.removeSection("a"));
  EXPECT_FALSE(doc.removeSection("A"));
  EXPECT_EQ(doc.text(), "; made by hand\n[B]\n\n[C]\nw=4\n");

  IniDocument fresh;
  EXPECT_TRUE(fresh.set("DATEN", "UPDATE", "21/05/03"));
  // A document begun empty uses CR LF, whereas the parsed one above kept its LF.
  EXPECT_EQ(fresh.text(), "[DATEN]\r\nUPDATE=21/05/03\r\n");
}

TEST(IniDocument, RefusesWhatCannotBeReadBack) {
  IniDocument doc;
  EXPECT_FALSE(doc.set("S", "K", "a\nb"));
  EXPECT_FALSE(doc.set("S", "K=1", "v"));
  EXPECT_FALSE(doc.set("S", " K", "v"));
  EXPECT_FALSE(doc.set("S", ";K", "v"));
  EXPECT_FALSE(doc.set("S", "", "v"));
  EXPECT_FALSE(doc.set("S]", "K", "v"));
  // The explicit length is needed: built from a plain literal, the string would end at the zero
  // byte and be accepted as "a".
  EXPECT_FALSE(doc.set("S", "K", std::string("a\0b", 3)));
  EXPECT_EQ(doc.text(), "");
}

TEST(IniDocument, AByteOrderMarkIsNotPartOfTheFirstSection) {
  platform::IniDocument doc = platform::IniDocument::parse("\xEF\xBB\xBF[Pfade]\r\nDaten=D:\\QOR\r\n");
  EXPECT_EQ(doc.value("Pfade", "Daten"), "D:\\QOR");
  EXPECT_EQ(doc.sections(), std::vector<std::string>{"Pfade"});
  ASSERT_TRUE(doc.set("Pfade", "Temp", "T"));
  EXPECT_EQ(doc.text(), "\xEF\xBB\xBF[Pfade]\r\nDaten=D:\\QOR\r\nTemp=T\r\n") << "the mark stays where it was";
}

}  // namespace
