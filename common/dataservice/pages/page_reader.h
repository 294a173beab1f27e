// JSON2ARRAYS_3: reads one data-service page file line by line (layout and line rules in
// common/dataservice/pages/page_format.md), learns the object count from its header, cuts the rest into one text
// per object, parses each (JSON_HEADER) and hands it with its status to the writers of the page's table kind.
// At the end it commits the tables the writers fed and stores the page's counts (SCHREIBTOTAL). Only the
// header text and one object text are in memory at a time.
//
// Progress goes to the context's Progress: start(100), the position every 10 objects and at the last, the
// count read so far as its text. The process-wide cancel flag (set from the window's events, which the
// reader lets run every pumpInterval through lists.pumpEvents) or the progress's cancel ends the page early;
// what was read is still counted and stored. Messages go to owner. GUI thread only.
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/context.h"
#include "common/dataservice/connect/download_lists.h"
#include "common/dataservice/pages/json_object.h"
#include "common/prompter.h"
#include "common/strings/date.h"

namespace common::dataservice {

// The status of the object being converted. All three are false when a handled member followed "status".
struct ObjectStatus {
  bool active = false;   // the value holds "active" (also "inactive")
  bool changed = false;
  bool deleted = false;
  bool operator==(const ObjectStatus&) const = default;
};

// A table writer: takes the object being converted (_ADATA) and its status. Its result is not used.
using ObjectWriter = std::function<void(const ObjectArray& object, const ObjectStatus& status)>;

// The writers of the table kinds, filled by the run that opened the tables; an empty one is left out.
struct PageWriters {
  ObjectWriter DBSCHREIBVORTEXT;        // kind 1
  ObjectWriter DBSCHREIBQOR;            // kind 2
  ObjectWriter DBSCHREIBQORZDATEN;      // kind 3
  ObjectWriter DBSCHREIBGRUPPEN;        // kind 4
  ObjectWriter DBSCHREIBMATERIAL;       // kind 5
  ObjectWriter DBSCHREIBELDANORM;       // kind 6, first
  ObjectWriter DBSCHREIBBAUZEIT;        // kind 6, second
  ObjectWriter DBSCHREIBREFERENZ;       // kind 6 last (not in the article-master run), kind 9
  ObjectWriter DBSCHREIBZDATEN;         // kind 7, first
  ObjectWriter DBSCHREIBELDANORM_PLUS;  // kind 7, second
  ObjectWriter DBSCHREIBARTGRUP;        // kind 8
};

// The writers of table kind (the page's file-list row, 1 to 9) in the order they are called; none for any
// other kind.
std::vector<const ObjectWriter*> writersOf(const PageWriters& writers, std::size_t kind, bool metaStamm);

struct PageReadOptions {
  std::size_t row = 0;            // _NZU: the page's file-list row (ZUGRIFF.DBF record) and table kind
  bool headerOnly = false;        // stop after the first object's keys; nothing written
  bool freshTables = false;       // _LTABELLENEU: the run fills freshly emptied tables
  bool metaStamm = false;         // _LMETASTAMM: the article-master run (no counters, no commit)
  std::size_t supplier = 1;       // for a supplier page: the number of its "GV" supplier (SCHREIBTOTAL)
  bool compareHeader = false;     // CHECKBOX20: check the first object against the version page
  std::function<void(const std::string&)> clipboard;  // for the header check's report
  std::function<void()> enableControls;                // BUTTONSET(TRUE) after a header-only read
  Date today;                                          // empty: the system's date
  std::chrono::milliseconds pumpInterval{50};          // how often pending events run at most
};

struct PageReadResult {
  bool read = false;                 // the page was read to its end (also after a cancel), or its keys taken
  long long total = 0;               // _NTOTAL: the header's "total"
  long long objects = 0;             // the objects read
  bool cutShort = false;             // the file ended before its total's objects (not after a cancel)
  StringList header;                 // _AHEADER after a header-only read: the first object's keys
  ObjectArray data;                  // _ADATA after a header-only read: the first object
  std::vector<ViewRow> rows;         // the refreshed file-list view rows of the last SCHREIBTOTAL, if any
  std::vector<TotalUpdate> totals;   // the TOTAL changes of READLASTREC, in order
};

// The page file's date as the counters store it: its last-write time (UTC), one hour added and one taken
// off again when exactly one of today and that date lies in summer time: "dd.mm.yyyy hh:mm:ss".
std::string pageFileDate(Prompter& owner, const std::filesystem::path& file, const Date& today);

// Reads the page file. False without a message when the file is missing; false after BIN_OPEN's box when it
// does not open; false when the header gives a total of 0 (after JSON_HEADER's box when it lacks one).
// Objects are read while the count read so far does not exceed the total, so object total + 1 is still
// converted. A file that ends, uncancelled, before total objects or inside the last one before its status
// line is cut short: the box "Fehler" / "Die Datei " path CR LF "endet nach " n " von " total " Objekten."
// CR LF "Die Konvertierung ist unvollständig.", and cutShort set (what was read is still committed and
// counted). A commit that fails is told ("Fehler" / "Datei " path CR LF "konnte nicht geschrieben
// werden !") and gives false.
PageReadResult JSON2ARRAYS_3(Prompter& owner, Context& context, ConverterLists& lists,
                             const std::filesystem::path& file, const PageReadOptions& options,
                             const PageWriters& writers);

}  // namespace common::dataservice
