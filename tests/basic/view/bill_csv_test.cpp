/*
 * Checks the complete CSV text of a bill: heading, one line per row, and an empty line at the end.
 */
#include "basic/view/bill_csv.h"

#include <gtest/gtest.h>

namespace {

TEST(BillCsv, HeaderLinesAndTheClosingEmptyLine) {
  basic::BillRow own;
  own.cSchalter = "3";
  own.cGh = "DXL ";
  own.cArtNum = "N-1            ";
  own.menge = 1;
  own.elBez = " Steckdose ";
  own.elTyp = "UP";
  own.elPreisM = 12.5;
  own.elPreis = 12.5;
  own.eAe60 = 6.5;
  own.eAe60s = 6.5;
  basic::BillRow other = own;
  // A supplier other than the "DXL " passed in is put before the article number.
  other.cGh = "GH1 ";
  other.menge = 12.25;
  other.elBez = "Dose; tief";
  other.elPreis = 153.13;
  other.eAe60s = 79.63;
  EXPECT_EQ(basic::billCsvText({own, other}, "DXL ", false),
            "Menge;Art.Nummer;Bezeichnung1;Bezeichnung2;Preis/PEH;Preis/Menge;AE/PEH;AE/Menge\r\n"
            "    1,00;N-1               ;Steckdose;UP;      12,50;      12,50;6,50;6,50\r\n"
            "   12,25;GH1 N-1           ;Dose; tief;UP;      12,50;     153,13;6,50;79,63\r\n"
            "\r\n");
  // Without rows not even the heading is written.
  EXPECT_EQ(basic::billCsvText({}, "DXL ", false), "");
}

}  // namespace
