/*
 * Checks the helpers for check digits, percentage differences and hexadecimal texts. The check
 * digits are compared with an independent Python library, which has to be installed; the other
 * expectations are fixed values.
 */
#include "common/strings/number_helpers.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>

#include "tests/support/temp_dir.h"

namespace {

// Check digits of many random codes of both lengths, compared with Debian's python3-stdnum.
TEST(NumberHelpers, CheckDigitMatchesStdnum) {
  // The fixed seed gives the same codes in every run, so a failure can be repeated.
  std::mt19937 random(20240115);
  std::vector<std::string> codes = {"000000000000", "0000000", "400638133393", "9638507"};
  for (int i = 0; i < 400; ++i) {
    std::string code(i % 2 ? 7 : 12, '0');
    for (char& c : code) c = static_cast<char>('0' + random() % 10);
    codes.push_back(code);
  }
  testing_support::TempDir dir;
  {
    // The inner block closes the stream, so the list is fully on disk before Python opens it.
    std::ofstream list(dir / "codes.txt");
    for (const auto& code : codes) list << code << '\n';
  }
  const std::string command = "/usr/bin/python3 -c \"import sys; from stdnum import ean\n"
                              "for line in open(sys.argv[1]): print(ean.calc_check_digit(line.strip()))\" " +
                              (dir / "codes.txt").string();
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[4096];
  // Reads to the end before pclose, which waits for the child and returns its exit status; a
  // missing library therefore shows up there.
  for (std::size_t got; (got = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, got);
  ASSERT_EQ(pclose(pipe), 0) << "python3-stdnum is missing (scripts/install-deps installs it)";
  std::istringstream digits(output);
  for (const auto& code : codes) {
    std::string digit;
    std::getline(digits, digit);
    EXPECT_EQ(common::PRUEFZIFFER(code), code + digit);
  }
}

TEST(NumberHelpers, CheckDigitOfOtherInput) {
  for (std::size_t length : {0, 1, 6, 8, 11, 13, 14}) EXPECT_EQ(common::PRUEFZIFFER(std::string(length, '1')), "");
  EXPECT_EQ(common::PRUEFZIFFER("000000000000"), "0000000000000") << "a multiple of 10 gives 0, never 10";
  // With the weights 3 and 1 in turn the sum is 27 + 6 + 0 + 8 + 15 + 0 + 21 = 77, and 3 is
  // missing to 80. The letter below counts as 0 in the same way.
  EXPECT_EQ(common::PRUEFZIFFER("96 8507"), "96 85073") << "a blank counts as 0 and stays";
  EXPECT_EQ(common::PRUEFZIFFER("96A8507"), "96A85073");
}

TEST(NumberHelpers, DiffProzent) {
  const auto plain = common::DIFF_PROZENT(120, 100);
  EXPECT_EQ(plain.texts, (std::array<std::string, 3>{"-20,00", "16,67", "-20,00"}));
  EXPECT_DOUBLE_EQ(plain.numbers[0], -20);
  // The middle value is 20 / 120; the number keeps its precision and only the text is rounded.
  EXPECT_NEAR(plain.numbers[1], 16.6666667, 1e-6);
  EXPECT_EQ(common::DIFF_PROZENT(100, 120, 3, 3, true).texts, (std::array<std::string, 3>{"20,000", "16,667", "20,000"}));
  EXPECT_EQ(common::DIFF_PROZENT(100, 100).texts, (std::array<std::string, 3>{"0,00", "0,00", "0,00"}));
  // A zero or missing operand gives these placeholders instead of a division.
  const std::array<std::string, 3> none = {"####.##", "####.##", "####.##"};
  EXPECT_EQ(common::DIFF_PROZENT(0, 100).texts, none);
  EXPECT_EQ(common::DIFF_PROZENT(100, std::nullopt).texts, none);
  EXPECT_EQ(common::DIFF_PROZENT(0, 100).numbers, (std::array<double, 3>{0, 0, 0}));
}

TEST(NumberHelpers, Hexadecimal) {
  // At least two digits are written, and only the low 32 bits count: -1 gives FFFFFFFF and
  // 4294967296 gives 00.
  const struct {
    long long number;
    const char* hex;
  } cases[] = {{0, "00"}, {10, "0A"}, {13, "0D"}, {200, "C8"}, {255, "FF"}, {4096, "1000"}, {65535, "FFFF"},
               {-1, "FFFFFFFF"}, {4294967296LL, "00"}};
  for (const auto& c : cases) EXPECT_EQ(common::DEC_HEX(c.number), c.hex) << c.number;
  EXPECT_EQ(common::DEC_HEX("16"), "10");
  EXPECT_EQ(common::DEC_HEX("abc"), "00");
  EXPECT_EQ(common::REST(9), "9");
  EXPECT_EQ(common::REST(15), "F");
  // Beyond 15 there is no single digit, so the number comes back in decimal.
  EXPECT_EQ(common::REST(16), "16");
}

}  // namespace
