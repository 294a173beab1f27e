// The plain text of the head and foot blocks: what is kept of an RTF file and what is refused.
#include "common/office/rtf_text.h"

#include <gtest/gtest.h>

namespace {

std::string text(std::string_view rtf) {
  std::string error;
  std::optional<std::string> result = common::rtfPlainText(rtf, error);
  EXPECT_TRUE(result) << error;
  return result.value_or("");
}

TEST(RtfText, KeepsParagraphsTabsAndCharactersAndDropsDestinationsAndFormatting) {
  EXPECT_EQ(text("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1 Times;}}"
                 "{\\colortbl;\\red255\\green0\\blue0;}{\\stylesheet{\\s0 Normal;}}"
                 "{\\info{\\title Kopf}}{\\*\\generator Writer}"
                 "\\pard\\plain\\f0\\fs20\\b Elektro M\\'fcller\\b0\\tab GmbH\\par "
                 "{\\pict\\pngblip\\picw10 89504e470d0a}"
                 "Stra\\u223?e 1\\line 12345 Ort{\\field{\\*\\fldinst PAGE}{\\fldrslt 3}}\\par}"),
            "Elektro Müller\tGmbH\r\nStraße 1\n12345 Ort3\r\n");
  // \ucN: the fallback characters after \uN are skipped, a \'xx counting as one.
  EXPECT_EQ(text("{\\rtf1\\uc2 \\u8364\\'80\\'80 x\\{\\}\\\\}"), "€ x{}\\");
  EXPECT_EQ(text("{\\rtf1 ohne Absatz}"), "ohne Absatz");
}

TEST(RtfText, DamagedFilesAreRefusedWithAReason) {
  const std::string_view cases[] = {
      "Kopfzeile als reiner Text",                   // no RTF
      "{\\rtf1 Kopf\\par",                           // truncated: a group left open
      "{\\rtf1 {Kopf\\par}",                         // unbalanced
      "{\\rtf1 Kopf \\'f",                           // truncated escape
      "{\\rtf1 Kopf \\",                             // lone backslash at the end
      "{\\rtf1 {\\pict\\bin999 abc}}",               // \bin beyond the end
      std::string_view("{\\rtf1 K\0pf}", 11),        // binary
  };
  for (std::string_view rtf : cases) {
    std::string error;
    EXPECT_FALSE(common::rtfPlainText(rtf, error)) << rtf;
    EXPECT_FALSE(error.empty()) << rtf;
  }
  std::string deep = "{\\rtf1 ";
  for (int i = 0; i < 100000; ++i) deep += '{';
  std::string error;
  EXPECT_FALSE(common::rtfPlainText(deep, error));
}

}  // namespace
