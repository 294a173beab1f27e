// The option boxes of the backup dialog: eight check boxes CHK1..CHK8 that stand for the copy switches
// "MIR;E;S;H;R;Y;V;LOG:", the rules that tie them together, and the option text they give. Without Qt, so
// the rules are tested without the dialog. Pure functions; safe from any thread.
#pragma once

#include <array>
#include <filesystem>
#include <string>

namespace common {

// The switches of CHK1 to CHK8, in order.
extern const char* const kBackupSwitchList;
// The option text before any box was clicked.
extern const char* const kBackupStartOptions;
// The log file of the copy, in the temp folder.
extern const char* const kBackupLogName;

// Index 0 is CHK1.
using OptionBoxes = std::array<bool, 8>;

struct OptionBoxState {
  OptionBoxes checked{};
  OptionBoxes enabled{};
};

// The boxes after choosing a copy program (every box cleared and disabled first): Robocopy checks /MIR and
// /LOG: and enables /MIR, /E, /S and /LOG:; XCopy checks /E /H /R /Y /V and enables CHK2 to CHK7.
OptionBoxState copyProgramBoxes(bool robocopy);

// The rule after a click on box (1..8), whose new state is already in checked: /MIR, /E and /S exclude one
// another and one of them stays checked (an unchecked /MIR checks /E; an unchecked /E or /S checks /MIR
// under Robocopy, else the other of the two). Boxes 4 to 8 have no rule.
void applyOptionRule(OptionBoxes& checked, int box, bool robocopy);

// " /" + the switch of every checked box, in box order; when the text ends with "LOG:", the log file follows
// in double quotes.
std::string backupOptionText(const OptionBoxes& checked, const std::filesystem::path& logFile);

}  // namespace common
