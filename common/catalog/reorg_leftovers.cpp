#include "common/catalog/reorg_leftovers.h"

#include <algorithm>
#include <ctime>
#include <system_error>

#include "platform/file_lookup.h"

namespace common::catalog {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSortIndexNames[] = {"INTEMP.CDX", "INTEMP.NTX"};

std::string localStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d_%H%M%S", &local);
  return text;
}

// stem + "_" + stamp (+ "_n"), the first name that no entry of folder takes with any of the extensions, so
// that a table and its memo file keep one name.
std::string freeStem(const fs::path& folder, const std::string& stem, const std::string& stamp,
                     std::initializer_list<const char*> extensions) {
  for (int n = 1;; ++n) {
    const std::string candidate = stem + "_" + stamp + (n == 1 ? "" : "_" + std::to_string(n));
    if (std::none_of(extensions.begin(), extensions.end(), [&](const char* extension) {
          return platform::pathExists(folder / (candidate + extension));
        })) {
      return candidate;
    }
  }
}

std::string keep(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  fs::rename(from, to, ec);
  return ec ? from.string() : to.string();
}

// Moves the files of a complete work folder over the table's files and removes the folder. A file of
// the old table under another letter case is dropped once the new one carries the name: its data are
// still under the TEMP names.
void finishSwap(const fs::path& folder, const fs::path& work, std::vector<std::string>& lines) {
  std::vector<fs::path> files = platform::listMatching(work, "*.*");
  // The memo file before the table, as REORG does.
  std::stable_partition(files.begin(), files.end(), [](const fs::path& file) {
    return !platform::sameNameIgnoringCase(file.extension().string(), ".DBF");
  });
  std::error_code ec;
  for (const fs::path& file : files) {
    if (file.filename() == kReorgDoneMarker) continue;
    const fs::path target = folder / file.filename();
    const fs::path old = platform::findPath(target);
    fs::rename(file, target, ec);
    if (ec) return;
    if (old != target) fs::remove(old, ec);
    lines.push_back(target.string());
  }
  fs::remove(work / kReorgDoneMarker, ec);
  fs::remove(work, ec);
}

}  // namespace

std::vector<std::string> tidyReorganisationLeftovers(const fs::path& folder) {
  std::vector<std::string> lines;
  const std::string stamp = localStamp();
  const fs::path work = platform::findPath(folder / kReorgWorkFolder);
  if (platform::folderExists(work)) {
    if (platform::fileExists(work / kReorgDoneMarker)) {
      finishSwap(folder, work, lines);
    }
    if (platform::folderExists(work)) lines.push_back(keep(work, folder / freeStem(folder, "REORG", stamp, {""})));
  }
  const std::string tempStem = freeStem(folder, "TEMP", stamp, {".DBF", ".FPT", ".DBT"});
  for (const char* extension : {".DBF", ".FPT", ".DBT"}) {
    const fs::path temp = platform::findPath(folder / (std::string("TEMP") + extension));
    if (platform::fileExists(temp)) lines.push_back(keep(temp, folder / (tempStem + extension)));
  }
  std::error_code ec;
  for (const char* name : kSortIndexNames) platform::eraseFile(folder / name, ec);
  return lines;
}

void reportReorganisationLeftovers(Prompter& owner, const fs::path& folder) {
  const std::vector<std::string> lines = tidyReorganisationLeftovers(folder);
  if (lines.empty()) return;
  // New text: the leftovers of an interrupted reorganisation are kept, never erased.
  std::string text = "Eine unterbrochene Datei-Reorganisation hat Dateien hinterlassen.\r\nSie liegen jetzt unter:";
  for (const std::string& line : lines) text += "\r\n" + line;
  owner.information("Hinweis", text);
}

}  // namespace common::catalog
