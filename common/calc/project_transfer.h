// Appending a calculated position to the table of the current project (the transfer "in Projekt
// speichern" of the own calculation): an optional remark line and the position line, read from the current
// catalogue record (H_Server) and the calculation. The project table is data folder + "Projekt/" + name +
// ".DBF"; it is opened shared into D_Server for the transfer only, each new record is locked before it is
// written, and D_Server is left closed. Messages go to the owner. GUI thread; other programs may hold the
// table (the lock and append retries wait for them).
#pragma once

#include <filesystem>
#include <string>

#include "common/context.h"
#include "common/prompter.h"

namespace common::calc {

// The calculation as the window holds it.
struct ProjectLine {
  std::string remark;     // "Bemerkung": when not blank, a line of its own before the position
  std::string quantity;   // the quantity as typed
  std::string rate;       // the hourly rate as typed
  std::string surcharge;  // the surcharge percent as typed
  double material = 0;    // _NMAT
  double wage = 0;        // _NLOHN
  double minutes = 0;     // decimal minutes
  int wageVariant = 1;    // 1, 2, or 0 for the user's own rate
  int surchargeVariant = 1;
};

enum class TransferOutcome {
  OpenProjectWindow,  // no project name and the user chose the project window: nothing written
  Refused,            // a box said why (protected or missing project file, a name that is no file name)
  NotOpened,          // the table did not open (the opening told the user)
  Failed,             // the position line was not written ("Daten konnten nicht gespeichert werden !")
  Written,            // the position line is in the table
};

// The name of a project without one.
inline constexpr const char* kUnnamedProject = "OHNENAME";

// The project table of name in the context's data folder.
std::filesystem::path projectTablePath(const Context& context, const std::string& name);

// PSHQUEUE. projectName: the shown project name, trimmed here; an empty name is asked about and may become
// "OHNENAME" (its table created when missing). The setting Projekt follows the name used and is stored.
// A project file that this process may not write is refused before anything is written; so is a name
// that the project-name rule refuses (common/catalog/work_tables.h). A position line that is refused
// half-way is deleted again; when even that fails, the error box "Projektdaten" names its record. The remark is cleared by the caller after
// Failed and Written: the transfer reached the table.
TransferOutcome PSHQUEUE(Prompter& owner, Context& context, std::string& projectName, const ProjectLine& line);

}  // namespace common::calc
