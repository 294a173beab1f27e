// The global settings: the process-wide values every window reads instead of asking the settings store.
// Filled at start-up by REGDATENAUSLESEN (common/settings/settings_load.h); windows that change a setting change
// the field here and the stored value together. Fields named like a stored value hold that value (texts
// trimmed); the folders are in Context::folders, the pre-text and alarm switches in Context::switches.
#pragma once

#include <string>

#include "common/domain/raw_materials.h"

namespace common {

// The eight parts of WordParam, in their order.
struct WordParameters {
  std::string format;    // "DOCX"
  std::string font;      // "ARIAL"
  std::string fontSize;  // points
  std::string top;       // margins in millimetres
  std::string bottom;
  std::string left;
  std::string right;
  std::string tabs;      // tab width in millimetres
};

struct GlobalSettings {
  bool adminInstall = false;    // InstallMode is "ADMIN"
  std::string userName;         // the user's login name
  bool maintainerMode = false;  // "Zevor.DAT" exists in the program folder

  std::string DUpdate;  // the data version: date of the last data update of the data folder
  bool Visual = true;

  std::string RIREQuellPath;
  std::string OutQuellPath;
  std::string ImportQuellPath;
  std::string TextProg;
  std::string TabellenProg;
  std::string ExcelPrgPath;
  std::string URLRohWWW;

  std::string TRohNotiz;   // daily quotations of raw materials 1 to 4, joined by ";"
  std::string LohnParam;   // PK1;LOHN1;PK2;LOHN2
  std::string MatZuParam;  // ZU1;ZU2;BZFAKT
  std::string PK1, LOHN1, PK2, LOHN2;  // personnel cost and hourly rate 1 and 2
  std::string ZU1, ZU2, BZFAKT;        // material surcharges 1 and 2 %, construction-time factor %

  std::string MWST = "19.0";
  int Nachkomma = 2;
  std::string Waehrung = "EUR";
  std::string StartGH = "1";
  std::string Projekt = "TEST1";
  std::string Katalog = "01";
  std::string OfficeVers = "16";
  std::string WordParam = "DOCX;ARIAL;10;15;15;20;15;40";
  WordParameters word{"DOCX", "ARIAL", "10", "15", "15", "20", "15", "40"};

  bool StartWnd = true;
  bool NullWert = false;
  bool RohBezug = true;
  bool NoRoLiPr = false;
  bool WndMove = true;
  bool ToggleLohn = false;
  bool ToggleMat = false;
  bool RohBerech = false;

  RawMaterials rawMaterials;
};

}  // namespace common
