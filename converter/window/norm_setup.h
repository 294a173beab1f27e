// What NORM_WND:SETUP decides before the window is shown, without the window: its caption and guidance text,
// the work tables made anew, the target folder shown, the HTML box of the service mode, the material-output
// switch, the catalogue facts, the alarm switch and whether the update timer is armed. GUI thread only.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>

#include "common/context.h"
#include "common/export/run/converter_state.h"

namespace converter {

struct NormSetup {
  std::string caption;       // "QOR-Ravavezur * Version 24/04/13 * aktueller Pfad = " + data path
  std::string nextStep;      // ODCTXT10
  std::string targetFolder;  // ODCTXT4
  bool htmlBoxShown = false;  // service mode: box 107 shown, disabled
  bool armUpdateTimer = false;
};

// The target folder offered first: the setting OutQuellPath, else "RIRE/" in the user's home folder.
std::filesystem::path defaultTargetFolder(const common::Context& context);

// SETUP's steps: the state's arrays emptied and its log name cleared, the work tables VERGLEICH and MATFIND
// created anew (and VEINTRAG in the data folder when it is missing; failures are told by the creation), the
// material output switched on, the catalogue facts read from QOR.DBF, the alarm switch from the setting
// Alarm (empty or "TRUE", any case), and the update timer due when UpdateDatum plus Intervall days is not
// after now's day and PRGUpdate is "TRUE" (any case) or empty.
NormSetup NORM_SETUP(common::Context& context, common::exports::ConverterState& state,
                     std::chrono::system_clock::time_point now);

}  // namespace converter
