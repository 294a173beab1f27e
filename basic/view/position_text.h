// The text of the basic edition's position pane (MLE1): number, short text, pre-text and position text,
// then the evaluated bill of material with its sums or the book values, the raw-material lines and, with
// the calculation on, the price without VAT. Lines end in CR LF. Pure functions; any thread.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/domain/raw_materials.h"
#include "common/domain/wage_parameters.h"

namespace basic {

// One raw-material slot of the catalogue record (ROHARTn, ROHGEWn, ROHKORRn as stored).
struct BookRawSlot {
  std::string kind;
  std::string weight;
  std::string correction;
};

// The catalogue record as the pane reads it.
struct ShownPosition {
  std::string lposnr;
  std::string knotiz;
  std::string pnotiz;
  std::string lohngr;
  std::string preText;  // VORTEXTSUCHE with hint markup made "HINWEIS: "
  std::array<BookRawSlot, 4> rawSlots;
  double ae = 0;   // book minutes
  double mat = 0;  // book material
};

// One raw-material slot of a bill row (EL_ROHARTn, EL_ROHGEWn per unit, EL_BASISn as stored).
struct BillRawSlot {
  std::string kind;
  std::string weight;
  std::string basis;
};

// One row of P_TEMP.DBF as the pane and the bill-of-material CSV read it.
struct BillRow {
  std::string cSchalter;
  std::string cGh;
  std::string cArtNum;
  std::string cAltNum;
  double menge = 0;
  std::string elBez;
  std::string elTyp;
  double elPreis = 0;   // price of the quantity
  double elPreisM = 0;  // price per price unit
  double eAe60 = 0;     // minutes per unit
  double eAe60s = 0;    // minutes of the quantity
  double suzuschlag = 0;
  std::array<BillRawSlot, 4> rawSlots;
};

// The option boxes and the markup flag of the window.
struct PaneOptions {
  bool merge = false;        // CHK1: pre-text and position text on one line
  bool shortText = false;    // CHK2
  bool bill = false;         // CHK3 ticked and the bill evaluated into the temporary table
  bool alternative = false;  // CHK4: alternative article numbers
  bool tags = false;         // _LTAGS, handed to DELTAGS for the position text
};

// The values of the parameter dialog and the global settings the pane uses.
struct PaneSettings {
  std::string lohn;   // wage per hour, text with decimal comma
  std::string matZu;  // material surcharge percent
  bool kalk = false;
  std::string startGHKZ = "DXL ";
  int decimals = 2;
  std::string currency = "EUR";
  bool rohBezug = true;  // raw-material surcharge on the quotation plus 1 %
  common::RawMaterials rawMaterials;
};

struct PaneText {
  std::string text;
  std::optional<common::WageParameterRow> wageRow;  // _ALOHNMONT: the wage row of the position
};

// The whole pane. bill holds the rows of the temporary table in record order and is read only with
// options.bill. With a wage row for the position (HOLELOHNMONTGRP on the trimmed number and the wage
// group) its LOHN1 and MATZU1 are the wage and surcharge, else the settings' values.
PaneText positionPaneText(const ShownPosition& position, const PaneOptions& options,
                          const std::vector<common::WageParameterRow>& wageRows, const PaneSettings& settings,
                          const std::vector<BillRow>& bill);

// The article number of a bill row as the pane and the CSV show it, padded or cut to 18 characters:
// C_GH in front when it differs from the chosen supplier, then for a GTIN reference (C_SCHALTER "1")
// C_ART_NUM with the alternative numbers on and C_ALT_NUM without, for any other kind the other way round.
std::string billArticleNumber(const BillRow& row, std::string_view startGHKZ, bool alternative);

// The 1-based character position of the first occurrence of term in text, compared in upper case
// without the case flag; 0 when there is none or the term is empty.
std::size_t searchMark(std::string_view text, std::string_view term, bool caseSensitive);

}  // namespace basic
