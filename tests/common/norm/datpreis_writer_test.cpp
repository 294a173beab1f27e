/*
 * Checks the lines of a DATPREIS file as complete strings: the header with fixed columns, price
 * records with three entries, and group records for article groups and for the catalogue tree.
 * Only the header is padded with blanks; the other records separate their fields by semicolons.
 */
#include "common/norm/datpreis_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace dp = common::norm::datpreis::v4;

// The date loses its century, 01052024 becoming 010524. V, a blank and the date take 8 characters,
// the texts 40, 40 and 35, and 04EUR another 5; with CR LF that makes 130.
TEST(DatpreisWriter, HeaderHasItsFixedColumns) {
  const std::string header = dp::headerRecord("01052024", dp::priceFileTitle(true));
  EXPECT_EQ(header, "V 010524" + std::string("Listen-Preise der RIRE-Preisbuchwerkzeug") + std::string(40, ' ') +
                        std::string(35, ' ') + "04EUR\r\n");
  EXPECT_EQ(header.size(), 130u);
  EXPECT_EQ(dp::priceFileTitle(false), "Netto-Preise der RIRE-Preisbuchwerkzeug");
  EXPECT_EQ(dp::headerRecord("31122025", dp::kGroupFileTitle, "Daten: Muster GmbH").substr(0, 128),
            "V 311225Warenguppen der RIRE-Preisbuchwerkzeug" + std::string(42, ' ') + "Daten: Muster GmbH" +
                std::string(17, ' ') + "04EUR");
}

// An entry takes nine fields, so each missing one is filled with nine semicolons, and a single
// entry is followed by 18. The price is trimmed and rounded: 1500.6 is written as 1501.
TEST(DatpreisWriter, PriceRecordsHoldThreeEntriesAndFillTheMissingOnes) {
  const std::vector<dp::PriceEntry> entries{{"4711", dp::kNetPrice, "1234"},
                                            {"4711", dp::kListPrice, " 1500.6"},
                                            {"N-2", dp::kNetPrice, "99"}};
  EXPECT_EQ(dp::priceRecord(entries), "P;A;4711;2;1234;;;;;;;4711;1;1501;;;;;;;N-2;2;99;;;;;;;\r\n");
  EXPECT_EQ(dp::priceRecord(std::span(entries).first(2)),
            "P;A;4711;2;1234;;;;;;;4711;1;1501;;;;;;;;;;;;;;;;\r\n");
  EXPECT_EQ(dp::priceRecord(std::span(entries).first(1)), "P;A;4711;2;1234;;;;;;;" + std::string(18, ';') + "\r\n");
}

// An article group of one digit is a main group; a longer one repeats its first digit as the main
// group, so 305 goes under 3. A text that fits forty characters once trimmed loses its outer
// blanks. One that is still too long is cut with its leading blanks counted, which leaves 38 of
// the 41 characters behind two blanks.
TEST(DatpreisWriter, GroupRecordsOfArticleGroupsAndTheCatalogueTree) {
  struct Case {
    std::string record, expected;
  };
  const std::string text41 = "Installationsmaterial fuer Aufputzmontage";  // 41 characters
  const Case cases[] = {
      {dp::articleGroupRecord("3", " Kabel "), "S;;3;Kabel;;;\r\n"},
      {dp::articleGroupRecord("305 ", "Mantelleitungen"), "S;;3;;305;Mantelleitungen;\r\n"},
      {dp::articleGroupRecord("30", "Leitungen"), "S;;3;;30;Leitungen;\r\n"},
      {dp::treeGroupRecord("01", "Installation"), "S;;01;Installation;;;\r\n"},
      {dp::treeGroupRecord("01.02", "Schalter; Dosen"), "S;;01;;02;Schalter, Dosen;\r\n"},
      {dp::treeGroupRecord("01.02", text41), "S;;01;;02;" + text41.substr(0, 40) + ";\r\n"},
      {dp::treeGroupRecord("01.02", " Größe " + std::string(40, ' ')), "S;;01;;02;Größe;\r\n"},
      {dp::treeGroupRecord("01.02", "  " + text41), "S;;01;;02;  " + text41.substr(0, 38) + ";\r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.record, c.expected);
}

}  // namespace
