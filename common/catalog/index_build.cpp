/*
 * Builds single index files for an open table and works out their names from the default driver,
 * so that building and erasing agree on the extension. INDEX wraps the table layer's build with
 * the progress display and the error box, and its callers need only the boolean result.
 */
#include "common/catalog/index_build.h"

#include <algorithm>

#include "common/catalog/table_files.h"
#include "common/tables/table_objects.h"
#include "platform/file_lookup.h"
#include "dbf/index_files.h"

namespace common::catalog {

namespace fs = std::filesystem;

// The extension is appended to the whole name, not exchanged, so a dot inside the name survives.
fs::path indexFilePath(const fs::path& fileWithoutExtension, dbf::Driver driver) {
  return platform::findPath(fileWithoutExtension.string() + std::string(dbf::indexExtension(driver)));
}

bool eraseIndexFiles(const Context& context, const fs::path& folder, std::span<const std::string_view> tags) {
  std::error_code error;
  for (const std::string_view tag : tags) {
    platform::eraseMatching(folder, std::string(tag) + std::string(dbf::indexExtension(context.tables.defaultDriver)),
                            error);
  }
  return !error;
}

bool INDEX(Prompter& owner, const Context& context, dbf::Table& table, const fs::path& indexFile, std::string_view key,
           bool showProgress) {
  Progress& progress = context.progress();
  const uint32_t count = table.isOpen() ? table.recordCount() : 0;
  // Stays empty without showProgress; the build then reports no progress and cannot be stopped
  // through the callback.
  dbf::BuildProgress callback;
  if (showProgress) {
    progress.setCaption("Indiziere Datenbanken");
    progress.setCancelAllowed(false);
    // A run over no records still shows the bar and the count 1: a total of 0 would be a run of unknown length.
    progress.start(std::max<long>(count, 1), "Erstelle Index " + indexFile.string());
    // The table layer calls back once every ceil(count / 100) records.
    const long step = (static_cast<long>(count) + 99) / 100;
    // The callback counts its own calls and ignores its arguments. With 250 records step is (250 +
    // 99) / 100 = 3, so the tenth call sets the bar to 30. Returning false stops the build.
    callback = [&progress, step, counter = 0L](uint32_t, uint32_t) mutable {
      ++counter;
      progress.setPosition(counter * step);
      return !progress.cancelled();
    };
  }

  // A closed table leaves this false and so ends in the same error box as a failed build.
  bool built = false;
  if (table.isOpen()) {
    built = static_cast<bool>(
        dbf::createIndexFile(indexFilePath(indexFile, context.tables.defaultDriver), std::string(key), table, callback));
  }
  if (!built) {
    owner.error(kErrorCaption, "Datenbank > " + tableAlias(table) + "\r\nakt.Treiber > " +
                                   std::string(dbf::driverName(table.driver())) +
                                   "\r\nFehler bei Indizierung\r\nIndex " + indexFile.string() +
                                   "\r\nSchlüssel > " + std::string(key));
  }
  // Reached after success and failure alike, so a started progress run is also ended.
  if (showProgress) progress.finish();
  return built;
}

}  // namespace common::catalog
