// The state of the converter window NORM_WND that its methods share: the choices the window and its format
// pages made (page, variant and option boxes, project, target folder, file date, output names), the texts it
// shows, the counters of the output formats and the article pool of a run. The window owns one and hands it
// to the generation runs and writers, which read it and write their counters and displays into it; the
// window shows what they wrote. Plain values, no Qt; GUI thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "common/strings/date.h"
#include "common/tables/global_tables.h"

namespace common::exports {

// The tab pages of the window, in their order.
enum class FormatPage { Info = 0, RireEldanorm, Datanorm, Gaeb, Csv, Articles };

// The five output files of a run, in the order of the window's check marks and name texts.
inline constexpr int kOutputSlots = 5;

// The texts the window shows in its fixed texts ODCTXT1 to ODCTXT25.
struct ConverterDisplays {
  std::string recordNumber;   // ODCTXT1: the record being written
  std::string recordCount;    // ODCTXT2: the records of the run
  std::string positionNumber; // ODCTXT3: the position being written
  std::string targetFolder;   // ODCTXT4
  std::string nextStep;       // ODCTXT10: what to do next (two lines)
  std::string formatVersion;  // ODCTXT21
  std::string recordKinds;    // ODCTXT22
  std::string articleKinds;   // ODCTXT23
  std::string articlePool;    // ODCTXT25
};

struct ConverterState {
  // The page that reported last and its report: option box n of the page is LCHECKBOX[n - 1], variant
  // button n LBUTTON[n - 1]; checkBox(n) and button(n) read them with FALSE past the end.
  FormatPage page = FormatPage::Info;
  std::vector<bool> LCHECKBOX;
  std::vector<bool> LBUTTON;
  bool checkBox(int n) const { return n >= 1 && n <= static_cast<int>(LCHECKBOX.size()) && LCHECKBOX[n - 1]; }
  bool button(int n) const { return n >= 1 && n <= static_cast<int>(LBUTTON.size()) && LBUTTON[n - 1]; }
  std::string CCMB2TEXT;   // the chosen article-pool entry; its first four characters are the supplier code
  std::uint32_t NCMB2ITEM = 0;  // its entry number in the page's supplier list, 0 for none
  std::string CBAUFAKTOR;  // construction-time factor (RIRE, DATANORM) or field separator (CSV)
  std::string CDATATXTK;   // DATANORM text code
  bool htmlTags = false;   // box 107 "HTML-Tags (nur RIRE2000) ausgeben"
  bool extraInfo = false;  // box 161 "Zusatz-Info (nur ELDA2000) ausgeben"

  // The choices of the window: target folder, project head (pairs {text, second value}; entry 4 the
  // project number), creation date of the output, output names (an empty slot makes no file) and header data.
  std::string CPFAD;
  std::vector<std::pair<std::string, std::string>> APROJEKT;
  Date fileDate;
  std::array<std::string, kOutputSlots> ALIST;
  std::vector<std::string> AVK;
  std::string CPROT;  // the 2000 record checker's log file; always empty

  // A run and the writers' counters.
  bool LTURN = false;        // a generation or list run is in progress
  bool LASCII = false;       // output in the DOS (OEM) character set
  bool LEDIT = false;        // the program fills the start-number field
  bool LOK = false;          // a format page has reported
  bool LALLOWCLOSE = false;  // the last close request let the window close
  bool closeAfterRun = false;  // the user let the window close during a run: it closes once the run returned
  std::string CVTEXT;        // the pre-text written last
  std::string CPOSNR;        // the position number written last
  std::uint32_t NTURN = 0;   // GAEB 90 line number
  std::uint32_t N1 = 0, N2 = 0, N3 = 0, N4 = 0, X = 0;  // GAEB 2000 / DA XML structure counters
  std::uint32_t billBlock = 0;  // GAEB 2000: the number of the open "LV" block, for its closing line
  bool suppressBlanks = false;  // GAEB page box 14 "Leerzeichen unterdrücken ( Schachtelung )": no indentation

  // The catalogue's year (four digits, 0 until known), taken with the position-number scheme.
  int catalogueYear = 0;

  ConverterDisplays displays;

  // The work tables of the run: the article pool VERGLEICH.DBF and the bill of one position MATFIND.DBF.
  TableObject vergleich;
  TableObject matfind;
};

}  // namespace common::exports
