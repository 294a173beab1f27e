// Records of ZVEHNORM 2000 files as text lines (UTF-8, CR LF included): the header record "V" of the
// positions and reference files, the raw-material quotation record "N", and the records of the positions
// (writePosition) and of the reference file (writeReferences), records in and bytes out through a
// LineOutput. GUI thread only: text records may show the record builder's boxes.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/context.h"
#include "common/domain/raw_materials.h"
#include "common/norm/norm2000_output.h"
#include "common/norm/norm_header.h"

namespace common::norm::zvehnorm2000 {

// Fields joined by ";", trailing blanks and then trailing ";" removed, CR LF added.
std::string joinedRecord(const std::vector<std::string>& fields);

// The header record: version ("2000A", "2000C", "2000D"), the creation date as YYYYMMDD, the record kinds
// padded or cut to 10, the fixed catalogue fields, the issue year and entries 1, 7 to 13, 15, 16, 14.
std::string headerRecord(const NormHeader& header, std::string_view version, std::string_view recordKinds);

// "N;" + the raw material's number as two digits + ";" + its quotation text.
std::string quotationRecord(int rawMaterial, std::string_view quotation);

// The creation date DDMMYYYY as YYYYMMDD.
std::string yearFirstDate(std::string_view creationDate);

// A text as a field of a line the writers build themselves: every ";" made ",", so that it cannot split
// the line.
std::string fieldText(std::string_view text);

// A raw-material slot of a position as stored: ROHARTn, ROHGEWn, ROHKORRn.
struct RawSlot {
  std::string kind, weight, correction;
};

// A bill row of the position (MATFIND.DBF): GH_KZ, M2 reference number, M3 link kind, M4 link number,
// M7 quantity, M9 minutes and M11 industrial minutes per unit; M8 the line's price and M10 its minutes (the
// DATANORM 4 writer sums them).
struct BillRow {
  std::string supplier, reference, linkKind, linkNumber;
  double quantity = 0, minutes = 0, industrialMinutes = 0;
  double linePrice = 0, lineMinutes = 0;
};

// One catalogue position as the positions file carries it (QOR.DBF fields as stored).
struct Position {
  std::string number, iln, running, unit, wageGroup;  // LPOSNR, ILN, LFDNR, MEH, LOHNGR
  double minutes = 0, material = 0, base = 0;        // AE, MAT, GRUND
  std::array<RawSlot, 4> slots;
  std::string info, shortText, longText;  // INFO, KNOTIZ, PNOTIZ
  std::string preText;                    // VORTEXTSUCHE's result
  std::vector<BillRow> bill;
};

// How the reference records link and time an article.
struct LinkOptions {
  bool industrialMinutes = false;  // "Bauzeit 1Std.= 60 / markiert = 100 Minuten"
  bool supplierLinks = false;      // "Verknüpfungen über GTIN-EAN/ markiert = VUZE/GH"
  bool qorPrefix = false;          // "Präfix QOR vor DXL-Nr."
  std::string supplier;            // the chosen supplier code, four characters
};

struct PositionOptions {
  LinkOptions links;
  bool bill = false;         // "mit Stückliste"
  bool runningText = false;  // "Langtext als Fließtext (nur RIRE2000)"
  bool noRepeats = false;    // "keine Wiederholtexte (nur RIRE2000)"
  bool hints = false;        // "Hinweise in Leistungstexten übernehmen"
  bool versionC = false;     // "2000 C": raw-material records with the correction
  bool versionD = false;     // "2000 D": as "2000 C", and the position record with the wage group
  std::string outline = "224";  // widths of chapter, group and rest of the position numbers
  std::array<RawMaterialBasis, 4> quotations;  // rows of ROHSTOFF.DBF
  std::filesystem::path log;  // the run's log, for the record builder's findings
};

// What one position leaves for the next of the run: its number, the pre-text written in full, and the
// record kinds written (each letter once, for the header's kinds field).
struct PositionRun {
  std::string lastNumber = "000000";
  std::string lastPreText;
  std::string recordKinds;
};

// The name of the chapter or group entry of GRUPPEN.DBF found by the key (the first characters of the
// position number; a chapter's padded with blanks); nullopt when there is none.
using GroupNames = std::function<std::optional<std::string>(const std::string& key)>;

// The records of one position: I, P, Z (per slot of a known raw material), S (information, chapter and
// group names with the first position of each), T (short text, pre-text, long text), and with the bill M
// and C per bill row. Text records pass the record builder on owner. False as soon as out refuses a line.
bool writePosition(Context& owner, const Position& position, const PositionOptions& options, PositionRun& run,
                   const GroupNames& names, LineOutput& out);

// A row of the run's article pool VERGLEICH.DBF: GH_KZ, NUM, SCHALT, ARTNUM, AE60, AE100.
struct PoolRow {
  std::string supplier, reference, linkKind, linkNumber;
  double minutes = 0, industrialMinutes = 0;
};

// The reference file's records: one C per pool row. False as soon as out refuses a line.
bool writeReferences(const std::vector<PoolRow>& pool, const LinkOptions& options, LineOutput& out);

// The raw-material kind code of a symbol ("CU" 01, "AL" 02, "PB" 03, "AG" 04, "MS" and "XX" 05, "AU" 06,
// "PT" 07); "" for any other.
std::string rawMaterialCode(std::string_view symbol);

}  // namespace common::norm::zvehnorm2000
