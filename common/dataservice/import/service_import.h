// The data-service imports of the converter window: the full import PSHQOR, which rebuilds every catalogue
// table of the data folder from the page files the downloader left, and the supplier-only import
// PSHGHIMPORT, which adds the chosen suppliers' articles to the live tables. One run at a time: the run
// flag (ConverterLists::running) is set while a run works, and a run asked for meanwhile does nothing.
//
// A full import keeps a safety copy of what it empties (common/dataservice/import/import_safety_copy.h) and puts
// it back whenever the run ends incomplete (the cancel flag set when the tables are closed, a page that ended
// before its announced objects, or a closing step that writes the tables failed). The window hands in its choices and what it shows through a
// ServiceImportDesk; messages go to owner. GUI thread only.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/context.h"
#include "common/dataservice/connect/download_lists.h"
#include "common/dataservice/connect/page_loading.h"
#include "common/dataservice/update/update_desk.h"
#include "common/prompter.h"
#include "platform/tree_copy.h"

namespace common::dataservice {

// The window's boxes the runs follow.
struct ServiceImportOptions {
  bool chapter99 = false;           // 109 "Kapitel 99 einlesen"
  bool backup = false;              // 110 "QOR-Backup ausführen"
  bool supplierData = false;        // 111 "GH-Daten übernehmen"
  bool billOfMaterialOnly = false;  // 112 "nur Stücklisten-Artikel"
  bool correctBills = false;        // 113 "Stücklisten Fehler korrigieren"
  bool longNumbers = false;         // 114: the mapping table of long position numbers
  bool compareHeader = false;       // 139 "Header mit Datei 'Version'  vergleichen"
  std::string edition;              // the edition value
};

// The supplier choice's results (CONGH_WND).
enum class SupplierChoice { NoneTicked = 0, Chosen = 1, Cancelled = 2 };

// What the window shows and does for a run; every member may be empty.
struct ServiceImportDesk {
  PageLoadDesk page;  // buttons, status line, row, events, beep, clock; readPage is the run's
  // CONGH_WND over the supplier list: sets the suppliers' flags (SupplierListEntry::zugriff).
  std::function<SupplierChoice(std::vector<SupplierListEntry>& suppliers)> chooseSuppliers;
  std::function<void()> untickSupplierBox;                       // box 111
  std::function<void(const std::string&)> showLastChange;        // text field 129
  std::function<void(const std::string&)> showLastConversion;    // text field 128
  std::function<void(int textField, const std::string&)> showCounter;  // 141 references, 142 articles
  std::function<void(const std::vector<ViewRow>&)> showRows;     // the file list view anew
  std::function<void(const std::vector<TotalUpdate>&)> showTotals;
  std::function<void(const std::string&)> wait;                  // the wait box with its text; "" closes it
  std::function<void(const std::filesystem::path&)> openLog;     // CALLEXPLORER
  std::function<std::vector<std::string>()> wageValues;          // PRUEFLOHNZEITRAUM: the period's values
  std::function<void(const std::string&)> clipboard;             // the header check's report
  UpdateDesk* backupDesk = nullptr;                              // BACKUP's notices; no backup without it
  platform::CopyHooks copyHooks;                                 // the safety copy's file copies
};

// The log of the full import and of the supplier-only import, in the download folder.
inline constexpr const char* kImportLog = "Protokoll_QORImport.txt";
inline constexpr const char* kSupplierImportLog = "Protokoll_QOR_GH_Import.txt";

// PSHQOR: the full import, steps and texts as the converter's run gives them, with the safety copy; a
// failed table preparation or mapping load sets the cancel flag, so the run ends with the abort message and
// the copy put back. Step 4's Yes erases the files of METASTAMM, VUZE_Z, METABAUZ and METAREF and INT_*.CDX.
// A table that cannot be closed, or a failed COPYVORTEXT, PRUEFGRUPPEN or VORLAUFSATZ, leaves the run
// incomplete: the abort message, no data-version stamp, no later step, the copy put back.
void PSHQOR(Prompter& owner, Context& context, ConverterLists& lists, const ServiceImportOptions& options,
            const ServiceImportDesk& desk);

// PSHGHIMPORT: "nur GH". The supplier choice, then for each chosen supplier its page read into the live
// tables (prepared without emptying, no copy) and its articles built from the publisher's; its own log
// kSupplierImportLog. The regular index files of the tables it wrote are rebuilt at the end.
void PSHGHIMPORT(Prompter& owner, Context& context, ConverterLists& lists, const ServiceImportOptions& options,
                 const ServiceImportDesk& desk);

}  // namespace common::dataservice
