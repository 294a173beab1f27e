/*
 * Compares header records byte for byte with the text each format's writer must give. The tests
 * start from one default header and change it step by step, so an expectation depends on the edits
 * made above it in the same test. The 2000 formats separate fields by semicolons, while 0196, 1094
 * and 1987 have fixed columns filled with blanks, zeros or NUL bytes. What an empty entry turns
 * into differs by format and by field, and that is what many of the cases pin down.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/export/header/header_data.h"
#include "common/norm/eldanorm2000_writer.h"
#include "common/norm/norm0196_writer.h"
#include "common/norm/qor87_writer.h"
#include "common/norm/zvehnorm1094_writer.h"
#include "common/norm/zvehnorm2000_writer.h"

namespace {

using common::norm::NormHeader;

// Entry n of the header is held at index n - 1. Quotations and their kinds are parallel lists:
// "150" at index 0 belongs to "CU".
NormHeader defaults() {
  NormHeader header;
  header.entries = common::exports::headerEntries(common::exports::LESVKSTANDARD());
  header.creationDate = "04082019";
  header.catalogueYear = 2025;
  header.quotations = {"150", "", "", ""};
  header.quotationKinds = {"CU", "AL", "PB", "AG"};
  return header;
}

std::string blanks(std::size_t n) { return std::string(n, ' '); }
// Built by count, because a string literal converted to std::string would end at its first NUL.
std::string nuls(std::size_t n) { return std::string(n, '\0'); }

TEST(Header2000, DefaultsGiveTheRecordWithEntriesInTheFormatsOrder) {
  const std::string record = common::norm::zvehnorm2000::headerRecord(defaults(), "2000A", "CIMPT");
  // The date 04082019 is turned round to 20190804, and the record kinds are padded to ten columns.
  // The empty fields before "D" keep their semicolons because filled ones follow.
  EXPECT_EQ(record,
            "V;2000A;20190804;CIMPT     ;EUR;RIRE-Preisbuchwerkzeug;01;2024;Leistungspositionen der "
            "RIRE-Preisbuchwerkzeug;RIRE 12345 Musterstadt;4000000000006;RIRE 12345 Musterstadt;4000000000006"
            ";;;;D;PC 850\r\n");
  EXPECT_EQ(record.find("CIMPT"), 17u) << "field 4 starts at byte 17";

  NormHeader header = defaults();
  // With entries 11 to 16 empty, the record ends after the last filled field, without trailing
  // semicolons.
  for (int n = 11; n <= 16; ++n) header.entries[n - 1] = "";
  EXPECT_EQ(common::norm::zvehnorm2000::headerRecord(header, "2000D", "IPT"),
            "V;2000D;20190804;IPT       ;EUR;RIRE-Preisbuchwerkzeug;01;2024;Leistungspositionen der "
            "RIRE-Preisbuchwerkzeug;RIRE 12345 Musterstadt;4000000000006;RIRE 12345 Musterstadt;4000000000006\r\n");
  header.entries[10] = "Empfänger";
  header.entries[12] = "K1";
  // An empty entry between two filled ones keeps its place, so ";;" stands before K1, while the
  // empty ones behind K1 are dropped.
  EXPECT_NE(common::norm::zvehnorm2000::headerRecord(header, "2000A", "ABCDEFGHIJKL").find(";Empfänger;;K1\r\n"),
            std::string::npos);
  EXPECT_NE(common::norm::zvehnorm2000::headerRecord(header, "2000A", "ABCDEFGHIJKL").find(";ABCDEFGHIJ;"),
            std::string::npos)
      << "record kinds cut to 10";
}

TEST(Header2000, ArticleFileAndQuotation) {
  // Field 2 of the article record is 2000A even though 2000D is passed; the position record above
  // takes over the value it is given.
  EXPECT_EQ(common::norm::eldanorm2000::headerRecord(defaults(), "2000D", "IHPZ"),
            "V;2000A;20190804;IHPZ      ;Artikel der RIRE-Preisbuchwerkzeug;RIRE 12345 Musterstadt;4000000000006;"
            "RIRE 12345 Musterstadt;4000000000006;;;;D;PC 850\r\n");
  EXPECT_EQ(common::norm::zvehnorm2000::quotationRecord(2, "520"), "N;02;520\r\n");
}

TEST(Header0196, RecordsOf128Columns) {
  namespace f = common::norm::norm0196;
  NormHeader header = defaults();
  const std::string info = "Leistungspositionen der RIRE-Preisbuchwerkzeug";
  const std::string copyright = "Copyright RIRE-Datenbestand";
  const std::string origin = "RIRE 12345 Musterstadt";
  EXPECT_EQ(f::headerRecord(header, 1, f::kOrderPositions),
            "V04082019" + info + blanks(60 - info.size()) + copyright + blanks(3) + "EUR111000" + blanks(16) +
                "0196\r\n");
  EXPECT_EQ(f::customerRecord(header), "K4000000000006" + origin + blanks(8) + std::string(13, '0') + blanks(30) +
                                           "0124RIRE - Preisbuchwerkzeug" + blanks(6) + blanks(7) + "\r\n")
      << "creator, then the recipient; an empty recipient GLN gives thirteen 0";
  header.entries[9] = "";
  header.entries[10] = "Empfänger";
  header.entries[11] = "4000000000013";
  header.entries[12] = "  KD-7 ";
  header.entries[8] = " RIRE";
  // The record is UTF-8, where ä takes two bytes: the 87 bytes compared are 86 columns. An empty
  // creator GLN gives blanks here, unlike the zeros for an empty recipient GLN.
  EXPECT_EQ(f::customerRecord(header).substr(1, 87),
            blanks(13) + " RIRE" + blanks(25) + "4000000000013" + "Empfänger" + blanks(21))
      << "leading blanks of the creator's name stay";
  // This record trims its entries on both sides: " RIRE" loses the leading blank that
  // customerRecord keeps, and "  KD-7 " becomes KD-7 in a field of twelve columns.
  EXPECT_EQ(f::articleCustomerRecord(header),
            "K" + blanks(13) + "RIRE" + blanks(26) + "4000000000013" + "Empfänger" + blanks(21) + "KD-7" +
                blanks(8) + blanks(29) + "\r\n");
  EXPECT_EQ(f::articleHeaderRecord(header), "V04082019Artikel der RIRE-Preisbuchwerkzeug" + blanks(26) + copyright +
                                                blanks(3) + "11000001" + blanks(17) + "0196\r\n");
  header.quotations = {"150", "52", "", ""};
  // Four groups of seven digits follow the N, two for the metal and five for the quotation:
  // 0100150 is CU with 150, 0200052 is AL with 52. A group without a quotation is all zeros.
  EXPECT_EQ(f::quotationRecord(header), "N0100150020005200000000000000" + std::string(42, '0') + blanks(57) + "\r\n");
  header.quotations = {"150", "2100", "800", "9"};
  header.quotationKinds = {"CU", "PB", "ZN", "AG "};
  // The code follows the metal and not the position: PB in second place gives 03, and "AG " is
  // recognised despite its trailing blank. ZN has no code, so its 800 is dropped as well.
  EXPECT_EQ(f::quotationRecord(header).substr(0, 29), "N010015003021000000000040000" + std::string("9"))
      << "each quotation coded by its metal; an unknown metal as zeros";
  header.entries[0] = std::string(70, 'x');
  const std::string cut = f::headerRecord(header, 1, f::kOrderPositions);
  EXPECT_EQ(cut.size(), 130u);
  EXPECT_EQ(cut.substr(9, 61), std::string(60, 'x') + "C");
}

TEST(Header1094, OemTextsAndNulFills) {
  namespace f = common::norm::zvehnorm1094;
  NormHeader header = defaults();
  header.entries[0] = "Geräte";
  const std::string record = f::headerRecord(header, 1);
  // Texts are in the OEM code page, where ä is the single byte 84. "Geräte" therefore takes six
  // bytes and needs 54 blanks to fill the 60 columns.
  EXPECT_EQ(record, "V04082019Ger\x84te" + blanks(54) + "Copyright RIRE-Datenbestand" + blanks(3) + "EUR" +
                        blanks(26) + "\r\n");
  EXPECT_EQ(f::articleHeaderRecord(header).substr(99, 31), blanks(29) + "\r\n");

  header.entries[8] = "";
  EXPECT_EQ(f::customerRecord(header), "K4000000000006" + blanks(30) + nuls(13) + nuls(30) +
                                           "0124RIRE - Preisbuchwerkzeug" + blanks(6) + blanks(7) + "\r\n")
      << "empty entries 12 and 11 are NUL, an empty entry 9 blanks";
  header.entries[9] = "";
  const std::string customer = f::customerRecord(header);
  // An empty creator GLN is NUL in this format, where 0196 writes blanks.
  EXPECT_EQ(customer.substr(1, 13), nuls(13));
  EXPECT_EQ(customer.size(), 130u);
  EXPECT_EQ(f::articleCustomerRecord(header), customer.substr(0, 87) + blanks(41) + "\r\n");

  // The three groups without a quotation are 3 * 7 = 21 NUL bytes, followed by 42 more as fill and
  // 57 blanks, where 0196 has zeros in place of the NUL bytes.
  EXPECT_EQ(f::quotationRecord(header), "N0100150" + nuls(21) + nuls(42) + blanks(57) + "\r\n");
}

TEST(Header1987, InformationOverTwoLinesAndTheCount) {
  NormHeader header = defaults();
  header.entries[0] = std::string(40, 'a') + "bcdefg";
  // The text is split after 40 characters; the remaining 6 go to the second line, padded to 30
  // columns so that the edition stands in a fixed place. Both lines have 44 columns: 1 + 40 + 3
  // and 1 + 30 + 13.
  EXPECT_EQ(common::norm::qor87::infoLines(header),
            "V" + std::string(40, 'a') + "   \r\nVbcdefg" + blanks(24) + " Ausgabe 2024\r\n");
  header.entries[0] = "Zehn Zeich";
  EXPECT_EQ(common::norm::qor87::infoLines(header), "VZehn Zeich" + blanks(33) + "\r\nV" + blanks(30) + " Ausgabe 2024\r\n");
  EXPECT_EQ(common::norm::qor87::countLine(header, 1234), "VCU Stand 150 Gesamt 1234 Datensätze" + blanks(8) + "\r\n");
  header.quotations[0] = "";
  // Without the first quotation the whole part "CU Stand 150" goes, the metal name included, and
  // more blanks fill the line up to 44 columns.
  EXPECT_EQ(common::norm::qor87::countLine(header, 7), "V Gesamt 7 Datensätze" + blanks(23) + "\r\n");
}

}  // namespace
