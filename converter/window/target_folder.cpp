/*
 * Settles the target folder and compares the raw-material quotations with their standard, using
 * only the context, the converter state and message boxes. chooseTargetFolder leads the folder
 * part: it calls FOLDER when the shown folder is not kept, and CREATEPFAD for the result. An empty
 * string is the sign for "nothing chosen" between these functions. The folder in use is held in
 * CPFAD, while the settings and the registry value change only through the dialog. The quotation
 * check is independent of all this.
 */
#include "converter/window/target_folder.h"

#include <filesystem>
#include <system_error>

#include "common/domain/raw_materials.h"
#include "common/files/folder_choice.h"
#include "common/settings/registry.h"
#include "common/strings/number_text.h"
#include "common/strings/string_utils.h"
#include "common/strings/text.h"
#include "platform/file_lookup.h"

namespace converter {
namespace {

// A folder shown with at most the root in it counts as none.
bool noFolder(const std::string& folder) { return folder.empty() || folder == "/"; }

}  // namespace

std::string FOLDER(common::Context& context, common::exports::ConverterState& state) {
  state.CPFAD = context.settings.OutQuellPath;
  std::error_code error;
  // The overload with an error code does not throw: if the working folder cannot be had, the
  // dialog gets an empty start path.
  const std::filesystem::path start =
      state.CPFAD.empty() ? std::filesystem::current_path(error) : std::filesystem::path(state.CPFAD);
  const auto choice = common::chooseFolder(context.prompter(), start);
  if (!choice) return {};
  const std::string folder = choice->folder.string();
  // Only a folder that got its slash is kept, in the state, the settings and the stored value
  // alike, so the three agree afterwards.
  if (choice->slashAdded) {
    state.CPFAD = folder;
    context.settings.OutQuellPath = folder;
    common::SAVEREG_EINZELWERT(context, "HKCU", "", "OutQuellPath", folder, true);
  }
  return folder;
}

bool CREATEPFAD(common::Prompter& owner, const std::string& path) {
  std::string folder = path;
  // One closing slash is dropped, so "/data/out/" is checked, reported and created as "/data/out".
  // A bare "/" would become empty; chooseTargetFolder sorts it out beforehand.
  if (!folder.empty() && folder.back() == '/') folder.pop_back();
  if (platform::folderExists(folder)) return true;
  owner.information("Hinweis", "Es konnte nicht auf den Pfad\r\n" + folder +
                                   "\r\ngewechselt werden !\r\nDas Programm wird jetzt den Pfad erzeugen.");
  std::error_code error;
  if (!platform::createFolder(folder, error)) {
    owner.information("Problem", "Das Verzeichnis für die Zieldateien\r\n" + folder +
                                     "\r\nkonnte nicht erzeugt werden !\r\n"
                                     "Wählen Sie ein Verzeichnis über die folgende Verzeichnis-Auswahl.");
    return false;
  }
  return true;
}

std::string chooseTargetFolder(common::Context& context, common::exports::ConverterState& state,
                               const std::string& shown) {
  std::string folder = shown;
  // The empty test comes first, so there is no question about keeping a folder when none is shown.
  if (folder.empty() ||
      !context.prompter().question("Auswahl Zielpfad",
                                   "Möchten Sie den vorgegebenen Zielpfad auf Ihrer Festplatte beibehalten ?")) {
    folder = FOLDER(context, state);
  }
  // Leaves before CPFAD is set from the folder: after a cancelled dialog it keeps the value FOLDER
  // gave it, though shown is returned.
  if (noFolder(folder)) return shown;
  state.CPFAD = folder;
  // The second choice is neither checked nor created here. A cancelled dialog returns "", which
  // PSHDATEI's length test treats as no folder.
  if (!CREATEPFAD(context.prompter(), folder)) folder = FOLDER(context, state);
  return folder;
}

// Collects a line for each deviating row first and asks once for all of them; without deviations
// the user sees nothing.
void checkRawMaterialQuotations(common::Context& context) {
  const common::RawMaterials& raw = context.settings.rawMaterials;
  std::string lines;
  for (std::size_t row = 0; row < raw.basis.size(); ++row) {
    const common::RawMaterialBasis& basis = raw.basis[row];
    if (basis.kind.empty()) continue;
    // Basis and quotation belong together by row, so quotations must have at least as many rows as
    // basis.
    const double inForce = raw.quotations[row].quotation;
    // The basis is text and is converted for an exact comparison: "150" against 150.0 adds no
    // line, against 160.0 it does.
    if (common::val(basis.basis) == inForce) continue;
    lines += "\r\n" + basis.kind + " " + basis.basis + " <> " + common::trimmedNumberText(inForce);
  }
  if (lines.empty()) return;
  common::Prompter& prompter = context.prompter();
  // A "No" is not remembered, so the question returns at the next call while the values still
  // differ.
  if (!prompter.question("Hinweis", "Die aktuelle Rohstoff-Tagesnotiz im QOR-Viewer/-Ravavezur" + lines +
                                        "\r\nentspricht nicht den Vorgaben der Jahresausgabe.\r\n"
                                        "Das führt zu anderen Preisen bei rohstoffhaltigen Artikeln in der "
                                        "Stückliste und damit zu abweichenden Preisen von der Buchversion.\r\n\r\n"
                                        "Soll der Standard jetzt wieder hergestellt werden ?")) {
    return;
  }
  common::HOLE_ROSTOFFE(context, true);
  std::string notes;
  // Read after the reload, so that the text is built from the restored values.
  const auto& quotations = context.settings.rawMaterials.quotations;
  for (std::size_t row = 0; row < quotations.size(); ++row) {
    // Every row is written, even one without a kind, so the place in the text equals the row: 1, 2
    // and 3 give "1;2;3" with no closing semicolon.
    notes += (row ? ";" : "") + common::trimmedNumberText(quotations[row].quotation);
  }
  context.settings.TRohNotiz = notes;
  common::SAVEREG_EINZELWERT(context, "HKCU", "", "TRohNotiz", notes, true);
  prompter.information("Hinweis", "Die Tagesnotizen wurden auf den Standard der aktuellen Jahresausgabe zurück gesetzt.");
}

}  // namespace converter
