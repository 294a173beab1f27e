// The demo catalogue: a small, complete data folder for trying the programs out and for tests. The viewer
// creates a demo data folder from it; tests build it into a temporary folder.
//
// Content (catalogue "01", GLN "4399901", running number "001", edition year "26"):
//   GRUPPEN   chapters "01" Kabel und Leitungen, "02" Schalter und Steckdosen; groups "01.01", "01.02",
//             "02.01"
//   VORTEXT   the pre-text "01.01.1" of the cable positions and a hint text "01.01.9"
//   QOR       01.01.00010 NYM-J 3x1,5 (short, long and pre-text, book raw material CU)
//             01.01.00020 NYY-J 5x16 (an article with raw material in all four slots)
//             01.02.00010 installation tube, 02.01.00010 switch, 02.01.00020 complete switch circuit
//             (calls 02.01.00010 with a stored call quantity and 01.01.00010 without one, a line calling
//             "0", a deleted line); book values AE and MAT as the bill evaluation gives them, but for
//             01.01.00020, whose book values differ on purpose; wage group 11 in chapter 01, 12 in 02
//   MATERIAL  lines of every kind: "1" article by GTIN, "2" article by reference, "3" raw material or call
//   BAUZEIT   construction times of every article and reference number; the switch's are user-changed
//   REFERENZ  "RIRE" references to the wholesalers GH01 (by wholesaler's number, kind "3") and GH02 (by GTIN
//             kind "1", or wholesaler's number)
//   ELDANORM  every article for DXL, GH01 and GH02 with list, normal and own prices, discount and own
//             discount, price units 1 to 4, texts, links; the cables carry raw material (RKZ "1")
//   Z_DATEN   the cables' raw-material records: CU; CU, AL, PB, AG
//   ROHSTOFF  CU 150, AL 230, AG 500, PB 90
//   GHKZ      DXL, GH01 "Elektro-Großhandel Nord", GH02 "Elektrohandel Süd"
#pragma once

#include "common/context.h"
#include "common/prompter.h"

namespace common::demo {

// Writes the demo catalogue's tables with their index files into the context's data folder (created when
// missing), replacing closed tables of the same names. False after the error box of the first failure.
bool buildDemoCatalogue(Prompter& owner, Context& context);

}  // namespace common::demo
