// The logic of the shell commands that do more than open a window, without the window: the catalogue check
// of PROJEKTDRUCK. GUI thread only.
#pragma once

#include <filesystem>

#include "common/context.h"
#include "common/prompter.h"

namespace viewer {

// The first steps of PROJEKTDRUCK: opens the data folder's QOR.DBF shared into H_Server. FALSE when it does
// not open (the table layer has told why) or, after closing it again and the box "Daten" / "Es wurden noch
// keine Daten eingelesen !", when it holds no records. TRUE with H_Server open on the index INPOS.
bool openCatalogueForProject(common::Prompter& owner, common::Context& context);

}  // namespace viewer
