/*
 * Turns eight check boxes into copy options: a preset sets them, the click rule adjusts the first
 * three, and the text builder pairs each box with the switch at its index.
 */
#include "common/backup/backup_options.h"

#include "common/strings/string_list.h"

namespace common {

const char* const kBackupSwitchList = "MIR;E;S;H;R;Y;V;LOG:";
// Same switches as the XCopy preset gives, in another order: the boxes yield " /E /H /R /Y /V".
const char* const kBackupStartOptions = " /E /Y /V /H /R";
const char* const kBackupLogName = "Robo.TXT";

namespace {

enum Box { kMir = 0, kE = 1, kS = 2 };

}  // namespace

OptionBoxState copyProgramBoxes(bool robocopy) {
  OptionBoxState state;
  if (robocopy) {
    state.checked[0] = state.checked[7] = true;
    state.enabled[0] = state.enabled[1] = state.enabled[2] = state.enabled[7] = true;
  } else {
    for (const int box : {2, 4, 5, 6, 7}) state.checked[box - 1] = true;
    for (int box = 2; box <= 7; ++box) state.enabled[box - 1] = true;
  }
  return state;
}

void applyOptionRule(OptionBoxes& checked, int box, bool robocopy) {
  if (box < 1 || box > 3) return;
  const int self = box - 1;
  if (checked[self]) {
    for (const int other : {kMir, kE, kS}) {
      if (other != self) checked[other] = false;
    }
    return;
  }
  switch (self) {
    case kMir:
      checked[kE] = true;
      break;
    case kE:
      // The XCopy preset disables box 1, so there the fallback stays between boxes 2 and 3.
      checked[robocopy ? kMir : kS] = true;
      break;
    default:
      checked[robocopy ? kMir : kE] = true;
      break;
  }
}

std::string backupOptionText(const OptionBoxes& checked, const std::filesystem::path& logFile) {
  const StringList switches = STRING2ARRAY(kBackupSwitchList, ";");
  std::string text;
  for (std::size_t i = 0; i < checked.size() && i < switches.size(); ++i) {
    if (checked[i]) text += " /" + switches[i];
  }
  // Works because LOG: is the last switch, so its path directly follows the colon.
  if (text.ends_with("LOG:")) text += "\"" + logFile.string() + "\"";
  return text;
}

}  // namespace common
