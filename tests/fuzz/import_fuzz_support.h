// The import runs under a fuzzer: a prompter that answers "go on", a data folder of empty catalogue tables
// copied afresh for every input, and one run of a reader over the input bytes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <system_error>

#include "common/catalog/dat_create.h"
#include "common/context.h"
#include "common/demo/catalogue_tables.h"
#include "common/import/run/quiet_import_host.h"
#include "tests/fuzz/fuzz_files.h"

namespace fuzz {

// Answers every Yes/No question with No (go on, overwrite nothing, no abort), or with Yes when asked to,
// and the same-file question with Yes (import in addition).
class GoOnPrompter final : public common::Prompter {
 public:
  explicit GoOnPrompter(bool yes = false) : m_yes(yes) {}
  void message(common::MessageKind, const std::string&, const std::string&) override {}
  bool question(const std::string&, const std::string&) override { return m_yes; }
  common::Answer questionYesNoCancel(const std::string&, const std::string&) override { return common::Answer::Yes; }
  std::optional<std::filesystem::path> chooseFile(const std::string&, const std::string&,
                                                  const std::filesystem::path&, bool) override {
    return std::nullopt;
  }
  std::optional<std::filesystem::path> chooseFolder(const std::string&, const std::filesystem::path&) override {
    return std::nullopt;
  }

 private:
  bool m_yes;
};

// The empty catalogue tables with two references of GH01 (by number "N-00001", by GTIN), made once.
inline const std::filesystem::path& emptyTables() {
  static const std::filesystem::path folder = [] {
    const std::filesystem::path path = workFolder() / "empty";
    GoOnPrompter prompter;
    common::NullProgress progress;
    common::Context context(prompter, progress);
    context.folders.data = path;
    if (!common::demo::createCatalogueTables(prompter, context) ||
        !common::catalog::DAT_CREATE(prompter, context, {}, path / "VORLAUF", false) ||
        !common::demo::fillTable(prompter, context, "REFERENZ", [](common::demo::Appender& table) {
          table.add({{"GH_KZ1", "RIRE"}, {"NUMMER", "100001"}, {"KATALOG", "01"}, {"GH_KZ", "GH01"},
                     {"SCHALTER", "3"}, {"ART_NUM", "N-00001"}});
          table.add({{"GH_KZ1", "RIRE"}, {"NUMMER", "100002"}, {"KATALOG", "01"}, {"GH_KZ", "GH01"},
                     {"SCHALTER", "1"}, {"ART_NUM", "4012345000028"}});
        }) ||
        !common::demo::buildCatalogueIndexes(prompter, context)) {
      abort();
    }
    return path;
  }();
  return folder;
}

// The wholesaler import's base, made once: the publisher's ("DXL ") articles first, VUZE articles of "ABC ",
// references by GTIN, by number with the GTIN in ALTERNATE and by VUZE number.
inline const std::filesystem::path& wholesalerTables() {
  static const std::filesystem::path folder = [] {
    const std::filesystem::path path = workFolder() / "wholesaler";
    GoOnPrompter prompter;
    common::NullProgress progress;
    common::Context context(prompter, progress);
    context.folders.data = path;
    if (!common::demo::createCatalogueTables(prompter, context) ||
        !common::demo::fillTable(prompter, context, "ELDANORM", [](common::demo::Appender& table) {
          table.add({{"GH_KZ", "DXL "}, {"EAN", "4006381333931"}, {"GHN", "D-1"}});
          table.add({{"GH_KZ", "DXL "}, {"EAN", "96385074"}, {"GHN", "D-2"}});
          table.add({{"GH_KZ", "ABC "}, {"GHN", "V-100"}});
        }) ||
        !common::demo::fillTable(prompter, context, "REFERENZ", [](common::demo::Appender& table) {
          table.add({{"GH_KZ1", "RIRE"}, {"NUMMER", "1000001"}, {"KATALOG", "01"}, {"GH_KZ", "DXL "},
                     {"SCHALTER", "1"}, {"ART_NUM", "4006381333931"}});
          table.add({{"GH_KZ1", "RIRE"}, {"NUMMER", "1000002"}, {"KATALOG", "01"}, {"GH_KZ", "DXL "},
                     {"SCHALTER", "3"}, {"ART_NUM", "D-2"}, {"ALTERNATE", "96385074"}});
          table.add({{"GH_KZ1", "RIRE"}, {"NUMMER", "1000005"}, {"KATALOG", "01"}, {"GH_KZ", "ABC "},
                     {"SCHALTER", "3"}, {"ART_NUM", "V-100"}});
        }) ||
        !common::demo::buildCatalogueIndexes(prompter, context)) {
      abort();
    }
    return path;
  }();
  return folder;
}

// Writes the input as a file of that name and runs reader (context, host, file) on a fresh copy of the
// tables (the empty ones unless given).
template <class Reader>
void runImport(const uint8_t* data, size_t size, const char* name, Reader reader,
               const std::filesystem::path& tables = emptyTables()) {
  const std::filesystem::path dataFolder = workFolder() / "data";
  // The fuzzer's timer signal can interrupt the copy; it then starts over.
  for (std::error_code error; true; error.clear()) {
    std::filesystem::remove_all(dataFolder);
    std::filesystem::copy(tables, dataFolder, error);
    if (!error) break;
    if (error != std::errc::interrupted) abort();
  }
  const std::filesystem::path file = workFolder() / name;
  writeFile(file, reinterpret_cast<const char*>(data), size);
  GoOnPrompter prompter;
  common::NullProgress progress;
  common::Context context(prompter, progress);
  context.folders.data = dataFolder;
  context.store = platform::SettingsStore(workFolder() / "user.ini", workFolder() / "machine.ini");
  common::import::QuietImportHost host("GH01 <> Fuzz");
  reader(context, host, file);
}

}  // namespace fuzz
