/*
 * Loads the stored settings into the Context, fills gaps with defaults, and finds a usable
 * temporary folder. REGDATENAUSLESEN reads four lists in turn, gathers defaults and rebuilt values
 * in writeBack and stores them together at the end, while a few single values are written at once.
 * The first list has to come first, because reading it can trigger the set-up reconciliation,
 * which may change the data path and the rebuild flag. The data folder must be set before
 * DVersion.DAT and STDPARAM.DAT are opened from it. TEMPPATHREG works on its own and returns its
 * folder without setting context.folders.temp.
 */
#include "common/settings/settings_load.h"

#include <array>
#include <filesystem>

#include "common/context.h"
#include "common/settings/ini_file.h"
#include "common/strings/number_text.h"
#include "common/settings/registry.h"
#include "common/strings/string_list.h"
#include "common/strings/text.h"
#include "platform/temp_folder.h"

namespace common {

const char* const kDefaultURLRohWWW = "https://www.westmetall.com/de/markdaten.php";

namespace {

constexpr const char* kBreak = "\r\n";

std::string blanks(std::size_t count) { return std::string(count, ' '); }

// A blank folder stays empty instead of becoming "/", the root. "D:/Tmp" gives "D:/Tmp/", and a
// slash already there is not doubled.
std::string withSlash(std::string folder) {
  folder = alltrim(folder);
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

// The list's values by name, each trimmed (a buffer left with its blanks reads as empty).
class ReadList {
 public:
  // Constructing the object does the reading, with all that GETREGISTRY may do on the way: write
  // to the user's key, show notices, ask about the data path.
  ReadList(Context& context, common::ValueList list) : m_list(GETREGISTRY(context, "", std::move(list))) {}
  // Names are compared exactly. A name that was not in the list gives an empty text, just like a
  // missing value, so a misspelt one silently leads to the default.
  std::string operator[](std::string_view name) const {
    for (const auto& [key, value] : m_list) {
      if (key == name) return alltrim(value);
    }
    return {};
  }

 private:
  common::ValueList m_list;
};

// Part i (0-based) of a ";" list; "" when the list is shorter.
std::string part(const StringList& parts, std::size_t i) { return i < parts.size() ? parts[i] : std::string(); }

// Empty parts keep their separator, since part() goes by position: {"5", "", "7"} gives "5;;7".
std::string joined(const std::vector<std::string>& parts) {
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) out += (i ? ";" : "") + parts[i];
  return out;
}

// A stored text, or its default when empty; the default is then written back.
std::string orDefault(const std::string& stored, const char* name, const char* fallback, ValueList& writeBack) {
  // Expects trimmed text, as ReadList gives it; blanks would pass as a stored value.
  if (!stored.empty()) return stored;
  writeBack.emplace_back(name, fallback);
  return fallback;
}

// "True" or "true" counts as false here; the choice between this test and the next one decides how
// a stored text is understood.
bool isExactlyTrue(const std::string& value) { return value == "TRUE"; }
// Needed for "PfadWechsel", which the set-up reconciliation stores as "True".
bool isTrueInAnyCase(const std::string& value) { return upper(value) == "TRUE"; }

}  // namespace

void REGDATENAUSLESEN(Context& context, std::optional<bool> rebuildFlag) {
  GlobalSettings& s = context.settings;
  ValueList writeBack;

  // Of the four lists only this one holds "Setup" and "InstallPath", the entries the set-up
  // reconciliation looks for. Without them it would neither update the version nor ask about the
  // data path.
  const ReadList first(context, {{"InstallMode", blanks(10)}, {"InstallPath", blanks(250)}, {"Setup", blanks(25)},
                                 {"DUpdate", blanks(25)}, {"INTUpdate", blanks(25)}, {"URL", blanks(150)},
                                 {"URLMETA", blanks(150)}, {"URLServer", blanks(150)}, {"Proxy", blanks(30)},
                                 {"Proxyname", blanks(55)}, {"ProxyPW", blanks(15)}, {"ProxyOK", blanks(10)},
                                 {"DateiVersion", blanks(35)}, {"DateiEXE", blanks(35)}, {"UpdateEXE", blanks(35)},
                                 {"Visual", blanks(10)}});
  s.adminInstall = upper(first["InstallMode"]) == "ADMIN";

  // Read from the store again, because the list was filled before the set-up question was asked
  // and may hold the earlier path.
  const std::string dataFolder = GETREG_EINZELWERT(context, "HKCU", "", "InstallPath");
  context.folders.data = dataFolder;

  s.DUpdate = first["DUpdate"];
  const INIFILE versionFile((context.folders.data / "DVersion.DAT").string(), context.profile.iniMissingValue);
  const std::string fileVersion = alltrim(versionFile.GETSTRING("DATEN", "UPDATE"));
  // The data folder's file wins over the stored text: with "2" in the file and "1" stored, both
  // the setting and the store become "2". Equal texts cause no write.
  if (!fileVersion.empty() && fileVersion != s.DUpdate) {
    s.DUpdate = fileVersion;
    SAVEREG_EINZELWERT(context, "HKCU", "", "DUpdate", fileVersion);
  }

  // The results of these two calls are dropped; they only put a default into writeBack when
  // nothing is stored.
  orDefault(first["DateiEXE"], "DateiEXE", "setupQOR1.exe", writeBack);
  orDefault(first["UpdateEXE"], "UpdateEXE", "updateQOR1.exe", writeBack);
  s.Visual = isExactlyTrue(orDefault(first["Visual"], "Visual", "TRUE", writeBack));

  bool rebuild = false;
  if (rebuildFlag) {
    rebuild = *rebuildFlag;
  } else {
    // A missing flag counts as a wish to rebuild, as on a first start. It is then set to "FALSE"
    // so that the next load keeps the stored lists. When the caller passes a flag, the stored one
    // is neither read nor reset.
    const std::string pathChange = GETREG_EINZELWERT(context, "HKCU", "", "PfadWechsel");
    rebuild = pathChange.empty() || isTrueInAnyCase(pathChange);
    SAVEREG_EINZELWERT(context, "HKCU", "", "PfadWechsel", "FALSE");
  }

  s.userName = platform::loginName();

  const ReadList second(context, {{"ProgPath", blanks(255)}, {"TempPath", blanks(255)}, {"RIREQuellPath", blanks(255)},
                                  {"OutQuellPath", blanks(255)}, {"ImportQuellPath", blanks(255)},
                                  {"TextProg", blanks(255)}, {"TabellenProg", blanks(255)},
                                  {"ExcelPrgPath", blanks(255)}, {"URLRohWWW", blanks(255)}});
  const std::string programFolder = withSlash(context.folders.program.string());
  // The folder of the running program is the truth; the stored path is only compared and corrected
  // when it differs.
  if (second["ProgPath"] != programFolder) writeBack.emplace_back("ProgPath", programFolder);
  context.folders.temp = second["TempPath"];
  s.RIREQuellPath = second["RIREQuellPath"];
  s.OutQuellPath = second["OutQuellPath"];
  s.ImportQuellPath = second["ImportQuellPath"];
  s.TextProg = second["TextProg"];
  s.TabellenProg = second["TabellenProg"];
  s.ExcelPrgPath = second["ExcelPrgPath"];
  s.URLRohWWW = orDefault(second["URLRohWWW"], "URLRohWWW", kDefaultURLRohWWW, writeBack);

  const ReadList third(context, {{"TRohNotiz", blanks(50)}, {"LohnParam", blanks(50)}, {"MatZuParam", blanks(50)},
                                 {"MWST", blanks(10)}, {"Nachkomma", blanks(5)}, {"Waehrung", blanks(10)},
                                 {"StartGH", blanks(5)}, {"Projekt", blanks(20)}, {"Katalog", blanks(10)},
                                 {"OfficeVers", blanks(10)}, {"WordParam", blanks(50)}, {"UpdateDatum", blanks(15)}});
  HOLE_ROSTOFFE(context, true);
  RawMaterials& raw = s.rawMaterials;
  s.TRohNotiz = third["TRohNotiz"];
  // On a rebuild, or with nothing stored, the list is made from the basis values and the
  // quotations stay as they are. Otherwise the stored list overrides the quotations by position.
  if (rebuild || s.TRohNotiz.empty()) {
    std::string notes;
    for (std::size_t i = 0; i < raw.basis.size(); ++i) {
      notes += (i ? ";" : "") + numberText(val(raw.basis[i].basis), 0);
    }
    s.TRohNotiz = notes;
    writeBack.emplace_back("TRohNotiz", notes);
  } else {
    // A quotation the stored list lacks stays at its basis value.
    const StringList quotations = STRING2ARRAY(s.TRohNotiz);
    // Ends at the shorter of the two: with four quotations and a stored "610;245" only the first
    // two are set.
    for (std::size_t i = 0; i < raw.quotations.size() && i < quotations.size(); ++i) {
      raw.quotations[i].quotation = val(quotations[i]);
    }
  }

  s.LohnParam = third["LohnParam"];
  s.MatZuParam = third["MatZuParam"];
  const INIFILE stdparam((context.folders.data / "STDPARAM.DAT").string(), context.profile.iniMissingValue);
  // Without the file the stored lists stay in use, even on a rebuild, and are still split below.
  if (stdparam.exists()) {
    auto key = [&](const char* name) { return alltrim(stdparam.GETSTRING("PARAMETER", name)); };
    if (rebuild || s.LohnParam.empty()) {
      // The order is fixed by the indexes used further down: 0 and 2 are PK1 and PK2, 1 and 3 are
      // LOHN1 and LOHN2.
      s.LohnParam = joined({key("PK1"), key("LOHN1"), key("PK2"), key("LOHN2")});
      writeBack.emplace_back("LohnParam", s.LohnParam);
    }
    if (rebuild || s.MatZuParam.empty()) {
      s.MatZuParam = joined({key("ZU1"), key("ZU2"), key("BZFAKT")});
      writeBack.emplace_back("MatZuParam", s.MatZuParam);
    }
  } else {
    context.prompter().information("Registry auslesen",
                                   "Kann die STDPARAM.DAT nicht im Daten-Ordner\r\n>" + dataFolder + "<" + kBreak +
                                       "finden." + kBreak +
                                       "Die Lohn und Material-Zuschlagsdaten für diese Jahresausgabe sind ungültig.");
  }
  // Missing parts of a shorter list stay empty.
  const StringList wages = STRING2ARRAY(s.LohnParam);
  s.PK1 = part(wages, 0);
  s.LOHN1 = part(wages, 1);
  s.PK2 = part(wages, 2);
  s.LOHN2 = part(wages, 3);
  // Written on a rebuild only, not when LohnParam was merely empty and filled from the file. The
  // same goes for "MatZu".
  if (rebuild) writeBack.emplace_back("Lohn", s.LOHN1);
  const StringList surcharges = STRING2ARRAY(s.MatZuParam);
  s.ZU1 = part(surcharges, 0);
  s.ZU2 = part(surcharges, 1);
  s.BZFAKT = part(surcharges, 2);
  if (rebuild) writeBack.emplace_back("MatZu", s.ZU1);

  s.MWST = orDefault(third["MWST"], "MWST", "19.0", writeBack);
  s.Nachkomma = static_cast<int>(val(orDefault(third["Nachkomma"], "Nachkomma", "2", writeBack)));
  s.Waehrung = orDefault(third["Waehrung"], "Waehrung", "EUR", writeBack);
  s.StartGH = orDefault(third["StartGH"], "StartGH", "1", writeBack);
  s.Projekt = orDefault(third["Projekt"], "Projekt", "TEST1", writeBack);
  s.Katalog = orDefault(third["Katalog"], "Katalog", "01", writeBack);
  s.OfficeVers = orDefault(third["OfficeVers"], "OfficeVers", "16", writeBack);
  s.WordParam = orDefault(third["WordParam"], "WordParam", "DOCX;ARIAL;10;15;15;20;15;40", writeBack);
  // The default has eight parts, one for each position. It replaces only a wholly empty value, so
  // a shorter stored list leaves the last fields empty.
  const StringList word = STRING2ARRAY(s.WordParam);
  s.word = {part(word, 0), part(word, 1), part(word, 2), part(word, 3),
            part(word, 4), part(word, 5), part(word, 6), part(word, 7)};

  const ReadList fourth(context, {{"StartWnd", blanks(10)}, {"NullWert", blanks(10)}, {"RohBezug", blanks(10)},
                                  {"NoRoLiPr", blanks(10)}, {"WndMove", blanks(10)}, {"ToggleLohn", blanks(10)},
                                  {"ToggleMat", blanks(10)}, {"QORVText", blanks(10)}, {"RohBerech", blanks(10)},
                                  {"Intervall", blanks(10)}, {"PRGUpdate", blanks(10)}, {"Alarm", blanks(10)},
                                  {"TimeOut", blanks(10)}});
  // An empty value means different things in this block. StartWnd and Alarm are then on and
  // nothing is stored; RohBezug and WndMove are on through a default that is written back; the
  // other switches are off.
  s.StartWnd = fourth["StartWnd"].empty() || isTrueInAnyCase(fourth["StartWnd"]);
  s.NullWert = isExactlyTrue(fourth["NullWert"]);
  s.RohBezug = isExactlyTrue(orDefault(fourth["RohBezug"], "RohBezug", "TRUE", writeBack));
  s.NoRoLiPr = isExactlyTrue(fourth["NoRoLiPr"]);
  s.WndMove = isExactlyTrue(orDefault(fourth["WndMove"], "WndMove", "TRUE", writeBack));
  s.ToggleLohn = isTrueInAnyCase(fourth["ToggleLohn"]);
  s.ToggleMat = isTrueInAnyCase(fourth["ToggleMat"]);
  context.switches.preText = isTrueInAnyCase(fourth["QORVText"]);
  s.RohBerech = isTrueInAnyCase(fourth["RohBerech"]);
  orDefault(fourth["Intervall"], "Intervall", "0", writeBack);
  context.switches.alarm = fourth["Alarm"].empty() || isTrueInAnyCase(fourth["Alarm"]);

  std::error_code error;
  // Only the file's presence counts, not its content. With the error code passed in, a failed
  // check gives false instead of throwing.
  s.maintainerMode = std::filesystem::exists(context.folders.program / "Zevor.DAT", error);

  // Runs last so that it catches every default gathered above. A failed write shows no box; the
  // settings already hold the values, and a default not stored is applied again at the next load.
  if (!writeBack.empty()) SAVEREGISTRY(context, "HKCU", "", writeBack);
}

std::string TEMPPATHREG(Context& context) {
  const std::string stored = GETREG_EINZELWERT(context, "HKCU", "", "TempPath");
  // The order is the preference: the stored folder, then the system's, then the cache. The first
  // to pass every test below ends the loop, and empty candidates are skipped.
  const std::array<std::string, 3> candidates = {stored, platform::systemTempCandidate().string(),
                                                 platform::cacheTempCandidate().string()};
  std::string chosen;
  for (std::size_t i = 0; i < candidates.size() && chosen.empty(); ++i) {
    if (candidates[i].empty()) continue;
    // symlink_status does not follow links, so a link whose target is gone still counts as present
    // and goes on to the next test.
    std::error_code error;
    // The stored folder is not made anew: it may be on a drive that is not there now.
    if (i == 0 && !std::filesystem::exists(std::filesystem::symlink_status(candidates[i], error))) continue;
    if (!platform::ensurePrivateFolder(candidates[i], error)) continue;
    if (platform::writeTest(candidates[i], "TEST.TXT")) chosen = candidates[i];
  }
  if (chosen.empty()) {
    context.prompter().information(
        "Temporärer-Datenpfad",
        "Das Programm benötigt ein Verzeichnis für die Temporärdateien zur Zusammenstellung der Stücklistendaten.\r\n"
        "es wurden die Verzeichnisse\r\nEintrag in Registry: " + candidates[0] + kBreak +
            "USERPROFILE-Temp: " + candidates[1] + kBreak + "SYSTEMROOT-Temp: " + candidates[2] + kBreak +
            "getestet. Ein temporärer beschreibbarer Pfad konnte hier nicht gefunden werden!" + kBreak + kBreak +
            "Wählen Sie einen Ihnen bekannten beschreibbaren Temporärpfad in den Systemeinstellungen des QOR-Viewers.");
    // An empty result means that no folder passed; nothing was stored in that case, and callers
    // have to expect it.
    return {};
  }
  const std::string folder = withSlash(chosen);
  // Compares the path before the slash was added. A stored "D:/Tmp" that passes is returned as
  // "D:/Tmp/" without being rewritten or announced; only a change of folder is stored and shown.
  if (chosen != stored) {
    SAVEREG_EINZELWERT(context, "HKCU", "", "TempPath", folder);
    context.prompter().information(
        "Hinweis",
        "Für die Zusammenstellung von Daten benötigt das Programm ein temporäres Verzeichnis (Ordner) auf Ihrer "
        "Festplatte.\r\nEs wurde der nachfolgende Ordner aus dem Betriebssystem ermittelt.\r\n" + folder);
  }
  return folder;
}

}  // namespace common
