// PSHPRUEFSTKL: the bill-of-material check. Every line of MATERIAL.DBF is looked up as the bill-of-material
// engine (common/calc/bill_of_material.h) looks it up, and every missing link becomes one line of the log
// Protokoll_Stueckliste.txt. Nothing is corrected. GUI thread only.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "common/context.h"
#include "common/prompter.h"
#include "dbf/table.h"

namespace common::dataservice {

// The tables the check reads; each needs the index files of the engine's orders open: MATERIAL.DBF INMAT,
// REFERENZ.DBF INREF, ELDANORM.DBF INEAN, INHSN and INGHN, BAUZEIT.DBF INBAU, Z_DATEN.DBF INROH. The check
// sets these orders and gives every table its controlling order back at the end; record pointers move.
struct BillCheckTables {
  dbf::Table* lines = nullptr;            // MATERIAL.DBF
  dbf::Table* references = nullptr;       // REFERENZ.DBF
  dbf::Table* articles = nullptr;         // ELDANORM.DBF
  dbf::Table* constructionTimes = nullptr;  // BAUZEIT.DBF
  dbf::Table* rawMaterialData = nullptr;  // Z_DATEN.DBF
};

struct BillCheckOptions {
  std::string wholesaler = "DXL ";  // whose articles the lines of kind "1" and the references are sought for
  bool correct = false;             // the box "Stücklisten Fehler korrigieren"
};

// The name of the log in the download folder.
inline constexpr const char* kBillCheckLog = "Protokoll_Stueckliste.txt";

// Checks every line not deleted, in the order INMAT, and writes the log anew (Windows-1252, CR LF):
// per missing link "Position " + LPOSNR + " Zeile " + n + ": " + finding + " > " + key, n counting the
// position's lines from 1. Findings: "keine Referenz" (a line of kind "2" without reference row; key NUMMER
// and KATALOG), "kein Artikel" (kind "1": the wholesaler's article of that GTIN; kind "2": the article the
// reference names; key supplier + number), "keine Bauzeit" (key NUMMER and KATALOG) and "kein Rohstoffsatz"
// (an article with RKZ "1"; key GH_KZ, KP_Z and KP_NR). With correct the log first says
// "Korrekturen werden nicht ausgeführt.". It ends with "Stücklistenprüfung beendet: " + count + " Fehler.".
// The count of findings; nothing after the error box of a table without one of the orders or a log that
// was not written.
std::optional<long> PSHPRUEFSTKL(Prompter& owner, const BillCheckTables& tables, const std::filesystem::path& log,
                                 const BillCheckOptions& options = {});

// The separate mode: the check on the five tables of the data folder, opened shared and read-only with the
// index files of their orders and closed again; the log in the download folder. Nothing after the box of a
// table or index file that does not open.
std::optional<long> checkBillOfMaterialSeparately(Prompter& owner, const Context& context,
                                                  const BillCheckOptions& options = {});

// The import run's form, on the five tables it has filled, closed and left without index files: each is
// opened exclusively, each index file of its orders that is missing is built (standard key) and erased again
// after the check, so the data folder keeps the index files it had. Nothing after the box of a table that
// does not open or an index that cannot be built.
std::optional<long> checkImportedBillOfMaterial(Prompter& owner, const Context& context,
                                                const BillCheckOptions& options = {});

}  // namespace common::dataservice
