/*
 * Checks the small building blocks of DATANORM lines one by one: breaking a text at a given width,
 * splitting a weight into digits and factor, joining fields, scaling numbers and adding a check
 * digit. Most tests run a table of inputs through one function. Fields are closed by a semicolon,
 * which is why textField has to turn one inside a text into a comma.
 */
#include "common/norm/datanorm_writer.h"

#include <gtest/gtest.h>

#include "common/strings/number_helpers.h"

namespace {

using namespace common::norm::datanorm::v4;

// The break character stays with the first part. In the long sentence the word after the blank at
// 23 runs to 41, so the text is cut at 23. A text of exactly forty is returned whole despite its
// blank, and without a break character the cut falls at forty. An umlaut counts as one character.
TEST(DatanormWriter, BreakPointOfAShortText) {
  const std::string sixty = "Kabel und Leitungen im Installationskana" "l verlegen, befestigen und anschl.";
  const std::string blankAt40 = std::string(39, 'x') + " " + std::string(20, 'y');
  const std::string noBreak = std::string(60, 'x');
  const std::string forty = std::string(30, 'x') + " " + std::string(9, 'y');
  const struct {
    std::string text;
    std::string result;
  } cases[] = {
      {blankAt40, blankAt40.substr(0, 40)},
      {noBreak, noBreak.substr(0, 40)},
      {forty, forty},
      {"kurz", "kurz"},
      {sixty, "Kabel und Leitungen im "},
      {std::string(35, 'x') + "-Rohr" + std::string(10, 'z'), std::string(35, 'x') + "-"},
      {std::string(38, 'ä') + "ö," + "üü", std::string(38, 'ä') + "ö,"},
  };
  for (const auto& c : cases) EXPECT_EQ(TRENNESTRING(c.text, 40), c.result) << c.text;
  EXPECT_EQ(TRENNESTRING("ab;cd;ef", 5, ";"), "ab;") << "other break characters";
}

// The weight is first rounded to two decimals and equals value times factor divided by 100: 1,5 is
// 15 with 10. The value has at most six characters, a minus included, so -100000 needs factor
// 1000. 9999999 becomes 999999, as rounding up would need a seventh digit. A weight too large for
// factor 10000 leaves both texts empty but is still returned as a number.
TEST(DatanormWriter, RawMaterialWeightAsValueAndFactor) {
  const struct {
    const char* text;
    const char* value;
    const char* factor;
    double weight;
  } cases[] = {
      {"1,25", "125", "1", 1.25},           {"1,5", "15", "10", 1.5},         {"2", "2", "100", 2},
      {"1234567", "123457", "1000", 1234567}, {"12345,67", "12346", "100", 12345.67},
      {"0,004", "", "", 0},                 {"0", "", "", 0},                 {"", "", "", 0},
      {" 1.25 ", "125", "1", 1.25},         {"0,005", "1", "1", 0.01},        {"9999,99", "999999", "1", 9999.99},
      {"99999,9", "999999", "10", 99999.9}, {"-1,25", "-125", "1", -1.25},    {"-1000,5", "-10005", "10", -1000.5},
      {"-99999", "-99999", "100", -99999},  {"-100000", "-10000", "1000", -100000},
      {"9999999", "999999", "1000", 9999999}, {"99999999", "999999", "10000", 99999999},
      {"123456789", "", "", 123456789},    {"0,5", "5", "10", 0.5},          {"1,255", "126", "1", 1.26},
  };
  for (const auto& c : cases) {
    const CuWeight w = DATANORM_CUGEW_FAKTOR(c.text);
    EXPECT_EQ(w.value, c.value) << c.text;
    EXPECT_EQ(w.factor, c.factor) << c.text;
    EXPECT_DOUBLE_EQ(w.weight, c.weight) << c.text;
  }
}

TEST(DatanormWriter, DataRecordsCloseEveryFieldAndScaleNumbers) {
  EXPECT_EQ(dataRecord({"C", "N", "ARBEIT-1", "01.02.03", "2", "2", "300"}), "C;N;ARBEIT-1;01.02.03;2;2;300;\r\n");
  EXPECT_EQ(dataRecord({"T", "", ""}), "T;;;\r\n");
  // Halves round away from zero, and -0.004 must give 0 without a minus. 2.675 is stored slightly
  // below its decimal value, yet has to come out as 268.
  const struct {
    double value;
    double scale;
    const char* text;
  } numbers[] = {{12.5, 100, "1250"}, {30, 10, "300"},      {2.5, 1000, "2500"},   {0.005, 100, "1"},
                 {-0.005, 100, "-1"}, {-0.004, 100, "0"},   {0, 10, "0"},          {2.675, 100, "268"},
                 {1234567.89, 100, "123456789"}, {1.15, 10, "12"}, {7, 1, "7"}};
  for (const auto& n : numbers) EXPECT_EQ(wholeNumber(n.value, n.scale), n.text) << n.value << " x " << n.scale;
  EXPECT_EQ(textField("Kabel; Rohr;"), "Kabel, Rohr,");
}

TEST(DatanormWriter, CheckDigitOfTheGtin) {
  EXPECT_EQ(common::PRUEFZIFFER("400638133393"), "4006381333931");
  EXPECT_EQ(common::PRUEFZIFFER("9010203"), "90102035");
  // Eight and thirteen digits already include a check digit, so the result is empty rather than
  // one digit longer.
  EXPECT_EQ(common::PRUEFZIFFER("90102030"), "");
  EXPECT_EQ(common::PRUEFZIFFER("4006381333931"), "");
}

}  // namespace
