// The text records ("T") of a ZVEHNORM 2000 import: pieces of the short, long and note texts of the current
// position joined as their break switches say, the long text of the previous or of another position, and
// the check at each position record that the previous text was closed. GUI thread only; one per run.
#pragma once

#include <string>

#include "common/import/catalogue/catalogue_positions.h"
#include "common/import/run/import_run.h"

namespace common::import {

class Zvehnorm2000Texts {
 public:
  Zvehnorm2000Texts(ImportRun& run, CataloguePositions& positions) : m_run(run), m_positions(positions) {}

  // At an "I" record: reports a text block left open. False when the user chose to abort (the "I" record is
  // then not handled); the block is closed otherwise.
  bool closedBefore(const NormRecord& position);
  // One "T" record of the current position.
  void text(const NormRecord& record);

 private:
  void piece(std::string& target, const std::string& piece, const std::string& breakSwitch);
  void longPiece(const std::string& piece, const std::string& breakSwitch);
  void breakSwitchError(const std::string& breakSwitch);

  ImportRun& m_run;
  CataloguePositions& m_positions;
  bool m_open = false;
  std::string m_lastLong;  // the long text completed last in this run
};

}  // namespace common::import
