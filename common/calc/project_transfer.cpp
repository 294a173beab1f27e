/*
 * Checks the project name and file step by step, then opens the table and appends the lines. The
 * refusals before the opening leave the table untouched; once it is open, each path runs through
 * to the closing at the end. The remark and the position are separate records, each appended,
 * locked, written and unlocked in turn. The outcome depends on the position line alone.
 */
#include "common/calc/project_transfer.h"

#include "common/catalog/work_tables.h"
#include "common/strings/number_text.h"
#include "common/files/record_locks.h"
#include "common/settings/registry.h"
#include "common/tables/table_fields.h"
#include "common/tables/table_objects.h"
#include "common/strings/text.h"
#include "platform/file_lookup.h"

namespace common::calc {
namespace {

// The attributes a protected project file is told with: archive and read-only, as Windows reports them.
constexpr int kProtectedAttributes = 33;

// Appends a record and locks it; false when either failed (the locks are then released).
bool appendLocked(Prompter& owner, Context& context, dbf::Table& table) {
  return ADD_REC(owner, context.waiter(), &table) && LOCK(owner, context.waiter(), &table, "R");
}

// The writes are chained, so the first refused value skips the rest and the caller must remove the
// partly filled record. Without an open catalogue the line gets a blank number and info text and
// record number 0.
bool writePositionLine(const Context& context, dbf::Table& table, const ProjectLine& line) {
  const dbf::Table* catalogue = SERVER_OK(context.tables.H_Server) ? context.tables.H_Server.get() : nullptr;
  const std::string number = catalogue ? fieldText(*catalogue, "LPOSNR") : "";
  const std::string info = catalogue ? fieldText(*catalogue, "INFO") : "";
  const double recno = catalogue && !catalogue->eof() ? catalogue->recno() : 0;
  const double surcharge = val(line.surcharge);
  // EP is the material with its surcharge plus the wage: 15 at 20 percent and a wage of 22.87 give
  // 15 × 1.2 + 22.87 = 40.87.
  bool ok = table.putString("LPOSNR", number).isOk() && table.putString("INFO", info).isOk() &&
            table.putNumber("MENGE", val(line.quantity)).isOk() && table.putNumber("LOHNSTD", val(line.rate)).isOk() &&
            table.putNumber("MATPROZ", surcharge).isOk() &&
            table.putNumber("EP", line.material * (1 + surcharge / 100) + line.wage).isOk() &&
            table.putNumber("AE60", line.minutes).isOk() && table.putNumber("MAT", line.material).isOk() &&
            table.putNumber("RECNO", recno).isOk();
  // Older project tables have no variant marks.
  if (ok && table.fieldIndex("PLOHN") >= 0) ok = table.putString("PLOHN", std::to_string(line.wageVariant)).isOk();
  // A negative index means that the table lacks the field; that is no failure, and the line counts
  // as written without the mark.
  if (ok && table.fieldIndex("PPROZ") >= 0) {
    ok = table.putString("PPROZ", std::to_string(line.surchargeVariant)).isOk();
  }
  return ok;
}

}  // namespace

std::filesystem::path projectTablePath(const Context& context, const std::string& name) {
  return context.folders.data / "Projekt" / (name + ".DBF");
}

TransferOutcome PSHQUEUE(Prompter& owner, Context& context, std::string& projectName, const ProjectLine& line) {
  std::string name = alltrim(projectName);
  if (name.empty()) {
    if (!owner.question("Es ist kein Projektname eingetragen.",
                        "Soll ein Projekt namens OHNENAME automatisch angelegt werden ?\r\n"
                        "NEIN startet den Dialog Projektdruck. Hier kann ein bestehendes Projekt gewählt werden.")) {
      return TransferOutcome::OpenProjectWindow;
    }
    // Also assigned to the caller's string, so the window can show the name that was used.
    projectName = name = kUnnamedProject;
    // Created only when missing, so an existing table of this name gets further lines. Whether the
    // creation worked is found out by the existence check below.
    if (!platform::fileExists(projectTablePath(context, name))) catalog::CREATEDRUCK(owner, context, name);
  }
  // The name goes into a path: it must stay a file name inside the project folder.
  if (!catalog::isValidProjectName(name)) {
    owner.information("Projektdatei", catalog::projectNameRefusal(name));
    return TransferOutcome::Refused;
  }
  // Set after the name rule, so a refused name is never remembered, but before the file checks, so
  // a project whose file is missing or protected still becomes the current one.
  context.settings.Projekt = name;
  SAVEREG_EINZELWERT(context, "HKCU", "", "Projekt", name);

  const std::filesystem::path file = projectTablePath(context, name);
  if (!platform::fileExists(file)) {
    owner.information("Projektdatei",
                      "eine Projekt-Datei mit dem Namen\r\n" + file.string() +
                          "\r\nkonnte nicht gefunden werden !\r\n"
                          "Wechseln Sie in die Projektbearbeitung, wählen Sie ein vorhandenes Projekt oder legen "
                          "Sie ein neues Projekt an.");
    return TransferOutcome::Refused;
  }
  if (!platform::fileWritable(file)) {
    // The number in the caption is the fixed constant, not the attributes read from this file.
    owner.information("verborgene/geschützte Projekt-Datei " + std::to_string(kProtectedAttributes),
                      "Es können keine Sätze zugefügt werden !");
    return TransferOutcome::Refused;
  }

  // A reference to the shared slot: opening and closing act on context.tables.D_Server itself, not
  // on a local copy.
  TableObject& project = context.tables.D_Server;
  project = OPEN_SERVER(owner, context, file);
  if (!SERVER_OK(project)) return TransferOutcome::NotOpened;
  dbf::Table& table = *project;

  const std::string remark = alltrim(line.remark);
  if (!remark.empty() && appendLocked(owner, context, table)) {
    // The remark takes the field that holds the position number in a position line. If it cannot
    // be appended or stored, the position line is still tried.
    table.putString("LPOSNR", remark);
    table.unlock();
  }
  // Stays Failed unless the whole line was written, so a failed append, a refused lock and a
  // refused value all reach the same message below.
  TransferOutcome outcome = TransferOutcome::Failed;
  if (appendLocked(owner, context, table)) {
    if (writePositionLine(context, table, line)) {
      outcome = TransferOutcome::Written;
    } else if (!table.deleteRecord().isOk()) {
      // A value that did not fit its field, and the half-written line could not be taken back.
      owner.error("Projektdaten", "Die unvollständige Zeile " + std::to_string(table.recno()) +
                                      " konnte nicht gelöscht werden !\r\nBitte prüfen Sie das Projekt " + name +
                                      ".");
    }
    // Released only after the deletion, so a partly written line is taken back while its record is
    // still locked.
    table.unlock();
  }
  if (outcome == TransferOutcome::Failed) {
    owner.information("Projektdaten", "Daten konnten nicht gespeichert werden !");
  }
  CLOSE_SERVER(owner, project);
  return outcome;
}

}  // namespace common::calc
