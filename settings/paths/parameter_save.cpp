/*
 * Turns the texts of the window's fields into stored settings and back into standard texts. A save
 * normalises each field in place, joins related fields into one semicolon string and writes them
 * all in one registry call. A path switch is separate: it changes the context's data folder first,
 * then asks and perhaps copies, and takes the change back if any step fails. The standard values
 * are only returned to the caller, so they reach the registry through a later save.
 */
#include "settings/paths/parameter_save.h"

#include <algorithm>

#include "common/files/xcopy.h"
#include "common/settings/ini_file.h"
#include "common/settings/registry.h"
#include "common/settings/settings_load.h"
#include "common/strings/date_conversion.h"
#include "common/strings/number_text.h"
#include "common/strings/text.h"
#include "settings/paths/data_path_check.h"

namespace settings {
namespace {

namespace fs = std::filesystem;

// Nothing marks the pieces but their position, so an empty piece keeps its place: "1,00", "",
// "2,50", "0" gives "1,00;;2,50;0".
std::string joined(const std::string* first, const std::string* last) {
  std::string out;
  for (const std::string* piece = first; piece != last; ++piece) out += (piece == first ? "" : ";") + *piece;
  return out;
}

// An empty path stays empty; adding the slash to it would make it the root folder.
std::string withSlash(std::string path) {
  if (!path.empty() && path.back() != '/') path += '/';
  return path;
}

}  // namespace

// A text " 45,7 " with 2 decimals becomes "45,70", and an empty one "0,00".
std::string fixedNumber(std::string_view text, int decimals) {
  return common::numberText(common::val(common::alltrim(std::string(text))), decimals);
}

int saveParameters(common::Context& context, ParameterFields& f, std::chrono::system_clock::time_point now) {
  // The quotations are held as numbers until the decimals field has been read, because that field
  // decides how they are written back.
  std::array<double, 4> quotations{};
  for (std::size_t n = 0; n < quotations.size(); ++n) quotations[n] = common::val(f.quotations[n]);

  for (std::string* money : {&f.lohn1, &f.lohn2, &f.pk1, &f.pk2}) *money = fixedNumber(*money, 2);
  f.bzfakt = fixedNumber(f.bzfakt, 3);
  for (std::string* percent : {&f.zu1, &f.zu2, &f.mwst}) *percent = fixedNumber(*percent, 1);

  // The cast drops a fraction before the limits apply: "7" is saved as 4, and an empty field as 0.
  // The limited value goes back into the field, so text, quotations and return value agree.
  const int decimals = std::clamp(static_cast<int>(common::val(f.decimals)), 0, 4);
  f.decimals = std::to_string(decimals);
  for (std::size_t n = 0; n < quotations.size(); ++n) f.quotations[n] = common::numberText(quotations[n], decimals);
  for (std::string& piece : f.word) piece = common::alltrim(piece);
  f.currency = common::upper(common::alltrim(f.currency));

  // This order is part of the stored form and differs from the order in ParameterFields. With the
  // built-in values LohnParam reads "14,25;45,74;17,53;52,22"; swapping two entries would exchange
  // their meaning for every reader that goes by position.
  const std::array<std::string, 4> wages = {f.pk1, f.lohn1, f.pk2, f.lohn2};
  const std::array<std::string, 3> surcharges = {f.zu1, f.zu2, f.bzfakt};
  common::SAVEREGISTRY(context, "HKCU", "",
                       {{"URLRohWWW", f.quotationPage},
                        {"TRohNotiz", joined(f.quotations.data(), f.quotations.data() + f.quotations.size())},
                        {"WordParam", joined(f.word.data(), f.word.data() + f.word.size())},
                        {"LohnParam", joined(wages.data(), wages.data() + wages.size())},
                        {"MatZuParam", joined(surcharges.data(), surcharges.data() + surcharges.size())},
                        {"MWST", f.mwst},
                        {"Nachkomma", f.decimals},
                        {"Waehrung", f.currency},
                        {"StartGH", std::to_string(f.supplierEntry)},
                        {"LastSession", common::sessionStamp(now)}});
  return decimals;
}

// With "/data/qor/" in effect, the field " /data/qor " is unchanged, since it matches once trimmed
// and given its slash. The comparison is purely textual, so another spelling of the same folder
// counts as a change.
bool dataPathChanged(std::string_view field, std::string_view inEffect) {
  const std::string text = common::alltrim(std::string(field));
  return !text.empty() && text != inEffect && withSlash(text) != inEffect;
}

// The progress is finished before the result is returned, whether or not all files arrived.
bool copyDataFolder(common::Context& context, const fs::path& from, const fs::path& to) {
  common::Progress& progress = context.progress();
  progress.start(0, common::xcopyCommandLine(from, to));
  const bool copied = common::PX_XCOPY(context.prompter(), from, to, false, &progress);
  progress.finish();
  return copied;
}

std::string switchDataPath(common::Context& context, std::string_view field, bool copyData,
                           std::chrono::system_clock::time_point now, const DataCopy& copy) {
  common::Prompter& prompter = context.prompter();
  // Taken before the context is changed below; it is the source of the copy, the path to fall back
  // to and the return value.
  const std::string old = context.folders.data.string();
  const std::string path = withSlash(common::alltrim(std::string(field)));
  context.folders.data = path;

  std::string question = "JA = Es wird auf den gewählten Pfad\r\n" + path + "\r\numgeschaltet.";
  if (copyData) {
    question += "\r\nAlle Dateien des ursprünglichen Datenpfades\r\n" + old +
                "\r\nmitsamt den Unterverzeichnissen und deren Inhalt werden in den Pfad\r\n" + path +
                "\r\nkopiert.\r\nDer benutzte XCopy-Befehl achtet nicht auf das Volumen der Dateien.";
  }
  question += "\r\nNEIN = Rückstellung nach\r\n" + old;

  // Without the copy, which makes the folder, a path that does not exist is told instead of the question.
  bool switched = (copyData || usableDataPath(prompter, path)) && prompter.question("Wechsel des Zielpfads", question);
  // The second branch is reached only when the copy has returned true, or when nothing was
  // switched. That is why the new folder is checked there and not before the question: with
  // copyData it may not exist until the copy has made it.
  if (switched && copyData && !copy(old, path)) {
    prompter.information("Fehler", "Die Daten konnten nicht vollständig in den Pfad\r\n" + path +
                                       "\r\nkopiert werden. Der bisherige Datenpfad bleibt eingestellt.");
    switched = false;
  } else if (switched && copyData) {
    switched = usableDataPath(prompter, path);
  }
  // From the assignment above up to here the context already names the new folder, so each way of
  // not switching has to pass this line.
  if (!switched) context.folders.data = old;
  common::SAVEREGISTRY(context, "HKCU", "",
                       {{"InstallPath", context.folders.data.string()},
                        {"LastSession", common::sessionStamp(now)},
                        {"PfadWechsel", "TRUE"}});
  return old;
}

ParameterFields standardValues(common::Context& context) {
  common::Prompter& prompter = context.prompter();
  const common::GlobalSettings& s = context.settings;
  ParameterFields f;
  f.quotationPage = common::kDefaultURLRohWWW;
  f.word = {"DOC", "ARIAL", "10", "15", "15", "20", "15", "40"};
  for (std::size_t n = 0; n < f.quotations.size(); ++n) {
    const std::string& basis = s.rawMaterials.basis[n].basis;
    f.quotations[n] = basis.empty() ? "0" : basis;
  }
  // One table serves both sources, so the file and the built-in values fill the same eight fields.
  // The pointers lead into the local f, which must stay in place while the table is used.
  struct Key {
    const char* name;
    std::string* field;
    const char* builtIn;
  };
  const std::array<Key, 8> keys = {{{"PK1", &f.pk1, "14,25"},
                                    {"LOHN1", &f.lohn1, "45,74"},
                                    {"PK2", &f.pk2, "17,53"},
                                    {"LOHN2", &f.lohn2, "52,22"},
                                    {"ZU1", &f.zu1, "20,0"},
                                    {"ZU2", &f.zu2, "35,0"},
                                    {"MWST", &f.mwst, "19,0"},
                                    {"BZFAKT", &f.bzfakt, "1,000"}}};
  const common::INIFILE stdparam((context.folders.data / "STDPARAM.DAT").string(), context.profile.iniMissingValue);
  if (stdparam.exists()) {
    // The texts are taken as the file has them, without fixed decimals; those come with
    // saveParameters. A key missing here does not fall back to its built-in value, so its empty
    // field would be saved as zero.
    for (const Key& key : keys) *key.field = common::alltrim(stdparam.GETSTRING("PARAMETER", key.name));
  } else {
    prompter.information("Hinweis",
                         "Die Datei STDPARAM.DAT konnte im aktuell gewählten Datenverzeichnis nicht gefunden werden.\r\n"
                         "Es werden die im Programm fest einprogrammierten Werte der QOR-Ausgabe 2020/21 übernommen.");
    for (const Key& key : keys) *key.field = key.builtIn;
  }
  f.decimals = "2";
  f.currency = "EUR";
  f.supplierEntry = 1;
  if (s.ExcelPrgPath.empty() || s.TextProg.empty()) {
    prompter.information("Hinweis",
                         "Bitte suchen Sie ggf. Winword.exe und Excel.Exe manuell.\r\n"
                         "Die Auswahl des richtigen Automation-Servers für Excel müssen Sie ebenfalls manuell "
                         "treffen.");
  }
  return f;
}

}  // namespace settings
