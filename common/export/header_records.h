// VORLAUF: the header records with which a generation run of the converter begins its output files, for the
// page and variant the window chose. GUI thread only.
#pragma once

#include <array>
#include <string_view>

#include "common/context.h"
#include "common/export/converter_state.h"
#include "common/prompter.h"
#include "platform/record_file.h"

namespace common::exports {

// The five output files of a run: positions, material links, construction times, references, articles;
// null where the run created none.
using OutputFiles = std::array<platform::RecordFile*, kOutputSlots>;

// Adds the letter to the display "Satzarten" (target 'Z') or "Satzarten Artikel" (any other target) unless it
// is there already.
void SATZART(ConverterState& state, char letter, char target = 'Z');

// Writes the header lines of the chosen block into the open files: entries state.AVK, conversion flag
// state.LASCII, the catalogue year of state, the raw materials of the context's settings and, for the 1987
// format, the record count of H_Server. creationDate: day, month, four-digit year. FALSE at the first failed
// write (BIN_W has told and set the cancel flag; the lines before it stay); TRUE otherwise, also when the
// block prescribes nothing. The DATANORM, GAEB, CSV and article pages write no header here.
bool VORLAUF(Prompter& owner, Context& context, ConverterState& state, const OutputFiles& files,
             std::string_view creationDate);

}  // namespace common::exports
