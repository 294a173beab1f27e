// The online data correction: the correction tables that the update check downloaded into the temp folder
// (UPLEISTUNG.DBF for the positions of QOR.DBF and their pre-texts, UPARTIKEL.DBF for the articles of
// ELDANORM.DBF) applied field by field, every change logged in "Protokoll_Korrektur_Online.txt" of the temp
// folder; after a complete run the correction date becomes the data version date. The logic of KORRONL_WND
// without its window. GUI thread only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "common/context.h"
#include "common/dataservice/update/update_desk.h"
#include "common/prompter.h"

namespace common {

// The tables of a correction and its date (yyyymmdd); ready when every table is in the temp folder.
struct CorrectionSet {
  std::vector<std::string> tables;  // names with ".DBF"
  std::string date;
  bool ready = false;
};

// The set handed over by the update check, after the box "Info" that says whether every table is there.
CorrectionSet correctionFromList(Prompter& owner, Context& context, const std::vector<std::string>& tables,
                                 const std::string& date);
// The set of the version file in the temp folder (the menu command); nothing ready after the box that says
// why the version file or its date does not allow a correction.
CorrectionSet correctionFromVersionFile(Prompter& owner, Context& context);

// What the run shows while it goes (the window's texts), and its chance to let window events run.
class CorrectionView {
 public:
  virtual ~CorrectionView() = default;
  virtual void selectEntry(std::size_t index) = 0;
  virtual void showRecordCount(uint32_t count) = 0;
  virtual void showRecordNumber(uint32_t recno) = 0;
  virtual void showKey(const std::string& key) = 0;
  virtual void showFound(long found) = 0;
  // The articles corrected for the current reference; empty at each new reference.
  virtual void showMultiple(const std::string& count) = 0;
  virtual void pumpEvents() = 0;
};

// The log of the runs: the temp folder's "Protokoll_Korrektur_Online.txt".
std::filesystem::path correctionLogFile(const Context& context);

// The run (PSHOK): the backup offer, the log, each table of the set; the process-wide cancel flag stops
// the current table. True when the run was complete and the data version date became the correction date.
bool runCorrection(Prompter& owner, Context& context, UpdateDesk& desk, CorrectionView& view, const CorrectionSet& set);

// When the dialog closes: the set's tables leave the temp folder unless the service mode is on, and the
// temporary article index "INREFA" leaves the data folder.
void endCorrection(Context& context, const CorrectionSet& set);

}  // namespace common
