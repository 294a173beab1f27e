// VORLAUF: the header records with which a generation run of the converter begins its output files, for the
// page and variant the window chose. GUI thread only.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "common/context.h"
#include "common/export/run/converter_state.h"
#include "common/prompter.h"
#include "platform/record_file.h"

namespace common::exports {

// The five output files of a run: positions, material links, construction times, references, articles;
// null where the run created none.
using OutputFiles = std::array<platform::RecordFile*, kOutputSlots>;

// What the GAEB blocks take from the window besides its state: the chosen project's name as the project box
// shows it, the project description (the head text of the project; "" without one) and the time of the run.
struct RunProject {
  std::string name;
  std::string description;  // lines between CR LF
  std::string time;         // HH:MM:SS
};

// Adds the letter to the display "Satzarten" (target 'Z') or "Satzarten Artikel" (any other target) unless it
// is there already.
void SATZART(ConverterState& state, char letter, char target = 'Z');

// Writes the header lines of the chosen block into the open files: entries state.AVK, conversion flag
// state.LASCII, the catalogue year of state, the raw materials, currency and VAT of the context's settings,
// its position-number scheme (the outline pattern of GAEB) and, for the 1987 format, the record count of
// H_Server. creationDate: day, month, four-digit year; the GAEB blocks take the date of state.fileDate and
// the project. FALSE at the first failed write (BIN_W has told and set the cancel flag; the lines before it
// stay); TRUE otherwise, also when the block prescribes nothing. The GAEB blocks leave their counters in
// state (GAEB 90 NTURN; GAEB 2000 X, N1, N2, N3, billBlock; GAEB DA XML X, N1). The CSV and article pages
// write no header.
bool VORLAUF(Prompter& owner, Context& context, ConverterState& state, const OutputFiles& files,
             std::string_view creationDate, const RunProject& project = {});

}  // namespace common::exports
