// The demo's second catalogue, of 8-character position numbers ("01.02.03", pattern "222"), with a project
// for the exchange formats: positions with short, long and pre-texts, raw material in all four slots, a
// position whose bill resolves no article and one with a missing reference; articles of the publisher
// "DXL " (all of them) and of the wholesalers GH01 and GH02 (the heavy cable only at GH02, the socket box
// the one of GTIN 4012345678901); the project table Projekt/DATANORM.DBF of twelve lines: head rows
// "*T01" to "*T03", every position, two of them twice, and "03.01.10", which the catalogue does not hold.
#pragma once

#include <string_view>

#include "common/context.h"
#include "common/prompter.h"

namespace common::demo {

inline constexpr std::string_view kEightCharacterProject = "DATANORM";

// As buildDemoCatalogue; the pre-text table stays empty (the pre-texts are the positions' own NOTIZ).
bool buildEightCharacterCatalogue(Prompter& owner, Context& context);

}  // namespace common::demo
