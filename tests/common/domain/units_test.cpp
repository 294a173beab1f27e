/*
 * Tests the translation between the catalogue's codes and units, prices, packaging and raw
 * materials. The functions are pure lookups, so the tests are tables of input and result that also
 * pin down the answer for unknown input, which differs from one function to the next. Two of the
 * lookups have a converter variant that knows fewer forms; its tables stand beside the general
 * ones.
 */
#include "common/domain/units.h"

#include <gtest/gtest.h>

namespace {

TEST(Units, PriceUnitCodeToDivisor) {
  // Code n stands for 10 to the power n-1, from 1 to 4: code 3 gives 100. Anything else gives 1,
  // so a price can be divided by the result without a test for zero. A leading blank is ignored.
  const struct {
    const char* code;
    long divisor;
  } cases[] = {{"1", 1}, {"2", 10}, {"3", 100}, {"4", 1000}, {"0", 1}, {"5", 1},
               {" ", 1}, {"A", 1}, {"", 1},     {"-3", 1},   {" 3", 100}};
  for (const auto& c : cases) EXPECT_EQ(common::PREISEINHEIT(c.code), c.divisor) << '"' << c.code << '"';
  // The overload for numbers gives the same result as the one for text.
  EXPECT_EQ(common::PREISEINHEIT(3.0, false), 100);
}

TEST(Units, BasicPriceUnitHasNoRangeOfFourCodes) {
  // Codes above 4 go on in powers of ten, so 5 gives 10000. The power stops at 18, because 10 to
  // the 19th no longer fits a signed 64-bit number; code 99 therefore gives 10 to the 18th. The
  // field divisor needs a 64-bit long for that value.
  const struct {
    const char* code;
    long divisor;
  } cases[] = {{"1", 1}, {"4", 1000}, {"5", 10000}, {"6", 100000}, {"0", 1}, {"", 1}, {"A", 1}, {"99", 1000000000000000000}};
  for (const auto& c : cases) EXPECT_EQ(common::basicPriceUnit(c.code), c.divisor) << '"' << c.code << '"';
}

TEST(Units, PriceUnitDivisorToCode) {
  // In these cases the code is the number of digits before the decimal point: 50 has two and 999
  // has three, without rounding to the nearest power. Zero, negative values and fractions below
  // one give 1.
  const struct {
    double divisor;
    long code;
  } cases[] = {{1, 1}, {10, 2}, {100, 3}, {1000, 4}, {50, 2}, {999, 3}, {0, 1}, {-10, 1}, {0.5, 1}};
  for (const auto& c : cases) EXPECT_EQ(common::PREISEINHEIT(c.divisor, true), c.code) << c.divisor;
  EXPECT_EQ(common::PREISEINHEIT("1000", true), 4);
}

TEST(Units, QuantityUnitTextToCode) {
  // Case doesn't matter but blanks do: "M " isn't recognised and falls to 01, the code for pieces,
  // as does every unknown or empty text here. An unknown unit therefore can't be told from a real
  // STCK by its code.
  const struct {
    const char* text;
    const char* code;
  } cases[] = {{"STCK", "01"}, {"St", "01"},   {"mm", "11"},  {"LFMM", "11"}, {"cm", "12"},  {"LFCM", "12"},
               {"M", "13"},    {"LFM", "13"},  {"lfdm", "13"}, {"mg", "21"},  {"g", "22"},   {"KG", "23"},
               {"ml", "31"},   {"CL", "32"},   {"L", "33"},   {"Ltr", "33"},  {"LTR.", "33"}, {"mm²", "41"},
               {"MM2", "41"},  {"cm²", "42"},  {"CM2", "42"}, {"qcm", "42"},  {"m²", "43"},  {"M2", "43"},
               {"QM", "43"},   {"Std", "53"},  {"STD.", "53"}, {"M ", "01"},  {" M", "01"},  {"", "01"},
               {"Rolle", "01"}};
  for (const auto& c : cases) EXPECT_EQ(common::EXMENGENEINHEIT(c.text, true), c.code) << '"' << c.text << '"';
}

TEST(Units, QuantityUnitCodeToText) {
  // Codes must match exactly, so 1 and "13 " give K.A. rather than a unit. Several texts share one
  // code and only one of them comes back: LFM becomes 13, and 13 becomes M.
  const struct {
    const char* code;
    const char* text;
  } cases[] = {{"01", "STCK"}, {"11", "MM"}, {"12", "CM"},  {"13", "M"},   {"21", "MG"},  {"22", "G"},
               {"23", "KG"},   {"31", "ML"}, {"32", "CL"},  {"33", "L"},   {"41", "MM2"}, {"42", "CM2"},
               {"43", "M2"},   {"53", "STD"}, {"99", "K.A."}, {"1", "K.A."}, {"", "K.A."}, {"13 ", "K.A."}};
  for (const auto& c : cases) EXPECT_EQ(common::EXMENGENEINHEIT(c.code), c.text) << '"' << c.code << '"';
}

TEST(Units, TheConvertersQuantityUnitsHaveNoHoursAndNoExtraForms) {
  using common::UnitCodes;
  // This variant still knows LFM and the forms with a superscript, but LFDM, QM, LTR and STD all
  // fall to 01. Code 53 has no text here.
  const struct {
    const char* value;
    bool toCode;
    const char* result;
  } cases[] = {{"01", false, "STCK"}, {"13", false, "M"},    {"43", false, "M2"},  {"53", false, "K.A."},
               {"14", false, "K.A."}, {"", false, "K.A."},   {"LFM", true, "13"},  {"m", true, "13"},
               {"St", true, "01"},    {"mm²", true, "41"},   {"CM2", true, "42"},  {"m²", true, "43"},
               {"L", true, "33"},     {"LFDM", true, "01"},  {"QM", true, "01"},   {"LTR", true, "01"},
               {"STD", true, "01"},   {"LFMM", true, "01"},  {"", true, "01"}};
  for (const auto& c : cases)
    EXPECT_EQ(common::EXMENGENEINHEIT(c.value, c.toCode, UnitCodes::Converter), c.result) << '"' << c.value << '"';
}

TEST(Units, PackagingCodeToText) {
  // The unknown text is k.A. with a small k, unlike the K.A. of the quantity units. Code 08 lies
  // in the gap between 07 and 11.
  const struct {
    const char* code;
    const char* text;
  } cases[] = {{"01", "Paar"},    {"02", "Satz"},     {"03", "Folie"},  {"04", "Blister"}, {"05", "Display"},
               {"06", "Karton"},  {"07", "Palette"},  {"11", "Rolle"},  {"12", "Ring"},    {"13", "Spule"},
               {"14", "Trommel"}, {"21", "Dose"},     {"22", "Flasche"}, {"23", "Kanister"}, {"24", "Eimer"},
               {"25", "Fass"},    {"31", "Tüte"},     {"32", "Beutel"}, {"33", "Sack"},    {"41", "Bund"},
               {"42", "Gebinde"}, {"43", "Sonstiges"}, {"08", "k.A."},  {"", "k.A."},     {"1", "k.A."}};
  for (const auto& c : cases) EXPECT_EQ(common::EXVERPACKUNGSART(c.code), c.text) << '"' << c.code << '"';
}

TEST(Units, RawMaterialCodeToSymbol) {
  // Takes a two-digit code or a German name in any case. A symbol isn't accepted as input, so CU
  // gives an empty text, and so does a code with a leading blank.
  const struct {
    const char* value;
    const char* symbol;
  } cases[] = {{"01", "CU"}, {"02", "AL"}, {"03", "PB"},       {"04", "AG"},      {"05", "MS"},     {"06", "AU"},
               {"07", "PT"}, {"Kupfer", "CU"}, {"kupfer", "CU"}, {"ALUMINIUM", "AL"}, {"Blei", "PB"}, {"silber", "AG"},
               {"Messing", "MS"}, {"gold", "AU"}, {"Platin", "PT"}, {"CU", ""},   {"1", ""},        {"08", ""},
               {"", ""},     {" 01", ""}};
  for (const auto& c : cases) EXPECT_EQ(common::ROH_TXT(c.value), c.symbol) << '"' << c.value << '"';
}

TEST(Units, TheConvertersRawMaterialCodesAreCodesOnly) {
  // Two differences from the general table: 05 gives XX instead of MS, and names aren't
  // recognised.
  const struct {
    const char* value;
    const char* symbol;
  } cases[] = {{"01", "CU"}, {"02", "AL"}, {"03", "PB"}, {"04", "AG"}, {"05", "XX"},
               {"06", "AU"}, {"07", "PT"}, {"KUPFER", ""}, {"08", ""}, {"", ""}};
  for (const auto& c : cases)
    EXPECT_EQ(common::ROH_TXT(c.value, common::RawMaterialCodes::Converter), c.symbol) << '"' << c.value << '"';
}

TEST(Units, RawMaterialSymbolToCode) {
  // Symbols must be in capitals while names may have any case: cu gives 00, blei gives 03.
  // Platinum is expected as PL, so PT is unknown here and gives 00.
  const struct {
    const char* value;
    const char* code;
  } cases[] = {{"CU", "01"}, {"AL", "02"},    {"PB", "03"},     {"AG", "04"},   {"MS", "05"},  {"AU", "06"},
               {"PL", "07"}, {"PT", "00"},    {"cu", "00"},     {"Kupfer", "01"}, {"ALUMINIUM", "02"},
               {"blei", "03"}, {"Silber", "04"}, {"MESSING", "05"}, {"Gold", "06"}, {"platin", "07"},
               {"01", "00"}, {"", "00"},      {"CU ", "00"}};
  for (const auto& c : cases) EXPECT_EQ(common::TXT_ROH(c.value), c.code) << '"' << c.value << '"';
}

TEST(Units, SymbolsRoundTripExceptPlatinum) {
  for (const char* code : {"01", "02", "03", "04", "05", "06"}) {
    EXPECT_EQ(common::TXT_ROH(common::ROH_TXT(code)), code);
  }
  // ROH_TXT turns 07 into PT, which TXT_ROH doesn't know, so the way back ends at 00. Code that
  // stores symbols and reads them again loses platinum.
  EXPECT_EQ(common::TXT_ROH(common::ROH_TXT("07")), "00");
}

}  // namespace
