// The close request of the basic edition's main window (QUERYCLOSE), without the window. Every way of
// closing passes through it: "Beenden", Esc, the close box, the update check and the end the start-up
// sends to a window it gave up on. GUI thread only.
#pragma once

#include "common/context.h"

namespace basic {

// True when the window may close. Without the close-without-asking switch the question "Anfrage" /
// "Möchten Sie die Anwendung wirklich beenden ?" comes first; No changes nothing. When it may close, every
// global table is closed and P_Temp.DBF of the temp folder is erased when it exists; a failed erase is told
// ("Fehler") and the window closes all the same. pumpEvents lets pending window events run at the end.
bool QUERYCLOSE(common::Context& context, void (*pumpEvents)());

}  // namespace basic
