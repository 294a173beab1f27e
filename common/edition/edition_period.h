// The start-up steps that derive the edition's values from the data folder: ZEITRAUM reads the edition period
// from the folder's name, PRUEFLOHNZEITRAUM makes sure the wage table LOHNSTD.DBF has a record for that
// period, KAPITELSTRING lists the chapters of the catalogue and learns its position-number scheme.
// They set the context's edition values; all run on the GUI thread at start-up.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/catalog/creation_settings.h"
#include "common/context.h"
#include "common/prompter.h"
#include "common/programs/shell_requests.h"

namespace common {

// The periods a data folder may carry in the calendar year: the edition that ends in it and the one that
// begins in it ("2526" and "2627" in 2026).
struct AcceptedPeriods {
  std::string from;
  std::string to;
};
AcceptedPeriods acceptedPeriods(int year);

// The (up to) four characters after the last "DATEN_" of text, in any case ("/x/Daten_1920/DATEN_2627/" gives
// "2627", "/x/Daten_24" gives "24"); empty when text has none.
std::string datenPeriod(std::string_view text);

// The edition period a data folder's name carries: the (up to) four characters after the last "DATEN_" of
// the folder's own name, in any case ("/x/DATEN_2627/" gives "2627"); empty when the name has none.
std::string folderPeriod(const std::filesystem::path& dataFolder);

// The forms of ZEITRAUM: the viewer's, and the converter's, which finds the period after a "Daten_" written
// exactly so and tells its problems in other words.
enum class PeriodCheck { Viewer, Converter };

// ZEITRAUM: DATEN_ZEITRAUM := the four characters after the last "DATEN_" (any case) in the name of the
// data folder; true when its value lies in the accepted periods of now's calendar year (local time). A folder
// name without "DATEN_" shows a notice with an example and leaves DATEN_ZEITRAUM as it was; an outdated
// period shows that the data are outdated; both give false. A data folder of a single name part (no
// separator) empties DATEN_ZEITRAUM and gives false silently.
// The converter's form: a name without "DATEN_" (any case) is told under "Problem" with the data path; the
// period follows the last "Daten_" in exactly that case, and a name without one (such as "DATEN_2425")
// empties DATEN_ZEITRAUM and gives false silently; a period outside the accepted ones is told under
// "Problem" with the data path and the period.
bool ZEITRAUM(Prompter& owner, Context& context, std::chrono::system_clock::time_point now,
              PeriodCheck check = PeriodCheck::Viewer);

// PRUEFLOHNZEITRAUM: the 11 field values (as stored text, in field order) of the LOHNSTD.DBF record whose
// ZEIT is DATEN_ZEITRAUM. Nothing for a period below 1920 (also an empty one): the table is not touched.
// A missing table is created. When the period has no record, the last record's values are appended for it
// and the user is asked to correct them; when the table is empty or the append was given up, a notice says
// so, the shell opens the table in the raw-table editor, and the result is empty. A table that does not open
// gives nothing (OPEN_SERVER has told why). The table is opened shared; the new record is filled under the
// file lock. The table is closed on return.
// Without addMissingPeriod (the settings program's form) it only looks up: a period below 1920, a missing
// table and a period without record each give nothing after "erhöhte Lohnwerte für Zeitraum <period> nicht
// gefunden"; nothing is created, added or opened.
std::vector<std::string> PRUEFLOHNZEITRAUM(Prompter& owner, Context& context, const catalog::CreationSettings& settings,
                                           ShellRequests& shell, bool addMissingPeriod = true);

// KAPITELSTRING: the chapters of QOR.DBF (the first two digits of the position numbers), two digits and ","
// each, ascending. Sets POSNR_SCHEMA (ORDNUNGSZAHL of the first record's trimmed LPOSNR) and POSNR_LAENGE
// (its length). The catalogue is opened shared into H_Server and closed there again; the chapters are found
// by seeks on INPOS, or by reading every record when INPOS is missing. Empty when the catalogue does not
// open (schema and length then stay) or holds no position.
std::string KAPITELSTRING(Prompter& owner, Context& context);

}  // namespace common
