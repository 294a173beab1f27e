// The online update check of the main program (INTERNETUPDATE) and the name of the data package it stores.
// Until the update server can be reached the check offers nothing: it reports "no update" and changes
// nothing. GUI thread only.
#pragma once

#include <string>
#include <string_view>

#include "common/context.h"
#include "common/prompter.h"

namespace viewer {

// TRUE when the update server offers a program set-up or update newer than the program; when the user
// then lets the fetched program start, the context's close-without-question switch is set and the caller
// ends the program. registryKey: the program's key name ("QOR_Viewer"); manual: asked for by the user.
bool INTERNETUPDATE(common::Prompter& owner, common::Context& context, std::string_view registryKey,
                    bool manual = false);

// The file name of the self-extracting data package of an edition period in the data folder: "Daten" +
// (the period's last two digits as a number, minus one) + "_cd.exe"; "2324" gives "Daten23_cd.exe". Empty
// for a period without a number in its last two characters.
std::string dataPackageFileName(std::string_view period);

}  // namespace viewer
