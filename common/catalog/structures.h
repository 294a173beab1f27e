// The built-in structure of every table the system creates. A structure is the table's field list in file
// order; the order is part of the format. The start-up check, the reorganisation, the structure viewer and
// the creators all read these functions, so a change here changes the tables of every data folder.
//
// Every function returns a new list on each call; a caller may change what it got. Pure, thread-safe.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "dbf/field.h"

namespace common::catalog {

// Catalogue tables of the data folder.
dbf::Structure DBSTRUC_VORLAUF();
dbf::Structure DBSTRUC_QOR();
dbf::Structure DBSTRUC_VORTEXT();
dbf::Structure DBSTRUC_MATERIAL();
dbf::Structure DBSTRUC_BAUZEIT();
dbf::Structure DBSTRUC_REFERENZ();
dbf::Structure DBSTRUC_ROHSTOFF();
dbf::Structure DBSTRUC_GRUPPEN();
dbf::Structure DBSTRUC_ARTGRUP();  // the same fields as GRUPPEN
dbf::Structure DBSTRUC_ELDANORM();
dbf::Structure DBSTRUC_Z_DATEN();
dbf::Structure DBSTRUC_HERSTEAN();

// Master and parameter tables of the data folder.
dbf::Structure DBSTRUC_GHKZ();
dbf::Structure DBSTRUC_VEINTRAG();
dbf::Structure DBSTRUC_DDS();
dbf::Structure DBSTRUC_LOHNMONT();
dbf::Structure DBSTRUC_LOHNSTD();
dbf::Structure DBSTRUC_HISTORY();
dbf::Structure DBSTRUC_METNOT();

// Set-up tables of the data service, in the data folder's "Struktur" subfolder.
dbf::Structure DBSTRUC_ZUGRIFF();
dbf::Structure DBSTRUC_GHNAME();
dbf::Structure DBSTRUC_ZUPARAM();

// Work, search and project tables. The money fields of P_TEMP (EL_PREIS, EL_PREIS_A, EL_PREIS_M,
// SUZUSCHLAG) take the decimals setting current when the table is created. The record-number fields of
// the temporary tables are N 10, wide enough for any record number of the tables they point into.
dbf::Structure pTempStructure(int moneyDecimals);
dbf::Structure sTempStructure();
dbf::Structure projectStructure();     // one table per project in the data folder's "Projekt" subfolder
dbf::Structure vergleichStructure();   // VERGLEICH.DBF in the temp folder
// The converter's work tables in the temp folder: its article pool VERGLEICH.DBF (other fields than the main
// program's comparison table of that name) and MATFIND.DBF, whose M8 and M10 take the decimals setting.
dbf::Structure DBSTRUC_VERGLEICH();
dbf::Structure DBSTRUC_MATFIND(int moneyDecimals);
dbf::Structure fieldMapStructure();    // STRUK_L.DBF / STRUK_K.DBF and their sorted copies STRUK_L1 / STRUK_K1

// The tables the structure comparison knows, by exact upper-case name, in the order it looks them up:
// VORLAUF, QOR, VORTEXT, MATERIAL, BAUZEIT, REFERENZ, ROHSTOFF, GRUPPEN, ARTGRUP, ELDANORM, Z_DATEN,
// HERSTEAN, GHKZ, VEINTRAG, DDS, LOHNMONT, ZUGRIFF, GHNAME, ZUPARAM, METNOT.
const std::vector<std::string_view>& comparedTableNames();

// The structure of a table of that list; nothing for any other name (LOHNSTD and HISTORY included).
std::optional<dbf::Structure> comparedStructure(std::string_view name);

}  // namespace common::catalog
