/*
 * Names are built slot by slot: the page and its pressed button give the main name, option 1 then
 * adds or replaces companion names, and a last pass over the finished slots derives the marks, the
 * count of existing files and the warning. Later steps overwrite earlier ones, so their order
 * decides the result. Nothing is written to the state here until takeOutputNames is called with
 * the result.
 */
#include "common/export/run/output_names.h"

#include <cmath>

#include "common/strings/number_text.h"
#include "common/strings/text.h"

namespace common::exports {
namespace {

// The GAEB blocks: first button, format mark and the letter of their extensions.
struct GaebBlock {
  int firstButton;
  const char* format;
  char letter;
};
// Each block covers four consecutive buttons, one per entry of kPhases: 6 to 9, 11 to 14 and 21 to
// 24. Button 12 is therefore block "2000" with phase index 1 and gives the extension ".P83".
constexpr GaebBlock kGaebBlocks[] = {{6, "90", 'D'}, {11, "2000", 'P'}, {21, "XML", 'X'}};
constexpr const char* kPhases[] = {"81", "83", "84", "86"};

// The project number without its dots, when the GAEB variant names its files by it.
std::optional<std::string> gaebNumber(const ConverterState& state) {
  if (!startsWith(state.displays.formatVersion, "GAEB") || state.APROJEKT.size() < 4) return std::nullopt;
  const std::string& number = state.APROJEKT[3].first;
  // The first two characters must have a value above zero, otherwise the caller falls back to the
  // start number. "24.01.005" passes and becomes "2401005".
  if (len(number) < 8 || val(left(number, 2)) <= 0) return std::nullopt;
  return strtran(number, ".", "");
}

std::string charsetMark(const ConverterState& state) {
  // Entries are counted from 1; a header too short for entry n reads as empty text, which ends up
  // as "OEM" below.
  const auto entry = [&state](std::size_t n) { return n <= state.AVK.size() ? alltrim(state.AVK[n - 1]) : ""; };
  return entry(16) == "ANSI" || entry(15) == "W" ? "ANSI" : "OEM";
}

// The break leaves only the inner loop: the lowest pressed button of a block counts, and a later
// block replaces the name of an earlier one. With button 12, start "001", no usable project number
// and no ANSI entry the name is "QOR_001_OEM2000.P83". No pressed button gives an empty name.
std::string gaebName(const ConverterState& state, const std::string& start) {
  std::string name;
  for (const GaebBlock& block : kGaebBlocks) {
    for (int phase = 0; phase < 4; ++phase) {
      if (!state.button(block.firstButton + phase)) continue;
      name = "QOR_" + gaebNumber(state).value_or(start) + "_" + charsetMark(state) + block.format + "." +
             block.letter + kPhases[phase];
      break;
    }
  }
  return name;
}

}  // namespace

std::string startNumberExtension(std::string_view startNumber, int k) {
  // The fraction is dropped before k is added. The width grows with the number: "999" with k = 3
  // gives "1002" at width 4.
  const long n = static_cast<long>(std::trunc(val(startNumber))) + k;
  return padl(std::to_string(n), std::max<long>(3, static_cast<long>(std::to_string(n).size())), "0");
}

OutputNames ERWEITERUNG(const ConverterState& state, std::string_view startNumber,
                        const std::function<bool(const std::string& name)>& exists) {
  const auto N = [startNumber](int k) { return startNumberExtension(startNumber, k); };
  const bool rire = state.page == FormatPage::RireEldanorm;
  const bool datanorm = state.page == FormatPage::Datanorm && state.button(1);
  const bool rire1094 = rire && state.button(3);
  OutputNames out;
  std::array<std::string, kOutputSlots>& name = out.names;

  switch (state.page) {
    case FormatPage::RireEldanorm:
      name[0] = (state.button(4) ? "ZVEHQOR." : "ZVEHNORM.") + N(0);
      break;
    case FormatPage::Datanorm:
      if (datanorm) name[0] = "DATANORM." + N(0);
      break;
    case FormatPage::Gaeb:
      name[0] = gaebName(state, N(0));
      break;
    case FormatPage::Csv:
      if (state.button(1)) name[0] = "ZVEHQOR_" + N(0) + ".CSV";
      else if (state.button(2)) name[0] = "QOR_SUCHBAUM_" + N(0) + ".CSV";
      else if (state.button(3)) name[0] = "DATANORM_SUCHB_" + N(0) + ".WRG";
      break;
    case FormatPage::Articles:
      if (state.button(1)) name[4] = "QOR_Artikel_" + N(0) + ".TXT";
      else if (state.button(2)) name[4] = "QOR_Artikel_" + N(0) + ".CSV";
      else if (state.button(3)) name[4] = "DATPREIS." + N(0);
      else if (state.button(4)) name[4] = "DATANORM.WRG";
      break;
    case FormatPage::Info:
      break;
  }

  if (state.checkBox(1)) {
    if (datanorm) name[4] = "DATANORM." + N(1);
    else name[4] = rire1094 ? "ELDANORM" : "ELDANORM." + N(0);
    // Together with slot 0 this takes four consecutive numbers, so a start of 996 is the highest
    // that still ends at three digits (999).
    if (rire && (state.button(2) || state.button(3))) {
      name[1] = "ZVEHNORM." + N(1);
      name[2] = "ZVEHNORM." + N(2);
      name[3] = "ZVEHNORM." + N(3);
    } else if (datanorm) {
      name[1] = "DATASETS." + N(0);
      name[2] = "DATANORM." + N(2);
    }
    // Must follow the assignments above, because it replaces slots 3 and 4 with fixed extensions
    // that don't depend on the start number.
    if (state.checkBox(16)) {
      name[3] = "ZVEHNORM.099";
      name[4] = rire1094 ? "ELDANORM" : "ELDANORM.099";
    }
  }

  for (int slot = 0; slot < kOutputSlots; ++slot) {
    out.marks[slot] = !name[slot].empty();
    if (!name[slot].empty() && exists(name[slot])) ++out.existing;
  }
  // Cleared after the count, so a file already present under the name of slot 2 still counts
  // towards the warning.
  if (state.checkBox(26)) out.marks[2] = false;
  if (out.existing > 0) {
    out.warning = std::string("Im Zielpfad befinde") + (out.existing > 1 ? "n" : "t") + " sich " +
                  std::to_string(out.existing) +
                  " Datei/en mit gleichnamiger Datei-Erweiterung.\r\n"
                  "Ändern Sie die Anfangs-Startnummer der Datei-Erweiterung, sonst werden die bestehenden Dateien "
                  "überschrieben.";
  }
  return out;
}

void takeOutputNames(ConverterState& state, const OutputNames& output) {
  state.ALIST = output.names;
  for (int slot = 0; slot < kOutputSlots; ++slot) {
    if (!output.marks[slot]) continue;
    // Slot 0 belongs to option 2, kept at index 1, and slot 4 to option 6. The list is only ever
    // lengthened, with new options off.
    const std::size_t option = static_cast<std::size_t>(slot) + 2;
    if (state.LCHECKBOX.size() < option) state.LCHECKBOX.resize(option, false);
    state.LCHECKBOX[option - 1] = true;
  }
}

}  // namespace common::exports
