/*
 * Checks the conversions between UTF-8 and the code pages 1252, 850 and 437, and the direct byte
 * mappings between OEM and ANSI. Known letters are compared with fixed bytes. The shortcuts that
 * skip a step, appendRecoded and fromUtf8ToOemThroughAnsi, are held against the longer path
 * through the basic conversions, so a change in one path only shows up as a difference.
 */
#include "platform/codepage.h"

#include <gtest/gtest.h>

#include "platform/utf8.h"

namespace {

using platform::CodePage;

std::string allBytes() {
  std::string bytes;
  // The counter is an int because an 8-bit one could never reach 256 and the loop would not end.
  for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  return bytes;
}

TEST(CodePage, EveryByteRoundTripsThroughUtf8) {
  for (CodePage cp : {CodePage::Windows1252, CodePage::Cp850}) {
    const std::string bytes = allBytes();
    const std::string utf8 = platform::toUtf8(bytes, cp);
    EXPECT_EQ(platform::fromUtf8(utf8, cp), bytes) << static_cast<int>(cp);
  }
}

TEST(CodePage, Cp437DecodesEveryByteToOneCharacter) {
  const std::string utf8 = platform::toUtf8(allBytes(), CodePage::Cp437);
  EXPECT_EQ(platform::toUtf8("\x81\x84\x94\xE1", CodePage::Cp437), "üäöß");
  // Bytes from 0x80 up need at least two bytes each in UTF-8, so the text must outgrow its 256
  // source bytes.
  EXPECT_GT(utf8.size(), 256u);
}

TEST(CodePage, GermanLettersInEveryDirection) {
  const std::string text = "äöüÄÖÜß€";
  const std::string ansi = "\xE4\xF6\xFC\xC4\xD6\xDC\xDF\x80";
  EXPECT_EQ(platform::fromUtf8(text, CodePage::Windows1252), ansi);
  EXPECT_EQ(platform::toUtf8(ansi, CodePage::Windows1252), text);

  // 850 has no euro sign: its best fit is 'E'.
  const std::string oem = "\x84\x94\x81\x8E\x99\x9A\xE1";
  EXPECT_EQ(platform::fromUtf8(text, CodePage::Cp850), oem + "E");
  EXPECT_EQ(platform::toUtf8(oem, CodePage::Cp850), "äöüÄÖÜß");

  // The first seven bytes of ansi are the letters; the eighth, 0x80, is the euro sign, which oem
  // lacks.
  EXPECT_EQ(platform::oemToAnsi(oem), std::string(ansi, 0, 7));
  EXPECT_EQ(platform::ansiToOem(ansi), oem + "E");
}

TEST(CodePage, DirectMappingKeepsLengthAndFitsWhatIsMissing) {
  const std::string bytes = allBytes();
  EXPECT_EQ(platform::oemToAnsi(bytes).size(), 256u);
  EXPECT_EQ(platform::ansiToOem(bytes).size(), 256u);
  struct Case {
    std::string oem;
    std::string ansi;
  } cases[] = {
      {"\xC4", "-"},   // ─
      {"\xB3", "|"},   // │
      {"\xDA", "+"},   // ┌
      {"\xB0", "#"},   // ░
      {"\xD5", "i"},   // ı
      {"Abc", "Abc"},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::oemToAnsi(c.oem), c.ansi) << c.ansi;
  EXPECT_EQ(platform::ansiToOem("\x84\x93\x96\x8A"), "\"\"-S");  // „ “ – Š
}

TEST(CodePage, RecodingAnswersAsDecodingAndEncoding) {
  const std::string bytes = allBytes();
  for (CodePage from : {CodePage::Windows1252, CodePage::Cp850, CodePage::Cp437}) {
    for (CodePage to : {CodePage::Windows1252, CodePage::Cp850, CodePage::Cp437}) {
      // The leading x shows that the function appends and keeps what the string already holds.
      std::string recoded = "x";
      platform::appendRecoded(recoded, bytes, from, to);
      EXPECT_EQ(recoded, "x" + platform::fromUtf8(platform::toUtf8(bytes, from), to))
          << static_cast<int>(from) << " " << static_cast<int>(to);
    }
  }
}

TEST(CodePage, OemThroughAnsiAnswersAsEncodingThenMapping) {
  std::string text = "plain text ";
  // The range stays below the surrogates and takes in the euro sign (0x20AC) and the box drawing
  // characters, which need a best fit.
  for (char32_t cp = 0; cp < 0x2600; ++cp) platform::appendUtf8(text, cp);
  text += "\xC3 \xFF\xE2\x82";  // invalid sequences, the last one cut off
  EXPECT_EQ(platform::fromUtf8ToOemThroughAnsi(text),
            platform::ansiToOem(platform::fromUtf8(text, CodePage::Windows1252)));
  // The literal is split because the hex escape would otherwise take the following e as another
  // digit.
  EXPECT_EQ(platform::fromUtf8ToOemThroughAnsi("Grüße €"), "Gr\x81\xE1" "e E");
}

TEST(CodePage, InvalidUtf8BecomesOneFallbackEach) {
  EXPECT_EQ(platform::fromUtf8("a\xC3", CodePage::Windows1252), "a?");
  EXPECT_EQ(platform::fromUtf8("\xFF\xFE", CodePage::Windows1252), "??");
}

}  // namespace
