/*
 * Lists the edition folders with a readable year label for each. NEXTARCHIVE passes once over the
 * directory, has editionLabel, stampOf and attributesOf work out the columns of each entry it
 * keeps, and sorts at the end. An entry whose time or status cannot be read still gets its row.
 */
#include "common/edition/edition_folders.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

#include "common/strings/number_text.h"
#include "common/strings/text.h"

namespace common {
namespace {

std::string stampOf(const std::filesystem::directory_entry& entry) {
  std::error_code error;
  const auto written = entry.last_write_time(error);
  if (error) return "";
  const auto system = std::chrono::file_clock::to_sys(written);
  const std::time_t time =
      std::chrono::system_clock::to_time_t(std::chrono::time_point_cast<std::chrono::system_clock::duration>(system));
  std::tm local{};
  localtime_r(&time, &local);
  char text[32];
  std::strftime(text, sizeof text, "%d.%m.%Y-%H:%M:%S", &local);
  return text;
}

std::string attributesOf(const std::filesystem::directory_entry& entry) {
  std::error_code error;
  std::string attributes = entry.is_directory(error) ? "D" : "A";
  const auto permissions = entry.status(error).permissions();
  // A failed status call yields unknown permissions, in which the write bit is set, so such an
  // entry gets no "R".
  if ((permissions & std::filesystem::perms::owner_write) == std::filesystem::perms::none) attributes += "R";
  return attributes;
}

}  // namespace

std::string editionLabel(std::string_view name) {
  std::size_t from = 0;
  while (true) {
    const std::size_t underscore = name.find('_', from);
    if (underscore == std::string_view::npos) return std::string(9, ' ');
    // substr counts from 1, hence the + 2: in "DATEN_2122" five characters precede the "_" and the
    // year starts at character 7.
    const std::string four = substr(name, static_cast<long>(len(name.substr(0, underscore))) + 2, 4);
    if (val(four) > 0) {
      const std::string firstTwo = left(four, 2);
      const std::string lastTwo = substr(four, 3, 2);
      // "2021" would pass the pair test as well (20 + 1 = 21) and give "2020-2021"; excluded here,
      // it is read as a year and gives "2021-2022".
      if (val(firstTwo) + 1 == val(lastTwo) && four != "2021") return "20" + firstTwo + "-20" + lastTwo;
      return four + "-20" + numberText(val(lastTwo) + 1, 0);
    }
    from = underscore + 1;
  }
}

std::vector<EditionFolder> NEXTARCHIVE(const std::filesystem::path& folder) {
  std::vector<EditionFolder> rows;
  std::error_code error;
  std::filesystem::directory_iterator it(folder, error);
  if (error) return rows;
  for (const auto& entry : it) {
    const std::string name = entry.path().filename().string();
    if (upper(name).find("DATEN") == std::string::npos) continue;
    rows.push_back({editionLabel(name), name, stampOf(entry), attributesOf(entry)});
  }
  if (rows.size() >= 2) {
    std::stable_sort(rows.begin(), rows.end(), [](const EditionFolder& a, const EditionFolder& b) {
      // "DATEN_2122" and "Daten_2122" are equal from character 7 on; the stable sort keeps them in
      // listing order.
      return substr(a.name, 7) < substr(b.name, 7);
    });
  }
  return rows;
}

}  // namespace common
