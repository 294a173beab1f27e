/*
 * Moves the program to another data folder by copying first and switching last, so a failed copy
 * leaves the current folder in force. The target is either a proposed dated folder or one the user
 * picks. Paths are compared without their closing slash, because the same folder can arrive in
 * both spellings.
 */
#include "common/dataservice/connect/data_folder_change.h"

#include <algorithm>
#include <ctime>
#include <optional>
#include <string>
#include <system_error>

#include "common/files/folder_choice.h"
#include "common/files/xcopy.h"

namespace common::dataservice {
namespace {

constexpr const char* kCaption = "Änderung des Datenpfades";

// The folder without its closing "/", for comparing and naming.
std::filesystem::path withoutSlash(const std::filesystem::path& folder) {
  // The size test keeps the root folder "/" from shrinking to an empty path.
  std::string text = folder.string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

bool sameOrInside(const std::filesystem::path& folder, const std::filesystem::path& base) {
  // The canonical paths are compared component by component, and base running out first means
  // folder is base or lies below it. So /a/DATEN_2 is not taken as inside /a/DATEN, which a plain
  // prefix test would claim.
  const std::filesystem::path f = std::filesystem::weakly_canonical(withoutSlash(folder));
  const std::filesystem::path b = std::filesystem::weakly_canonical(withoutSlash(base));
  auto [end, rest] = std::mismatch(b.begin(), b.end(), f.begin(), f.end());
  return end == b.end();
}

}  // namespace

std::filesystem::path newDataFolder(const std::filesystem::path& dataFolder, std::string_view period,
                                    std::chrono::system_clock::time_point now) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "_%Y%m%d_%H%M%S/", &local);
  // The slash has to go first: parent_path of "x/DATEN/" is "x/DATEN", which would put the new
  // folder inside the old one.
  return withoutSlash(dataFolder).parent_path() / ("DATEN_" + std::string(period) + stamp);
}

bool PSHZIELPFAD(Prompter& owner, const Context& context, std::chrono::system_clock::time_point now,
                 const std::function<void(const std::filesystem::path&)>& switchTo,
                 const platform::CopyHooks& hooks) {
  const std::filesystem::path dataFolder = context.folders.data;
  const std::filesystem::path proposed = newDataFolder(dataFolder, context.edition.DATEN_ZEITRAUM, now);
  const bool makeNew = owner.question(kCaption, "Soll ein neuer Datenpfad angelegt werden ?\r\nJA = neuer Ordner " +
                                                    withoutSlash(proposed).filename().string() +
                                                    "\r\nNEIN = vorhandenen Ordner auswählen");
  std::filesystem::path target = proposed;
  if (!makeNew) {
    const std::optional<FolderChoice> chosen = chooseFolder(owner, withoutSlash(dataFolder).parent_path() / "");
    if (!chosen) return false;
    target = chosen->folder;
  }
  if (withoutSlash(target) == withoutSlash(dataFolder)) {
    switchTo(target);
    return true;
  }
  if (sameOrInside(target, dataFolder)) {
    owner.error("Fehler", "Der neue Datenpfad darf nicht im bisherigen Datenpfad liegen.");
    return false;
  }

  std::error_code error;
  // False without an error means the folder was already there. Only a folder made here may be
  // removed after a failed copy.
  const bool created = std::filesystem::create_directories(target, error);
  if (error || !PX_XCOPY(owner, dataFolder, target, false, nullptr, hooks)) {
    if (created) std::filesystem::remove_all(target, error);
    owner.error("Fehler",
                "Die Daten konnten nicht vollständig kopiert werden. Der bisherige Datenpfad bleibt eingestellt.");
    return false;
  }
  switchTo(target);
  return true;
}

}  // namespace common::dataservice
