// The report a format page sends after every change (SETVERSIONOK) and what the window keeps of it: the
// variant buttons and option boxes, the supplier of the article pool, the factor or separator, the text
// code and the texts it shows; whether the start number of the file extension is proposed and asked for;
// and the record kinds the writers add (SATZART). Pure; GUI thread only (the state is the window's).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/export/run/converter_state.h"

namespace common::exports {

// The guidance text the format pages send.
inline constexpr const char* kStartNumberHint =
    "3 stellige Startnummer für Datei-Erweiterung eingeben ( 001 bis 996 )\r\n"
    "bestehende Zahl ggf. mit EINGABE bestätigen";

// The number of option boxes a page reports.
inline constexpr int kPageOptions = 26;

// The ten values of a page's report; the values a page does not send keep their defaults.
struct PageReport {
  std::string guidance;
  std::vector<bool> buttons;  // element n - 1: variant button "RDB" + n pressed
  std::vector<bool> options;  // element n - 1: option box "CHK" + n ticked (26 elements)
  std::string version;
  std::string recordKinds;
  std::string articleKinds;
  std::string articlePool;  // the chosen entry of the page's supplier list
  std::uint32_t articlePoolIndex = 0;
  std::string factor;    // construction-time factor, or the CSV page's field separator
  std::string textCode;  // DATANORM text code
};

// What the window does after taking a report.
struct VersionOutcome {
  bool htmlBoxShown = false;       // "HTML-Tags (nur RIRE2000) ausgeben": service mode, RIRE page, button 1
  bool extraInfoBoxShown = false;  // "Zusatz-Info (nur ELDA2000) ausgeben": RIRE page, button 1, options 1 and 10
  std::string startNumber;         // the start-number field's new content
  bool askStartNumber = true;      // false: the field is emptied and the names are made at once
};

// Takes the report into state (LBUTTON, LCHECKBOX, CCMB2TEXT, NCMB2ITEM, CBAUFAKTOR, CDATATXTK trimmed,
// the version texts and the guidance into the displays, LOK) for the page state.page, and decides the start
// number from the field's content startField:
// - a version text beginning with "GAEB" and a chosen project (APROJEKT not empty): not asked when the
//   project number (head entry 4) has exactly two "."; else asked with the field as it is;
// - the article page with button 4: "WRG";
// - an empty field: "001";
// - the article page with button 3: options 14 and 15 give "003", 14 alone "001", 15 alone "002";
// - else the field as it is.
VersionOutcome SETVERSIONOK(ConverterState& state, const PageReport& report, std::string_view startField,
                            bool serviceMode);

// A record-type letter the writers add while they write: target "Z" the record kinds shown ("Satzarten"),
// any other the article record kinds. A letter already shown changes nothing; else the trimmed text gets it.
void SATZART(ConverterState& state, std::string_view letter, std::string_view target = "Z");

}  // namespace common::exports
