// The tables of the entry windows: the catalogue and pre-text tables they look positions up in (opened
// when no other window has them open, and kept), and the quick entry's project tables, each opened by
// name for one count, save or run, created and deleted from its list. GUI thread; other programs may
// hold the files (the opening tells the user when one does not open).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "common/context.h"
#include "common/prompter.h"

namespace common::project {

enum class EntryTables {
  Open,       // H_Server open on INPOS (and VT_Server when VORTEXT.DBF exists)
  NotOpened,  // the catalogue did not open (the opening told the user)
  Empty,      // the catalogue has no position: box "Daten", catalogue closed
};

// Opens what is closed: QOR.DBF into H_Server with order INPOS (the setting Katalog then takes the
// KATALOG of its first record; an open catalogue gets INPOS controlling again, its record pointer kept), and VORTEXT.DBF into VT_Server with order INVOR, which switches the
// pre-texts on when it holds a record and the setting QORVText is not "TRUE".
EntryTables openEntryTables(Prompter& owner, Context& context);

// The quick entry's box when the project folder holds no project table.
inline constexpr const char* kNoProjectsText =
    "Es sind bisher keine Projekte angelegt.\r\n"
    "Bitte legen Sie zunächst im Fenster Projektdruck des QOR-Viewers ein neues erstes Projekt an.";

// The project table of name opened shared (or exclusive); nothing after the opening's box, and for a name
// the project-name rule refuses (common/catalog/work_tables.h), which gives the box "Projektdatei".
TableObject openEntryProject(Prompter& owner, const Context& context, const std::string& name, bool shared = true);

// The number of rows of the project table of name (opened shared or exclusive and closed again); nothing when
// it does not open.
std::optional<std::uint32_t> projectRowCount(Prompter& owner, const Context& context, const std::string& name,
                                             bool shared = true);

// Creates the empty project table of the typed name unless a table of that name exists. A name the rule of
// project names refuses is told in the box of checkedProjectName and nothing is created: the name waits
// in the caller's field for a correction.
struct NewProject {
  bool plain = false;    // the name is not empty and passed the rule
  bool created = false;  // a table was created
  std::string name;      // the name trimmed
};
NewProject createEntryProject(Prompter& owner, const Context& context, const std::string& typed);

// Asks "Anfrage LÖSCHEN <name>" and, on Yes, erases the project table of name, then says "Die Datei
// wurde gelöscht ! " or "Die Datei konnte nicht gelöscht werden !" (box "Hinweis"); a table this process
// may not write is not erased.
enum class Deletion { Kept, Erased, Failed };
Deletion deleteEntryProject(Prompter& owner, const Context& context, const std::string& name);

}  // namespace common::project
