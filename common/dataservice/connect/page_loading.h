// Loading one page of the converter window's file list: making a row (and supplier) current (DATEISELECT),
// finding the page file the downloader left, checking its head (STATUSPRUEFDOWNLOAD), handing it to the
// page reader and logging one line for it (LOADDATA). The window hands in what it shows and does through a
// PageLoadDesk. GUI thread only.
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>

#include "common/context.h"
#include "common/dataservice/connect/download_lists.h"
#include "common/prompter.h"

namespace common::dataservice {

// The window's state of page loading.
struct PageLoadState {
  std::size_t row = 0;       // _NZU: the current file-list row, 1-based
  std::size_t supplier = 0;  // _NGH: the current supplier-list row, 0 for no supplier page
  bool status = false;       // _LSTATUS: the page head reports a successful status
  long long total = 0;       // _NTOTAL: the objects the head announces
  std::string stream;        // _CSTREAM: the first 5000 characters of the page file
  bool countDate = false;    // _LDATUM: cleared when a row is made current
  bool turn = false;         // _LTURN: a page is being read
  bool cutShort = false;     // readPage found the page ended before the objects its head announced
  long long objects = 0;     // the objects readPage found then
};

// What the window shows and does for a page load; every member may be empty.
struct PageLoadDesk {
  std::function<void(bool enabled)> setButtons;              // BUTTONSET
  std::function<void(const std::string& text)> showStatus;   // the status line, text field 131
  std::function<void(std::size_t row)> selectRow;            // the file list view's item, scrolled into view
  std::function<void()> pumpEvents;
  std::function<void()> beep;                                // after the bill-of-material order is built
  std::function<std::chrono::system_clock::time_point()> now;  // empty: the system clock
  // The page reader with the run's options and writers (JSON2ARRAYS_3); the row and supplier are the state's.
  // It sets the state's cutShort and objects for a page that ended early.
  std::function<void(const std::filesystem::path& page)> readPage;
};

// DATEISELECT: clears the status, the cancel flag and the count-date flag, makes row and supplier current
// and selects the row in the view.
void DATEISELECT(Context& context, PageLoadState& state, const PageLoadDesk& desk, std::size_t row,
                 std::size_t supplier = 0);

// The page file of a file-list entry: downloadFolder + DATEI + ("_" + GHFILTER of the supplier's name, for
// a control code beginning "GV") + "_JSON.TXT". Found on disk without regard to case.
std::filesystem::path pageFileName(const std::filesystem::path& downloadFolder, const FileListEntry& entry,
                                   const SupplierListEntry* supplier);

// STATUSPRUEFDOWNLOAD: sets state.status and state.total from the head of state.stream (its start up to the
// first "}," without line ends, in upper case, trimmed). A head shorter than 100 characters or without
// "STATUS" clears the status and leaves the total. A true status announcing 0 objects is told in the box
// "Fehler" ("Die Ausgabe des Servers ist 0 Datensätze !" ...).
void STATUSPRUEFDOWNLOAD(Prompter& owner, PageLoadState& state);

// LOADDATA: reads the page of the current row (and supplier) of lists. A missing page file: the box
// "Die Download-Datei " ... "Starten Sie QOR_Autoload erneut.", the cancel flag set, false. Otherwise the
// page is read when its head reports a true status and objects, one line "Lese Datei " ... goes to logFile
// (ending ", unvollständig, die Datei endet nach " n " Objekten" for a page cut short),
// after the bill-of-material page the material table (M_Server) is ordered by a new index INMANUM on NUMMER,
// and after one second's wait (context.waiter()) the buttons are enabled again; true. A row whose control
// code begins "GV", current without a supplier, is not read (true, nothing logged).
bool LOADDATA(Prompter& owner, Context& context, const ConverterLists& lists, PageLoadState& state,
              const PageLoadDesk& desk, const std::filesystem::path& logFile);

}  // namespace common::dataservice
