// Reads arbitrary bytes as a semicolon project file through the whole reader into a project table of a
// private data folder, the question answered Yes, and once more as the converter's template import into
// ProjektX. Nothing may crash, hang or write outside the folder.
#include <cstdint>

#include "common/export/project/project_template.h"
#include "common/progress.h"
#include "common/project/prj_project.h"
#include "tests/fuzz/fuzz_files.h"
#include "tests/fuzz/import_fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::filesystem::path folder = fuzz::workFolder() / "data" / "Projekt";
  std::filesystem::create_directories(folder);
  fuzz::writeFile(folder / "F.PRJ", reinterpret_cast<const char*>(data), size);
  fuzz::GoOnPrompter prompter(true);
  common::NullProgress progress;
  common::Context context(prompter, progress);
  context.folders.data = fuzz::workFolder() / "data";
  context.folders.temp = fuzz::workFolder() / "temp";
  common::project::ProjectHead head;
  common::project::readPrjProject(prompter, context, folder / "F", head);
  std::vector<std::pair<std::string, std::string>> templateHead;
  common::exports::importProjectTemplate(prompter, context, folder / "F.PRJ", templateHead);
  return 0;
}
