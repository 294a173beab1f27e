// What the data-service lists and counters do alike with the small tables of the structure folder
// (ZUGRIFF.DBF, GHNAME.DBF, ZUPARAM.DBF): open one exclusively, write text fields with a clear failure, fill
// ZUGRIFF.DBF from its template, sum the counters. GUI thread only.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "common/context.h"
#include "common/prompter.h"
#include "common/tables/global_tables.h"
#include "dbf/table.h"

namespace common::dataservice {

// Structure folder + name, opened exclusively with the default driver; nothing after OPEN_SERVER's box.
TableObject openServiceTable(Prompter& owner, const Context& context, std::string_view name);

// Writes each {field, text} into the current record. False after the box "Fehler" / "Datei " + path CR LF
// "konnte nicht geschrieben werden !" at the first field that takes no text.
using FieldTexts = std::initializer_list<std::pair<std::string_view, std::string_view>>;
bool putTexts(Prompter& owner, dbf::Table& table, FieldTexts fields);

// The box of a write that failed on table ("Fehler" / "Datei " + path CR LF "konnte nicht geschrieben
// werden !"); always false.
bool tellWriteFailure(Prompter& owner, const dbf::Table& table);

// The same for a logical field.
bool putLogical(Prompter& owner, dbf::Table& table, std::string_view field, bool value);

// Appends every record of the structure folder's ZUPARAM.DBF to zugriff (fields by name). False after a box
// when ZUPARAM.DBF does not open or a record cannot be appended.
bool fillFromTemplate(Prompter& owner, const Context& context, dbf::Table& zugriff);

// The numeric value of a counter text (xBase Val: a text without a number counts as 0).
double counterValue(const dbf::Table& table, std::string_view field);

// A counter sum as the lists show it: the whole number, "" unless it is above 0.
std::string sumText(double sum);

}  // namespace common::dataservice
