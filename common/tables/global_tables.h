// The process-wide table objects that windows share, and the table settings of the run. One instance lives
// in the Context; every variable holds an open table object, a closed one, or nothing. The windows open them
// through OPEN_SERVER (common/tables/table_objects.h) and DATABASECLOSE empties all but D_Server.
// GUI thread only.
#pragma once

#include <filesystem>
#include <memory>

#include "dbf/driver.h"
#include "dbf/table.h"

namespace common {

// One table object: nothing, or a table that is open or was closed.
using TableObject = std::unique_ptr<dbf::Table>;

struct GlobalTables {
  TableObject A_Server;   // ELDANORM.DBF (articles)
  TableObject C_Server;   // REFERENZ.DBF
  TableObject D_Server;   // the open project table
  TableObject E_Server;   // BAUZEIT.DBF
  TableObject G_Server;   // GRUPPEN.DBF
  TableObject H_Server;   // QOR.DBF (catalogue positions)
  TableObject I_Server;   // the table of a maintenance run (HERSTEAN.DBF, GHKZ.DBF)
  TableObject M_Server;   // MATERIAL.DBF
  TableObject N_Server;   // ROHSTOFF.DBF
  TableObject P_Server;   // P_TEMP.DBF (temporary bill of material)
  TableObject S_Server;   // S_TEMP.DBF (search result)
  TableObject V_Server;   // VORLAUF.DBF
  TableObject VT_Server;  // VORTEXT.DBF
  TableObject X_Server;   // ARTGRUP.DBF
  TableObject Z_Server;   // Z_DATEN.DBF

  // The driver OPEN_SERVER uses when the caller names none; the start-up sets it.
  dbf::Driver defaultDriver = dbf::Driver::Cdx;
  // The folder the take-over dialog of DAT_APPEND starts in: empty at start, then the data folder, then the
  // folder of the last file chosen there.
  std::filesystem::path lastAppendFolder;
};

}  // namespace common
