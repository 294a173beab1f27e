// SCHREIBTOTAL: the counts of a converted data-service page in ZUGRIFF.DBF (and, for a supplier page,
// GHNAME.DBF) of the structure folder, and the refreshed rows of the converter window's file-list view.
// The page reader calls it after each page, and with the row alone at the first object of a page while a
// run refills emptied tables. GUI thread only; both tables are opened exclusively for the call.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "common/context.h"
#include "common/dataservice/connect/download_lists.h"
#include "common/prompter.h"

namespace common::dataservice {

// The counts of one page, as texts; a count not given is not written.
struct PageCounts {
  std::optional<std::string> total;    // the page's "total"; with it TDATE := date
  std::optional<std::string> added;    // objects with status active: NEU
  std::optional<std::string> changed;  // UPD
  std::optional<std::string> deleted;  // DEL
  std::string date;                    // the page file's date and time, dd.mm.yyyy hh:mm:ss
};

// Stores counts for file-list row row (= ZUGRIFF.DBF record row). A page whose control code (the row's
// STEUER_KZ) is "GV" is a supplier page: its counts go to the supplierNumber-th "GV" record of GHNAME.DBF,
// and the ZUGRIFF.DBF record gets the sums of NEU, UPD and DEL over all "GV" suppliers ("" for a sum of 0),
// keeping its TOTAL and TDATE. Other pages write their record; given no count at all, its NEU, UPD, DEL,
// TOTAL and TDATE are emptied. A missing target table is left out. Pending events run between the records
// of the sums and of the refresh, and the cancel flag ends either loop early.
//
// Returns the view rows of every ZUGRIFF.DBF record (fileListViewRow; the eighth with an empty TOTAL) for
// the window to show again, keeping its selected item (none when none was selected). Nothing when
// ZUGRIFF.DBF does not open (OPEN_SERVER has told why) or a record cannot be written (after a box).
std::vector<ViewRow> SCHREIBTOTAL(Prompter& owner, Context& context, const ConverterLists& lists, std::size_t row,
                                  std::size_t supplierNumber = 1, const PageCounts& counts = {});

}  // namespace common::dataservice
