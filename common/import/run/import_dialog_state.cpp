/*
 * Keeps the state of the import dialog in plain values: which controls are enabled, shown or
 * ticked, by control number, plus the suppliers, the chosen files and the instruction text. STATUS
 * decides from the table counts whether the import modes are opened or the basic data must be read
 * first, in which case it goes straight to the file choice. Otherwise the way is buttonClicked for
 * the mode, supplierSelected, PSHDATEI for the files and PSHDEL to take lines out. m_mode steers
 * the instructions, the file filter and the supplier checks, so it must be set before those steps.
 */
#include "common/import/run/import_dialog_state.h"

#include <algorithm>

#include "common/files/record_io.h"
#include "common/settings/registry.h"
#include "common/strings/text.h"
#include "common/tables/table_objects.h"
#include "platform/codepage.h"

namespace common::import {
namespace {

// The default supplier code, the publisher's own data.
constexpr std::string_view kDefaultSupplier = "RIRE";

struct ModeFiles {
  int mode;
  const char* patterns;
  const char* name;
};

constexpr ModeFiles kModeFiles[] = {
    {105, "ZVEHNORM.* ELDANORM.*", "ZVEHNORM, ELDANORM"},
    {106, "ZVEHNORM.* ELDANORM.* DATANORM.* DATASETS.*", "ZVEHNORM, ELDANORM, DATANORM/SETS"},
    {107, "ELDANORM.* DATANORM.* DATPREIS.*", "ELDANORM, DATANORM, DATPREIS"},
    {108, "ELDANORM.* DATANORM.*", "ELDANORM, DATANORM"},
};

const ModeFiles& modeFiles(int mode) {
  for (const ModeFiles& files : kModeFiles) {
    if (files.mode == mode) return files;
  }
  // An unknown mode falls back to the entry of 105, so the reference is valid whatever m_mode
  // holds.
  return kModeFiles[0];
}

// The file named by the first empty base table.
constexpr const char* kMissingFile[5] = {"ZVEHNORM.001", "ZVEHNORM.002", "ZVEHNORM.003", "ZVEHNORM.004",
                                         "ELDANORM.001"};

}  // namespace

BaseCounts readBaseCounts(Prompter& owner, const Context& context) {
  BaseCounts counts;
  // The order of the names is a contract: STATUS uses the same index for countText and, for the
  // first five, for kMissingFile.
  const char* const names[6] = {"QOR.DBF", "MATERIAL.DBF", "BAUZEIT.DBF", "REFERENZ.DBF", "ELDANORM.DBF",
                                "Z_DATEN.DBF"};
  for (std::size_t i = 0; i < counts.size(); ++i) {
    TableObject table = OPEN_SERVER(owner, context, context.folders.data / names[i], false);
    // A table that cannot be opened keeps its empty count, which STATUS shows as blank; an opened
    // table without records counts 0.
    if (!table) continue;
    counts[i] = table->recordCount();
    CLOSE_SERVER(owner, table);
  }
  return counts;
}

bool zevorDaxPresent(const std::filesystem::path& programFolder) {
  std::error_code error;
  // With the error argument a folder that cannot be opened gives an empty loop and false instead
  // of an exception. Names are compared in capitals, so zevor.dax is found too.
  for (const auto& entry : std::filesystem::directory_iterator(programFolder, error)) {
    if (upper(entry.path().filename().string()) == "ZEVOR.DAX") return true;
  }
  return false;
}

std::string instructionText(int number, int variant) {
  switch (number) {
    case 1:
      return "Lesen Sie zusätzliche Leistungspositionen mit Artikeln möglichst in ZVEHNORM-ELDANORM Version 2000 "
             "ein.";
    case 2:
      return "Die Grunddaten für den QOR-Viewer / -Ravavezur sind eingelesen.\r\n"
             "1. Sie können zusätzlich weitere Referenz- und Artikelstammdaten anderer Großhändler von VUZE-CDs "
             "importieren.\r\n"
             "2. Sie können Preispflege in den von den VUZE-CDs importierten GH-Stammdaten durchführen.\r\n\r\n"
             "Wählen Sie den notwendigen Vorgang aus.";
    case 3:
      return "Importieren Sie von der VUZE-GH-CD aus dem Verzeichnis 'ZVEHNORM 01/96 mit Stückliste' die Datei "
             "ZVEHNORM.099 (Referenz).\r\n"
             "Die zugehörigen Artikel werden aus dem DXL-Stamm gebildet und erhalten die GH-Nummer aus der "
             "Referenz.\r\n"
             "Wählen Sie gleichzeitig zusätzlich die Datei ELDANORM.002 (Nettopreis) wenn Sie die Artikeldaten "
             "separat einlesen wollen.\r\n"
             "Klicken Sie zur Dateiauswahl den Button mit dem gelben TAB.";
    case 4:
      return "Die Preispflege von Artikeln kann in ELDANORM oder DATANORM durchgeführt werden.\r\n"
             "Die Preisübernahme kann per AB-Satz oder separater P-Satz-Datei erfolgen. ELDANORM 2000 unterstützt "
             "nur P-Sätze.\r\n"
             "Rabatt-Daten werden leider z.Zeit noch nicht interpretiert.\r\n\r\n"
             "Klicken Sie zur Dateiauswahl den Button mit dem gelben TAB.";
    case 6:
      return std::string("Wählen Sie aus der Combobox einen Artikel-Lieferanten aus, unter dem Sie die ") +
             (variant == 1 ? "VUZE-" : "") +
             "Großhändler-Artikeldaten importieren möchten.\r\n"
             "Legen Sie per Dialog 'Artikel-Lieferanten anlegen/ändern' einen Artikel-Lieferanten an, wenn das "
             "für Sie relevante Datei-Kennungs-Kürzel noch nicht vorhanden ist.";
    case 7:
      return "Wählen Sie aus der Combobox einen Artikel-Lieferanten aus, für den Sie die Preispflege durchführen "
             "möchten.";
    case 10:
      return "Überzeugen Sie sich ggf. durch einen Doppelklick auf den Dateinamen, ob der Datei-Inhalt wirklich "
             "den Anforderungen entspricht.\r\n\r\n"
             "Der Datenimport kann jetzt ausgeführt werden.\r\n\r\n"
             "Klicken Sie den OK-Button.";
    default:
      return {};
  }
}

std::optional<std::string> VIEWVORLAUF(Prompter& owner, Context& context, const std::filesystem::path& file,
                                       bool ansi) {
  FileHandle handle = BIN_OPEN(owner, file);
  if (!handle) return std::nullopt;
  std::string shown;
  for (int read = 0; read < 4; ++read) {
    const std::optional<std::string> line = STRING_LES(owner, context, *handle, 250, false);
    // An empty or unreadable line still uses up one of the four reads, so fewer lines may be
    // shown. A file that opens but yields nothing gives an empty text, not nullopt.
    if (!line || line->empty()) continue;
    const std::string ansiLine = ansi ? *line : platform::oemToAnsi(*line);
    shown += platform::toUtf8(ansiLine, platform::CodePage::Windows1252) + "\r\n";
  }
  return shown;
}

ImportDialogState::ImportDialogState(Context& context, SupplierEditor editor)
    : m_context(context), m_editor(std::move(editor)) {
  for (int control : {101, 106, 107, 115, 121, 122}) m_enabled[control] = true;
  for (int arrow = 155; arrow <= 159; ++arrow) m_shown[arrow] = true;
  for (int figure = 148; figure <= 151; ++figure) figures[figure] = "0";
  figures[152] = "";
}

void ImportDialogState::prepare(const BaseCounts& counts, const std::vector<SupplierRow>& rows,
                                std::size_t startIndex) {
  STATUS(counts);
  suppliers.clear();
  for (const SupplierRow& row : rows) suppliers.push_back(row.text);
  // The empty list is tested first because size() - 1 would wrap round. With three suppliers a
  // start index of 7 becomes 2.
  supplier = suppliers.empty() ? -1 : static_cast<int>(std::min(startIndex, suppliers.size() - 1));
  setEnabled(102, false);
  setEnabled(123, true);
  for (int arrow = 156; arrow <= 159; ++arrow) setShown(arrow, false);
  setShown(155, true);
  dataState = m_context.settings.DUpdate;
}

// The first five tables must all have records before the other modes open. Counts of 120, 0, 40,
// 40, 40 give firstEmpty 1, so the text asks for ZVEHNORM.002; the modes are then locked and
// PSHDATEI runs within this call.
void ImportDialogState::STATUS(const BaseCounts& counts) {
  release();
  bool complete = true;
  bool allEmpty = true;
  int firstEmpty = -1;
  for (std::size_t i = 0; i < counts.size(); ++i) {
    countText[i] = counts[i] ? std::to_string(*counts[i]) : std::string();
    // The sixth count is shown but has no say in whether the basic data is complete.
    if (i == 5) break;
    const bool filled = counts[i] && *counts[i] > 0;
    complete = complete && filled;
    allEmpty = allEmpty && !filled;
    if (!filled && firstEmpty < 0) firstEmpty = static_cast<int>(i);
  }
  if (complete) {
    ANWEISUNG(2);
    if (zevorDaxPresent(m_context.folders.program)) setEnabled(105, true);
    for (int mode : {106, 107, 108}) setEnabled(mode, true);
    return;
  }
  // PSHDATEI takes its file patterns and caption from m_mode, so the mode is set before the call
  // below.
  m_mode = 105;
  for (int mode = 105; mode <= 108; ++mode) setEnabled(mode, false);
  if (allEmpty) {
    info = "Die Leistungspositionen und Artikelstammdaten der Grundausstattung werden jetzt eingelesen.";
  } else {
    info = std::string("Wählen Sie im Datei-Auswahlfenster die Datei ") + kMissingFile[firstEmpty] +
           " in der Version 2000.";
  }
  // keep leaves the text just set in place during the file choice; otherwise instruction 2 would
  // replace it.
  PSHDATEI(true);
}

const std::string& ImportDialogState::ANWEISUNG(int number, int variant) {
  info = instructionText(number, variant);
  return info;
}

void ImportDialogState::buttonClicked(int control) {
  if (control == 111) {
    if (!ticked(111)) vuzeCode.clear();
    return;
  }
  if (control == 109) {
    ANWEISUNG(3);
    return;
  }
  if (control < 105 || control > 108) return;
  m_mode = control;
  // Both stay locked until the next steps: 113 opens with a permitted supplier, or at once in mode
  // 105, and 120 with a choice of files.
  setEnabled(113, false);
  setEnabled(120, false);
  if (!files.empty()) {
    m_context.prompter().information("Hinweis", "Die Dateiauswahl gilt nicht für die neue Einlese-Art und wurde "
                                                "geleert.\r\nWählen Sie die Dateien neu aus.");
  }
  files.clear();
  fileLine = -1;
  setEnabled(114, false);
  info.clear();
  figures[152].clear();
  setShown(155, false);
  setShown(156, true);
  setShown(157, true);
  setShown(158, false);
  setShown(159, false);
  for (int box : {112, 111, 109}) setEnabled(box, false);
  // Box 111 belongs to mode 108. Left ticked, it would make supplierGuardsPass demand a code in
  // the other modes.
  if (control != 108) {
    vuzeCode.clear();
    setTicked(111, false);
  }
  Prompter& prompter = m_context.prompter();
  switch (control) {
    case 105:
      setEnabled(103, false);
      // Mode 105 needs no choice of supplier, so the first one is taken and 113 is opened here
      // rather than in supplierSelected.
      supplier = suppliers.empty() ? -1 : 0;
      setEnabled(102, false);
      setEnabled(113, true);
      ANWEISUNG(1);
      for (int arrow : {155, 156, 157}) setShown(arrow, false);
      break;
    case 106:
      setEnabled(103, true);
      setEnabled(102, true);
      ANWEISUNG(6, 1);
      setShown(155, false);
      prompter.information("Hinweis",
                           "Legen Sie zuerst ein plausibles VUZE-Großhändler-Kennzeichen (Kürzel 3 stellig) an und "
                           "wählen Sie es danach in der Combobox aus.");
      // Codes are asked for with three characters here. PSHGH would raise that to four in mode
      // 108, so m_mode must already hold the new mode.
      PSHGH(true, false);
      break;
    case 107:
      setEnabled(103, false);
      setEnabled(102, true);
      ANWEISUNG(7);
      setShown(155, false);
      setShown(156, false);
      break;
    case 108:
      ANWEISUNG(6);
      setEnabled(103, true);
      setEnabled(102, true);
      setShown(155, false);
      setEnabled(112, true);
      setEnabled(111, true);
      prompter.information("Hinweis",
                           "Legen Sie zuerst ein plausibles Großhändler-Kennzeichen (Kürzel 4 stellig) an und wählen "
                           "Sie es danach in der Combobox aus.");
      PSHGH(true, true);
      break;
  }
}

void ImportDialogState::supplierSelected(int index) {
  supplier = index;
  // Index 0 is taken for the supplier delivered with the program, whose data is closed to the user
  // unless maintainerMode is set; the list must therefore keep it first.
  if (index != 0 || m_context.settings.maintainerMode) {
    setEnabled(113, true);
    ANWEISUNG(m_mode == 106 ? 3 : 4);
    for (int arrow : {155, 156, 157}) setShown(arrow, false);
    setShown(158, true);
    return;
  }
  setEnabled(113, false);
  m_context.prompter().information(
      "Artikel-Lieferant",
      "Der von Ihnen gewählte Lieferant gehört zum Lieferumfang des QOR-Viewers.\r\n"
      "Sie können hier keine Daten zufügen/pflegen.\r\n"
      "Wählen Sie einen anderen Artikel-Lieferanten, oder legen Sie ggf. einen neuen Lieferanten an.");
  if (m_mode == 106) {
    ANWEISUNG(6, 0);
  } else {
    ANWEISUNG(7);
  }
}

void ImportDialogState::fileLineSelected(int line) {
  fileLine = line;
  setEnabled(114, true);
}

std::string ImportDialogState::supplierText() const {
  if (supplier < 0 || supplier >= static_cast<int>(suppliers.size())) return {};
  return suppliers[static_cast<std::size_t>(supplier)];
}

bool ImportDialogState::supplierGuardsPass() {
  Prompter& prompter = m_context.prompter();
  // The supplier's text begins with its code, so the first four characters are enough to recognise
  // the delivered data in these two modes.
  if ((m_mode == 107 || m_mode == 108) && left(supplierText(), 4) == kDefaultSupplier) {
    prompter.information("Hinweis",
                         "Die Originaldaten können nicht überschrieben werden !\r\nWählen Sie ein anderes GH-Kürzel.");
    return false;
  }
  if (!ticked(111)) return true;
  const std::string selectedCode = alltrim(left(supplierText(), 4));
  // The codes are joined with semicolons at both ends so that the search finds whole codes: with
  // ;ABC;XYZ; the input AB fails. The selected supplier's own code and DXL are left out.
  std::string valid = ";";
  for (const std::string& entry : suppliers) {
    const std::string code = alltrim(left(entry, 4));
    if (code == selectedCode || code == "DXL") continue;
    valid += code + ";";
  }
  const std::string typed = alltrim(vuzeCode);
  if (valid.find(";" + typed + ";") != std::string::npos) return true;
  prompter.information("Hinweis", "Das editierte Kürzel >" + typed +
                                      "< der VUZE-CD-GH-Daten ist nicht vorhanden oder ungültig.\r\n"
                                      "Wählen Sie ein VUZE-GH-Kürzel.\r\n" +
                                      valid);
  vuzeCode.clear();
  vuzeCodeFocus = true;
  return false;
}

void ImportDialogState::PSHDATEI(bool keep) {
  if (!keep) ANWEISUNG(2);
  // A failed check returns here and leaves the earlier files and button 120 as they were.
  if (!supplierGuardsPass()) return;
  setShown(159, false);
  setEnabled(120, false);

  const ModeFiles& filesOfMode = modeFiles(m_mode);
  OpenFilesRequest request;
  request.caption = std::string(filesOfMode.name) + "-Dateien einlesen";
  request.filter = std::string(filesOfMode.name) + " (" + filesOfMode.patterns + ");;Alle Dateien (*)";
  request.folder = m_context.settings.RIREQuellPath;
  request.multiple = true;
  const std::optional<ChosenFiles> chosen = m_context.prompter().chooseFiles(request);

  setTicked(109, false);
  setEnabled(109, false);
  // A cancelled choice keeps the earlier files, and 120, locked above, is opened again if there
  // are any.
  if (!chosen || chosen->files.empty()) {
    if (!files.empty()) {
      setEnabled(120, true);
      setShown(158, false);
      setShown(159, true);
      ANWEISUNG(10);
    }
    return;
  }
  std::vector<ChosenFile> lines;
  for (const std::filesystem::path& path : chosen->files) lines.push_back({upper(path.string()), path});
  // The path is in capitals by now, so the name is found in either case. Box 109 opens for this
  // file on its own, not as part of a larger choice.
  if (lines.size() == 1 && lines.front().shown.find("ZVEHNORM.099") != std::string::npos) {
    setTicked(109, true);
    setEnabled(109, true);
  }
  // Sorts downwards by the last 12 characters, the length of a name such as ZVEHNORM.001, so the
  // folder has no influence on such names: ZVEHNORM.002, ZVEHNORM.001, ELDANORM.001. Equal names
  // keep the order of the choice.
  std::stable_sort(lines.begin(), lines.end(), [](const ChosenFile& a, const ChosenFile& b) {
    return right(a.shown, 12) > right(b.shown, 12);
  });
  files = std::move(lines);
  fileLine = -1;
  for (int control : {100, 117, 119, 118}) setEnabled(control, true);
  SAVEREG_EINZELWERT(m_context, "HKCU", "", "RIREQuellPath", m_context.settings.RIREQuellPath);
  setEnabled(120, true);
  setShown(158, false);
  setShown(159, true);
  ANWEISUNG(10);
}

void ImportDialogState::PSHDEL() {
  if (fileLine < 0 || fileLine >= static_cast<int>(files.size())) return;
  files.erase(files.begin() + fileLine);
  if (!files.empty()) {
    // Another line is selected at once, so PSHDEL can be repeated; after the last one fileLine is
    // -1 and the range test stops it.
    fileLine = 0;
    return;
  }
  fileLine = -1;
  for (int control : {100, 114, 120}) setEnabled(control, false);
  setShown(158, true);
  setShown(159, false);
}

void ImportDialogState::PSHGH(bool newEntry, bool fourCharacterCodes) {
  if (!fourCharacterCodes && m_mode == 108) fourCharacterCodes = true;
  // The editor may be an empty function, and calling one would throw.
  if (m_editor) m_editor(newEntry, fourCharacterCodes);
}

void ImportDialogState::UPGH(const std::vector<SupplierDetail>& rows) {
  suppliers.clear();
  // supplierGuardsPass reads the code from the first four characters; the blank after a code of
  // three is trimmed off there.
  for (const SupplierDetail& row : rows) suppliers.push_back(row.code + " <> " + row.name);
  supplier = suppliers.empty() ? -1 : 0;
}

}  // namespace common::import
