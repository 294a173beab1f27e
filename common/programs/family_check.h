// The check that only one program of the family runs at a time, and the low-memory notice before it.
// The programs find each other by the captions of their main windows: every family program's caption
// starts with its name followed by " * Version".
#pragma once

#include <string>
#include <vector>

#include "common/context.h"

namespace common {

struct TopWindow {
  long handle = 0;  // 0 means no window
  std::string caption;
};

// What the check asks of the desktop. The real one is SystemDesktop; tests fake it.
class Desktop {
 public:
  virtual ~Desktop() = default;
  // Every top-level window of the desktop with its caption trimmed at both ends, invisible ones included.
  virtual std::vector<TopWindow> GETALLTOPWINDOWSCAPTIONS() = 0;
  // Free system resources in percent (0..100).
  virtual int freeResourcesPercent() = 0;
  // Sounds a tone; may do nothing where the desktop has no speaker.
  virtual void tone(int hertz, int milliseconds) = 0;
};

// The family's patterns in the order the check tries them; the caller's own pattern follows them.
const std::vector<std::string>& familyPatterns();

// The caption pattern of a program title: "QOR-Viewer" gives "QOR-Viewer * Version".
std::string captionPattern(const std::string& title);

// The program name in a pattern: the text up to two characters before its last "*"
// ("QOR-Viewer * Version" gives "QOR-Viewer"); the whole pattern when it has no "*".
std::string programNameFromPattern(const std::string& pattern);

// Asks whether the low-resource notice should go on being shown when free resources are below 40 percent
// and the context's resource-notice switch is on; No switches it off for the rest of the run.
void RESSOURCENINFO(Context& context, Desktop& desktop);

// True when a window of a family program was found; every match has sounded a tone and shown its box.
// False when none was found (the start may go on).
bool PRUEFTASK(Context& context, Desktop& desktop, const std::string& ownPattern);

}  // namespace common
